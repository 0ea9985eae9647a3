// 10-bit planar YUV and RGB, the 8-bit YUV 4:4:4 copy and the 16-bit 4:2:0
// reduction, the references.
#ifndef TAVO_SRC_CSC_HIGHBD_REF_H
#define TAVO_SRC_CSC_HIGHBD_REF_H

#include "csc/kernels.h"

namespace tavo::csc::ref {
TAVO_CSC_KERNEL(p410_to_r10g10b10);
TAVO_CSC_KERNEL(r10g10b10_to_p410);
TAVO_CSC_KERNEL(yuv444x_to_yuv444x);
TAVO_CSC_KERNEL(p010_to_yuv420);
}  // namespace tavo::csc::ref

#endif  // TAVO_SRC_CSC_HIGHBD_REF_H
