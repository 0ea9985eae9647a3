// Residual blocks: the reference definitions that the exported tavo_diff* kernels
// are instantiated from (the NEON versions are in diff_neon.h).
#ifndef TAVO_SRC_METRIC_DIFF_H
#define TAVO_SRC_METRIC_DIFF_H

#include "base/common.h"

namespace tavo {
namespace ref {

// diff = src1 - src2 over w x h samples (w and h positive), reduced to signed 16 bits:
// exact between 8-bit samples, modulo 2^16 otherwise, so the signedness of 16-bit
// samples does not matter. Only the w values of each output row are written.
template <typename T1, typename T2>
TAVO_INLINE void diff_block(int w, int h, const T1 *a, const T2 *b, ptrdiff_t s_a, ptrdiff_t s_b,
                            ptrdiff_t s_d, int16_t *d) {
  for (int y = 0; y < h; y++, a += s_a, b += s_b, d += s_d) {
    // A loop for the vectoriser, as in sad_block.
#pragma GCC unroll 1
    for (int x = 0; x < w; x++) d[x] = static_cast<int16_t>(static_cast<uint16_t>(a[x] - b[x]));
  }
}

// Fixed-size residual of a W x H block of T1 samples minus one of T2 samples.
template <int W, int H, typename T1, typename T2>
TAVO_INLINE void diff(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                      int16_t *out) {
  diff_block(W, H, static_cast<const T1 *>(src1), static_cast<const T2 *>(src2), s_src1, s_src2,
             s_diff, out);
}

// Generic residual: writes nothing when w or h is 0 or negative.
template <typename T>
TAVO_INLINE void diff_any(int w, int h, const void *src1, const void *src2, int s_src1, int s_src2,
                          int s_diff, int16_t *out) {
  if (w <= 0 || h <= 0) return;
  diff_block(w, h, static_cast<const T *>(src1), static_cast<const T *>(src2), s_src1, s_src2,
             s_diff, out);
}

}  // namespace ref
}  // namespace tavo

#endif  // TAVO_SRC_METRIC_DIFF_H
