// Sums of squared differences: the reference definition that the exported tavo_ssd
// kernels are instantiated from (ssd.cc), and that the other versions (ssd_neon.h)
// match bit for bit.
#ifndef TAVO_SRC_METRIC_SSD_REF_H
#define TAVO_SRC_METRIC_SSD_REF_H

#include "base/common.h"
#include "metric/sad_ref.h"

namespace tavo::metric::ref {

// Generic SSD: the sum of abs16(a - b)^2 over w x h samples, every square and every
// addition modulo 2^32; 0 when w or h is 0 or negative, and then nothing is read.
// abs16 matters only for 16-bit samples whose difference leaves -32768 .. 32767, where
// its value (up to 65537) is what gets squared.
template <typename T>
TAVO_INLINE uint32_t ssd_any(int w, int h, const void *src1, const void *src2, int s_src1,
                             int s_src2) {
  if (w <= 0 || h <= 0) return 0;
  const uint8_t *a = bytes_of(src1), *b = bytes_of(src2);
  uint32_t sum = 0;
  for (int y = 0; y < h; y++, a += stride_bytes<T>(s_src1), b += stride_bytes<T>(s_src2)) {
    for (int x = 0; x < w; x++) {
      const uint32_t t = static_cast<uint32_t>(abs16(int{sample<T>(a, x)} - int{sample<T>(b, x)}));
      sum += t * t;
    }
  }
  return sum;
}

}  // namespace tavo::metric::ref

#endif  // TAVO_SRC_METRIC_SSD_REF_H
