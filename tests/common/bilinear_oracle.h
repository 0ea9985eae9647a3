// The bilinear sampling rule written out per output sample, independently of the
// library: ratio, decimation by ceil(log2 r) - 1, step, positions by multiplication,
// taps with the second one clamped to the last source sample, weights as products
// of the phases. Tests compare the library's pictures with it.
#ifndef TAVO_TESTS_COMMON_BILINEAR_ORACLE_H
#define TAVO_TESTS_COMMON_BILINEAR_ORACLE_H

#include <stdint.h>

#include <algorithm>
#include <vector>

namespace tavo::test {

struct AxisRule {
  int size_src, shift;
  int64_t step;
};

inline AxisRule axis_rule(int s, int d) {
  int r = std::min(s / d, 31);
  int shift = 0;
  if (r >= 3) {
    int lg = 0;
    while ((1 << lg) < r) lg++;  // ceil(log2 r)
    shift = lg - 1;
  }
  return {s, shift, (static_cast<int64_t>((s - 1) >> shift) << 18) / d};
}

struct Taps {
  int c0, c1;  // the two source samples
  int phase;
};

inline Taps taps(const AxisRule &a, int n) {
  const int64_t pos = a.step * n;
  const int c0 = static_cast<int>(pos >> 18) << a.shift;
  return {c0, std::min(c0 + (1 << a.shift), a.size_src - 1), static_cast<int>(pos >> 15) & 7};
}

// Weight of tap k (0 upper-left, 1 upper-right, 2 lower-left, 3 lower-right).
inline int weight(int k, int a, int b) {
  const int wx = k & 1 ? a : 8 - a, wy = k & 2 ? b : 8 - b;
  return wx * wy;
}

// Channel values of a source pixel of the resizer's formats, and the output pixel
// from the weighted sums.
inline int src_bytes(int fmt) { return fmt == 20 ? 1 : fmt == 25 ? 2 : fmt == 29 ? 4 : 3; }
inline int dst_bytes(int fmt) { return fmt == 20 ? 1 : fmt == 29 ? 4 : fmt == 21 ? 3 : 2; }
inline int channels(int fmt) { return fmt == 20 ? 1 : fmt == 29 ? 4 : 3; }

inline void unpack(int fmt, const uint8_t *px, int *c) {
  if (fmt == 25) {
    const int p = px[0] | px[1] << 8;
    c[0] = (p >> 11) << 3;
    c[1] = ((p >> 5) & 63) << 2;
    c[2] = (p & 31) << 3;
    return;
  }
  for (int k = 0; k < channels(fmt); k++) c[k] = px[k];
}

inline void pack(int fmt, const int *sum, uint8_t *out) {
  int v;
  switch (fmt) {
    case 23:
      v = ((sum[0] >> 6) >> 3) << 11 | ((sum[1] >> 6) >> 2) << 5 | ((sum[2] >> 6) >> 3);
      break;
    case 25:
      v = ((sum[0] >> 9) & 31) << 11 | ((sum[1] >> 8) & 63) << 5 | ((sum[2] >> 9) & 31);
      break;
    default:
      for (int k = 0; k < channels(fmt); k++) out[k] = static_cast<uint8_t>(sum[k] >> 6);
      return;
  }
  out[0] = static_cast<uint8_t>(v);
  out[1] = static_cast<uint8_t>(v >> 8);
}

// The resized picture as rows of w_dst * dst_bytes bytes.
inline std::vector<uint8_t> resize_oracle(int fmt, const uint8_t *src, ptrdiff_t stride, int w_src,
                                          int h_src, int w_dst, int h_dst) {
  const AxisRule ax = axis_rule(w_src, w_dst), ay = axis_rule(h_src, h_dst);
  const int sb = src_bytes(fmt), db = dst_bytes(fmt), ch = channels(fmt);
  std::vector<uint8_t> out(static_cast<size_t>(w_dst) * h_dst * db);
  for (int j = 0; j < h_dst; j++) {
    const Taps ty = taps(ay, j);
    for (int i = 0; i < w_dst; i++) {
      const Taps tx = taps(ax, i);
      const int xs[4] = {tx.c0, tx.c1, tx.c0, tx.c1}, ys[4] = {ty.c0, ty.c0, ty.c1, ty.c1};
      int sum[4] = {0, 0, 0, 0};
      for (int k = 0; k < 4; k++) {
        int c[4];
        unpack(fmt, src + ys[k] * stride + xs[k] * sb, c);
        for (int n = 0; n < ch; n++) sum[n] += weight(k, tx.phase, ty.phase) * c[n];
      }
      pack(fmt, sum, &out[(static_cast<size_t>(j) * w_dst + i) * db]);
    }
  }
  return out;
}

}  // namespace tavo::test

#endif  // TAVO_TESTS_COMMON_BILINEAR_ORACLE_H
