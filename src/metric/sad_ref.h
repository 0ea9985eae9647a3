// Sums of absolute differences: the reference definitions that the exported
// tavo_sad* kernels are instantiated from (sad.cc), and that the other versions
// (sad_neon.h) match bit for bit.
#ifndef TAVO_SRC_METRIC_SAD_REF_H
#define TAVO_SRC_METRIC_SAD_REF_H

#include "base/common.h"
#include "metric/samples.h"

namespace tavo::metric::ref {

// The absolute value of the SAD and SSD kernels, with the 16-bit sign mask: |d| for
// -32768 <= d <= 32767. Outside that range it is this formula's value and not |d|
// (32768 gives 32768, 32769 gives 32767, -65535 gives 65537); the kernels return it
// as it stands.
constexpr int abs16(int d) {
  const int m = d >> 15;
  return (d ^ m) - m;
}

// One term of a SAD: the samples are widened to 32 bits (zero- or sign-extended by
// their type) and subtracted exactly.
template <typename T1, typename T2>
TAVO_INLINE uint32_t sad_term(T1 a, T2 b) {
  const int d = int{a} - int{b};
  // Between 8-bit samples |d| <= 255, where abs16 is the true absolute value; written
  // as such, the compiler recognises the sum as a vector SAD.
  if constexpr (sizeof(T1) == 1 && sizeof(T2) == 1) return static_cast<uint32_t>(d < 0 ? -d : d);
  return static_cast<uint32_t>(abs16(d));
}

// The SAD of w x h samples, w and h positive, of T1 samples at src1 against T2
// samples at src2 (any address; strides in samples). The sum is formed modulo 2^32,
// which is exact for every fixed size (at most 4096 terms of at most 65537).
template <typename T1, typename T2>
TAVO_INLINE uint32_t sad_block(int w, int h, const void *src1, const void *src2, ptrdiff_t s_a,
                               ptrdiff_t s_b) {
  const uint8_t *a = bytes_of(src1), *b = bytes_of(src2);
  uint32_t sum = 0;
  for (int y = 0; y < h; y++, a += stride_bytes<T1>(s_a), b += stride_bytes<T2>(s_b)) {
    // Kept as a loop so that the vectoriser sees it before the complete unroller
    // turns a fixed row into scalar code.
#pragma GCC unroll 1
    for (int x = 0; x < w; x++) sum += sad_term(sample<T1>(a, x), sample<T2>(b, x));
  }
  return sum;
}

// Fixed-size SAD of a W x H block of T1 samples against one of T2 samples.
template <int W, int H, typename T1, typename T2>
TAVO_INLINE int sad(const void *src1, const void *src2, int s_src1, int s_src2) {
  return static_cast<int>(sad_block<T1, T2>(W, H, src1, src2, s_src1, s_src2));
}

// Generic SAD: 0 when w or h is 0 or negative, and then nothing is read.
template <typename T>
TAVO_INLINE int sad_any(int w, int h, const void *src1, const void *src2, int s_src1, int s_src2) {
  if (w <= 0 || h <= 0) return 0;
  return static_cast<int>(sad_block<T, T>(w, h, src1, src2, s_src1, s_src2));
}

}  // namespace tavo::metric::ref

#endif  // TAVO_SRC_METRIC_SAD_REF_H
