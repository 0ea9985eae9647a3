// Packed RGB to YUV, the references: the definition of every result of the family,
// which the vector versions match bit for bit.
#ifndef TAVO_SRC_VIDEO_TO_YUV_REF_H
#define TAVO_SRC_VIDEO_TO_YUV_REF_H

#include "tavo/video.h"

// The parameter list of a kernel of the family (that of tavo_fn_video).
#define TAVO_TO_YUV_KERNEL(name)                                                                  \
  void name(const void *const src[3], const int s_src[3], void *const dst[3], const int s_dst[3], \
            int w, int h, const tavo_vcolor *color)

namespace tavo::video::ref {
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
}  // namespace tavo::video::ref

#endif  // TAVO_SRC_VIDEO_TO_YUV_REF_H
