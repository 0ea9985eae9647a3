// What the lookup needs of each direction: the kernel of a layout pair, or null.
#ifndef TAVO_SRC_VIDEO_KERNELS_H
#define TAVO_SRC_VIDEO_KERNELS_H

#include <stddef.h>

#include "tavo/video.h"

namespace tavo::video {

// One cell of a direction's list: the kernel of a layout pair.
struct Entry {
  int src, dst;
  tavo_fn_video fn;
};

// The kernel of the pair in a direction's list, or null.
template <size_t N>
constexpr tavo_fn_video find_in(const Entry (&list)[N], int src_layout, int dst_layout) {
  for (const Entry &e : list)
    if (e.src == src_layout && e.dst == dst_layout) return e.fn;
  return nullptr;
}

// YUV sources to packed RGB (to_rgb.cc).
tavo_fn_video find_to_rgb(int src_layout, int dst_layout);
// Packed RGB sources to YUV (to_yuv.cc).
tavo_fn_video find_to_yuv(int src_layout, int dst_layout);

}  // namespace tavo::video

// The definition of an exported kernel: 'exported' is the whole tavo_video_ name, so that
// a search for the name lands on its definition, and 'kernel' the version it runs.
#define TAVO_VIDEO_EXPORT(exported, kernel)                                                \
  TAVO_API void exported(const void *const src[3], const int s_src[3], void *const dst[3], \
                         const int s_dst[3], int w, int h, const tavo_vcolor *color) {     \
    kernel(src, s_src, dst, s_dst, w, h, color);                                           \
  }

#endif  // TAVO_SRC_VIDEO_KERNELS_H
