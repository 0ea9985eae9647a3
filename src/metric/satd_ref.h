// Hadamard-transformed differences: the reference definitions that the exported
// tavo_hadamard4x4 and tavo_satd* kernels are instantiated from (satd.cc), and that
// the other versions (satd_neon.h) match bit for bit.
#ifndef TAVO_SRC_METRIC_SATD_REF_H
#define TAVO_SRC_METRIC_SATD_REF_H

#include "base/common.h"
#include "metric/diff_ref.h"

namespace tavo::metric::ref {

// Four-point butterfly: the Hadamard transform of (x0, x1, x2, x3) with the rows
// (1, 1, 1, 1), (1, -1, -1, 1), (1, 1, -1, -1), (1, -1, 1, -1) in that order.
TAVO_INLINE void hadamard4(int &x0, int &x1, int &x2, int &x3) {
  const int p = x0 + x3, q = x1 + x2, s = x1 - x2, t = x0 - x3;
  x0 = p + q;
  x1 = p - q;
  x2 = s + t;
  x3 = t - s;
}

// Eight-point butterfly: the Sylvester Hadamard transform of d[0..7] up to the order
// and signs of its outputs, which a sum of absolute values does not see.
TAVO_INLINE void hadamard8(int *d) {
  const int p0 = d[0] + d[4], p1 = d[2] + d[6], p2 = d[1] + d[5], p3 = d[3] + d[7];
  const int q0 = d[0] - d[4], q1 = d[2] - d[6], q2 = d[3] - d[7], q3 = d[1] - d[5];
  d[0] = p0 + p1 + p2 + p3;
  d[1] = (p0 + p1) - (p2 + p3);
  d[2] = (p0 + p2) - (p1 + p3);
  d[3] = (p0 + p3) - (p1 + p2);
  d[4] = q0 + q1 + q2 + q3;
  d[5] = (q0 + q1) - (q2 + q3);
  d[6] = (q0 + q3) - (q1 + q2);
  d[7] = (q0 + q2) - (q1 + q3);
}

TAVO_INLINE int iabs(int v) { return v < 0 ? -v : v; }

// Sum of the absolute 4x4 Hadamard coefficients of blk (16 values, row stride 4),
// halved. Every coefficient is a sum of the 16 inputs with signs, so all have the
// parity of the plain sum and the total is even: the halving loses nothing. A
// coefficient is at most 16 * 32768, the total at most 2^23. blk may lie at any
// address.
TAVO_INLINE int hadamard4x4(const int16_t *blk) {
  const uint8_t *p = bytes_of(blk);
  int r[4][4];
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 4; x++) r[y][x] = sample<int16_t>(p, 4 * y + x);
  for (int x = 0; x < 4; x++) hadamard4(r[0][x], r[1][x], r[2][x], r[3][x]);
  int sum = 0;
  for (int y = 0; y < 4; y++) {
    hadamard4(r[y][0], r[y][1], r[y][2], r[y][3]);
    for (int x = 0; x < 4; x++) sum += iabs(r[y][x]);
  }
  return sum >> 1;
}

// 4x4 SATD: the residual as the 4x4 residual kernel of the same sample types forms
// it (modulo 2^16 for 16-bit samples), then the transform.
template <typename T1, typename T2>
TAVO_INLINE int satd4x4(const void *src1, const void *src2, int s_src1, int s_src2) {
  int16_t r[16];
  diff<4, 4, T1, T2>(src1, src2, s_src1, s_src2, 4, r);
  return hadamard4x4(r);
}

// 8x8 SATD: exact 32-bit differences, the 8-point transform along the rows and then
// the columns, and the sum of the 64 absolute coefficients divided by 4, rounded to
// nearest with halves up. A difference is at most 98303 in magnitude (a signed -32768
// against an unsigned 65535), so every coefficient and the sum stay below 2^31.
template <typename T1, typename T2>
TAVO_INLINE int satd8x8(const void *src1, const void *src2, int s_src1, int s_src2) {
  const uint8_t *a = bytes_of(src1), *b = bytes_of(src2);
  int d[8][8];
  for (int y = 0; y < 8; y++, a += stride_bytes<T1>(s_src1), b += stride_bytes<T2>(s_src2))
    for (int x = 0; x < 8; x++) d[y][x] = int{sample<T1>(a, x)} - int{sample<T2>(b, x)};
  for (int y = 0; y < 8; y++) hadamard8(d[y]);
  int sum = 0;
  for (int x = 0; x < 8; x++) {
    int col[8];
    for (int y = 0; y < 8; y++) col[y] = d[y][x];
    hadamard8(col);
    for (int y = 0; y < 8; y++) sum += iabs(col[y]);
  }
  return (sum + 2) >> 2;
}

// Generic SATD: the sum, modulo 2^32, of the 4x4 SATDs of the ceil(w / 4) x
// ceil(h / 4) tiles that cover the block; 0 when w or h is 0 or negative. The last
// tile column and row are read whole even when w or h is not a multiple of 4.
template <typename T>
TAVO_INLINE int satd_any(int w, int h, const void *src1, const void *src2, int s_src1, int s_src2) {
  if (w <= 0 || h <= 0) return 0;
  const uint8_t *a = bytes_of(src1), *b = bytes_of(src2);
  uint32_t sum = 0;
  for (int y = 0; y < h; y += 4) {
    const uint8_t *ra = a + y * stride_bytes<T>(s_src1), *rb = b + y * stride_bytes<T>(s_src2);
    for (int x = 0; x < w; x += 4) {
      sum += static_cast<uint32_t>(
          satd4x4<T, T>(ra + stride_bytes<T>(x), rb + stride_bytes<T>(x), s_src1, s_src2));
    }
  }
  return static_cast<int>(sum);
}

}  // namespace tavo::metric::ref

#endif  // TAVO_SRC_METRIC_SATD_REF_H
