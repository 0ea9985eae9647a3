// YUV frames to packed RGB: the fixed-point coefficients of every description, which
// the reference and the vector versions read from one table.
#ifndef TAVO_SRC_VIDEO_TO_RGB_COEFFS_H
#define TAVO_SRC_VIDEO_TO_RGB_COEFFS_H

#include "video/matrix.h"

namespace tavo::video {

// The fixed-point form of a description for one depth of source and destination:
// channel = (cy (Y - y_off) + cv V8 + cu U8 + 2^(shift - 1)) >> shift, clamped, where
// U8 and V8 are eight times the chroma less its centre (the interpolation's sum of
// weights is 8).
struct Coeffs {
  int y_off, c_off;
  int cy, crv, cgu, cgv, cbu;
  int shift, max;
};

constexpr int round_pos(double x) { return static_cast<int>(x + 0.5); }

constexpr Coeffs coeffs(const Matrix &m, bool full, int in_bits, int out_bits) {
  const double kr = m.kr / 10000.0, kb = m.kb / 10000.0, kg = 1 - kr - kb;
  const int scale = 1 << (in_bits - 8);
  const double out_max = (1 << out_bits) - 1, in_max = (1 << in_bits) - 1;
  const double ys = out_max / (full ? in_max : 219.0 * scale);
  const double cs = out_max / (full ? in_max : 224.0 * scale);
  const int shift = in_bits == 8 ? 16 : 18;
  const double one = static_cast<double>(1 << shift), c8 = one / 8;
  Coeffs c{};
  c.y_off = full ? 0 : 16 * scale;
  c.c_off = 128 * scale;
  c.cy = round_pos(ys * one);
  c.crv = round_pos(cs * 2 * (1 - kr) * c8);
  c.cgu = round_pos(cs * 2 * (1 - kb) * kb / kg * c8);
  c.cgv = round_pos(cs * 2 * (1 - kr) * kr / kg * c8);
  c.cbu = round_pos(cs * 2 * (1 - kb) * c8);
  c.shift = shift;
  c.max = (1 << out_bits) - 1;
  return c;
}

// Per matrix, range (limited, full) and depth pair (8 to 8, 10 to 8, 10 to 10).
struct CoeffTable {
  Coeffs c[3][2][3];
};
constexpr CoeffTable make_table() {
  CoeffTable t{};
  for (int mi = 0; mi < 3; mi++)
    for (int r = 0; r < 2; r++) {
      t.c[mi][r][0] = coeffs(kMatrices[mi], r == 1, 8, 8);
      t.c[mi][r][1] = coeffs(kMatrices[mi], r == 1, 10, 8);
      t.c[mi][r][2] = coeffs(kMatrices[mi], r == 1, 10, 10);
    }
  return t;
}
inline constexpr CoeffTable kCoeffs = make_table();

}  // namespace tavo::video

#endif  // TAVO_SRC_VIDEO_TO_RGB_COEFFS_H
