// RGB to YUV 4:4:4 with NEON.
#ifndef TAVO_SRC_CSC_RGB2YUV_NEON_H
#define TAVO_SRC_CSC_RGB2YUV_NEON_H

#include "csc/rgb2yuv_ref.h"

namespace tavo::csc::neon {
TAVO_CSC_KERNEL(r8g8b8_to_yuv444);
TAVO_CSC_KERNEL(r8g8b8a8_to_yuv444a8);
TAVO_CSC_KERNEL(rgb888_to_yuv444);
TAVO_CSC_KERNEL(rgba8888_to_yuv444a8);
// The compiler's vectorisation of the reference is as fast here.
using ref::rgb565_to_yuv444;
}  // namespace tavo::csc::neon

#endif  // TAVO_SRC_CSC_RGB2YUV_NEON_H
