// Packed RGB to YUV for AArch64 NEON: every kernel of the family, bit-exact with its
// reference.
#ifndef TAVO_SRC_VIDEO_TO_YUV_NEON_H
#define TAVO_SRC_VIDEO_TO_YUV_NEON_H

#include "video/to_yuv_ref.h"

namespace tavo::video::neon {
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
}  // namespace tavo::video::neon

#endif  // TAVO_SRC_VIDEO_TO_YUV_NEON_H
