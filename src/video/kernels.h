// What the lookup needs of each direction: the kernel of a layout pair, or null.
#ifndef TAVO_SRC_VIDEO_KERNELS_H
#define TAVO_SRC_VIDEO_KERNELS_H

#include "tavo/video.h"

namespace tavo::video {

// YUV sources to packed RGB (to_rgb.cc).
tavo_fn_video find_to_rgb(int src_layout, int dst_layout);
// Packed RGB sources to YUV (to_yuv.cc).
tavo_fn_video find_to_yuv(int src_layout, int dst_layout);

}  // namespace tavo::video

#endif  // TAVO_SRC_VIDEO_KERNELS_H
