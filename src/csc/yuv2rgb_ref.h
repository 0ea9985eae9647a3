// YUV 4:4:4 to RGB, the references.
#ifndef TAVO_SRC_CSC_YUV2RGB_REF_H
#define TAVO_SRC_CSC_YUV2RGB_REF_H

#include "csc/kernels.h"

namespace tavo::csc::ref {
// Declares the scalar 4:4:4 kernels through one macro, so their parameter lists agree and an x86
// kernel can hand its arguments unchanged to the reference of the same name, as
// yuv444a8_to_rgba5658 does.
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
TAVO_CSC_KERNEL(yuv444a8_to_rgba5658);
TAVO_CSC_KERNEL(yuv444_to_r8g8b8);
}  // namespace tavo::csc::ref

#endif  // TAVO_SRC_CSC_YUV2RGB_REF_H
