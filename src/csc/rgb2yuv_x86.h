// RGB to YUV 4:4:4 for x86-64 level 2 and up.
#ifndef TAVO_SRC_CSC_RGB2YUV_X86_H
#define TAVO_SRC_CSC_RGB2YUV_X86_H

#include "csc/rgb2yuv_ref.h"

namespace tavo::csc::x86 {
using namespace tavo::csc::ref;
TAVO_CSC_KERNEL(r8g8b8_to_yuv444);
TAVO_CSC_KERNEL(r8g8b8a8_to_yuv444a8);
// Packed pixels (slot k at byte k of slot 0, one pitch) take the vector rows; other
// slot layouts, which the interface allows, the reference.
TAVO_CSC_KERNEL(rgb888_to_yuv444);
TAVO_CSC_KERNEL(rgba8888_to_yuv444a8);
TAVO_CSC_KERNEL(rgb565_to_yuv444);
}  // namespace tavo::csc::x86

#endif  // TAVO_SRC_CSC_RGB2YUV_X86_H
