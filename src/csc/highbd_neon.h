// 10-bit planar YUV and RGB, the 8-bit YUV 4:4:4 copy and the 16-bit 4:2:0
// reduction on NEON targets: the compiler's vectorisation of the references is as
// fast as a vector version would be.
#ifndef TAVO_SRC_CSC_HIGHBD_NEON_H
#define TAVO_SRC_CSC_HIGHBD_NEON_H

#include "csc/highbd_ref.h"

namespace tavo::csc::neon {
using ref::p010_to_yuv420;
using ref::p410_to_r10g10b10;
using ref::r10g10b10_to_p410;
using ref::yuv444x_to_yuv444x;
}  // namespace tavo::csc::neon

#endif  // TAVO_SRC_CSC_HIGHBD_NEON_H
