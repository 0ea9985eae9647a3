// YUV frames to packed RGB, the references: the definition of every result.
#ifndef TAVO_SRC_VIDEO_TO_RGB_REF_H
#define TAVO_SRC_VIDEO_TO_RGB_REF_H

#include "base/common.h"
#include "tavo/video.h"
#include "video/to_rgb_list.h"

// The parameter list of every kernel of the family, with the names the definitions use.
#define TAVO_VIDEO_TO_RGB_KERNEL(name)                                                            \
  void name(const void *const src[3], const int s_src[3], void *const dst[3], const int s_dst[3], \
            int w, int h, const tavo_vcolor *color)

// The declaration of a kernel of TAVO_VIDEO_TO_RGB_PAIRS.
#define TAVO_VIDEO_TO_RGB_DECLARE(name, from, to) TAVO_VIDEO_TO_RGB_KERNEL(name);

namespace tavo::video::ref {
TAVO_VIDEO_TO_RGB_PAIRS(TAVO_VIDEO_TO_RGB_DECLARE)
}  // namespace tavo::video::ref

#endif  // TAVO_SRC_VIDEO_TO_RGB_REF_H
