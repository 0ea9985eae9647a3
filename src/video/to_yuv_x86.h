// Packed RGB to YUV for x86-64 level 2 and up: every kernel of the family has a vector
// version (to_yuv_x86.cc), bit-exact with the reference.
#ifndef TAVO_SRC_VIDEO_TO_YUV_X86_H
#define TAVO_SRC_VIDEO_TO_YUV_X86_H

#include "video/to_yuv_ref.h"

namespace tavo::video::x86 {
using namespace tavo::video::ref;
TAVO_TO_YUV_KERNEL(rgba8888_to_i420);
TAVO_TO_YUV_KERNEL(rgba8888_to_nv12);
TAVO_TO_YUV_KERNEL(rgba8888_to_nv21);
TAVO_TO_YUV_KERNEL(rgba8888_to_i444);
TAVO_TO_YUV_KERNEL(bgra8888_to_i420);
TAVO_TO_YUV_KERNEL(bgra8888_to_nv12);
TAVO_TO_YUV_KERNEL(bgra8888_to_nv21);
TAVO_TO_YUV_KERNEL(bgra8888_to_i444);
TAVO_TO_YUV_KERNEL(argb8888_to_i420);
TAVO_TO_YUV_KERNEL(argb8888_to_nv12);
TAVO_TO_YUV_KERNEL(argb8888_to_nv21);
TAVO_TO_YUV_KERNEL(argb8888_to_i444);
TAVO_TO_YUV_KERNEL(abgr8888_to_i420);
TAVO_TO_YUV_KERNEL(abgr8888_to_nv12);
TAVO_TO_YUV_KERNEL(abgr8888_to_nv21);
TAVO_TO_YUV_KERNEL(abgr8888_to_i444);
TAVO_TO_YUV_KERNEL(rgb888_to_i420);
TAVO_TO_YUV_KERNEL(rgb888_to_nv12);
TAVO_TO_YUV_KERNEL(rgb888_to_nv21);
TAVO_TO_YUV_KERNEL(rgb888_to_i444);
TAVO_TO_YUV_KERNEL(bgr888_to_i420);
TAVO_TO_YUV_KERNEL(bgr888_to_nv12);
TAVO_TO_YUV_KERNEL(bgr888_to_nv21);
TAVO_TO_YUV_KERNEL(bgr888_to_i444);
TAVO_TO_YUV_KERNEL(rgb565_to_i420);
TAVO_TO_YUV_KERNEL(rgb565_to_nv12);
TAVO_TO_YUV_KERNEL(rgb565_to_nv21);
TAVO_TO_YUV_KERNEL(rgb565_to_i444);
}  // namespace tavo::video::x86

#endif  // TAVO_SRC_VIDEO_TO_YUV_X86_H
