// YUV 4:4:4 to RGB with NEON.
#ifndef TAVO_SRC_CSC_YUV2RGB_NEON_H
#define TAVO_SRC_CSC_YUV2RGB_NEON_H

#include "csc/yuv2rgb_ref.h"

namespace tavo::csc::neon {
TAVO_CSC_KERNEL(yuv444_to_rgb888);
TAVO_CSC_KERNEL(yuv444_to_rgba8888);
TAVO_CSC_KERNEL(yuv444a8_to_rgba8888);
TAVO_CSC_KERNEL(yuv444_to_argb8888);
TAVO_CSC_KERNEL(yuv444a8_to_argb8888);
TAVO_CSC_KERNEL(yuv444_to_bgra8888);
TAVO_CSC_KERNEL(yuv444a8_to_bgra8888);
TAVO_CSC_KERNEL(yuv444_to_rgb565);
TAVO_CSC_KERNEL(yuv444_to_rgb565a8);
TAVO_CSC_KERNEL(yuv444a8_to_rgb565a8);
TAVO_CSC_KERNEL(yuv444_to_r8g8b8);
// The compiler's vectorisation of the reference is as fast here.
using ref::yuv444a8_to_rgba5658;
}  // namespace tavo::csc::neon

#endif  // TAVO_SRC_CSC_YUV2RGB_NEON_H
