// Residual blocks: the reference definitions that the exported tavo_diff* kernels
// are instantiated from (diff.cc), and that the other versions (diff_neon.h) match
// bit for bit.
#ifndef TAVO_SRC_METRIC_DIFF_REF_H
#define TAVO_SRC_METRIC_DIFF_REF_H

#include "base/common.h"
#include "metric/samples.h"

namespace tavo::metric::ref {

// diff = src1 - src2 over w x h samples (w and h positive), reduced to signed 16 bits:
// exact between 8-bit samples, modulo 2^16 otherwise, so the signedness of 16-bit
// samples does not matter. Only the w values of each output row are written. Every
// block may lie at any address; strides count samples of the block's own type.
template <typename T1, typename T2>
TAVO_INLINE void diff_block(int w, int h, const void *src1, const void *src2, ptrdiff_t s_a,
                            ptrdiff_t s_b, ptrdiff_t s_d, int16_t *out) {
  const uint8_t *a = bytes_of(src1), *b = bytes_of(src2);
  uint8_t *d = bytes_of(out);
  for (int y = 0; y < h; y++, a += stride_bytes<T1>(s_a), b += stride_bytes<T2>(s_b),
           d += stride_bytes<int16_t>(s_d)) {
    // A loop for the vectoriser, as in sad_block.
#pragma GCC unroll 1
    for (int x = 0; x < w; x++) {
      const int v = sample<T1>(a, x) - sample<T2>(b, x);
      set_sample(d, x, static_cast<int16_t>(static_cast<uint16_t>(v)));
    }
  }
}

// Fixed-size residual of a W x H block of T1 samples minus one of T2 samples.
template <int W, int H, typename T1, typename T2>
TAVO_INLINE void diff(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                      int16_t *out) {
  diff_block<T1, T2>(W, H, src1, src2, s_src1, s_src2, s_diff, out);
}

// Generic residual: writes nothing (and reads nothing) when w or h is 0 or negative.
template <typename T>
TAVO_INLINE void diff_any(int w, int h, const void *src1, const void *src2, int s_src1, int s_src2,
                          int s_diff, int16_t *out) {
  if (w <= 0 || h <= 0) return;
  diff_block<T, T>(w, h, src1, src2, s_src1, s_src2, s_diff, out);
}

}  // namespace tavo::metric::ref

#endif  // TAVO_SRC_METRIC_DIFF_REF_H
