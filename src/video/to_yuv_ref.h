// Packed RGB to YUV, the references: the definition of every result of the family,
// which the vector versions match bit for bit.
#ifndef TAVO_SRC_VIDEO_TO_YUV_REF_H
#define TAVO_SRC_VIDEO_TO_YUV_REF_H

#include "tavo/video.h"
#include "video/to_yuv_list.h"

// The parameter list of a kernel of the family (that of tavo_fn_video).
#define TAVO_TO_YUV_KERNEL(name)                                                                  \
  void name(const void *const src[3], const int s_src[3], void *const dst[3], const int s_dst[3], \
            int w, int h, const tavo_vcolor *color)

// The declaration of a kernel of TAVO_VIDEO_TO_YUV_PAIRS.
#define TAVO_TO_YUV_DECLARE(name, from, to) TAVO_TO_YUV_KERNEL(name);

namespace tavo::video::ref {
TAVO_VIDEO_TO_YUV_PAIRS(TAVO_TO_YUV_DECLARE)
}  // namespace tavo::video::ref

#endif  // TAVO_SRC_VIDEO_TO_YUV_REF_H
