// Packed RGB to YUV: the fixed-point coefficients of every matrix and range, which the
// reference and the vector versions share (tavo/video.h describes their derivation).
// Their own namespace keeps them apart from the other direction's coefficients.
#ifndef TAVO_SRC_VIDEO_TO_YUV_COEFFS_H
#define TAVO_SRC_VIDEO_TO_YUV_COEFFS_H

#include <stdint.h>

#include "video/matrix.h"

namespace tavo::video::to_yuv_fixed {

constexpr int kShift = 15;  // coefficients in units of 2^-15

// num / den rounded to nearest, halves away from zero (den > 0).
constexpr int div_round(int64_t num, int64_t den) {
  return static_cast<int>(num >= 0 ? (2 * num + den) / (2 * den) : -((-2 * num + den) / (2 * den)));
}

// The coefficients of one matrix and range: Y = (yr R + yg G + yb B + y_bias) >> 15,
// and likewise Cb (u*) and Cr (v*) around 128.
struct Coeffs {
  int yr, yg, yb, ur, ug, ub, vr, vg, vb, y_bias, c_bias;
};

// Kr and Kb come in units of 1/10000 (matrix.h); the range scales luma by 219/255 and
// chroma by 224/255 when limited.
constexpr Coeffs make_coeffs(Matrix m, bool full) {
  const int64_t s = int64_t{1} << kShift;
  const int64_t fy_num = full ? 255 : 219, fc_num = full ? 255 : 224;
  const int yr = div_round(m.kr * fy_num * s, 10000 * 255);
  const int yb = div_round(m.kb * fy_num * s, 10000 * 255);
  const int y_total = div_round(fy_num * s, 255);
  // Cb = fc (B - Y') / (2 (1 - Kb)): B's weight is fc / 2, R's -fc Kr / (2 (1 - Kb)).
  const int ub = div_round(fc_num * s, 2 * 255);
  const int ur = div_round(-m.kr * fc_num * s, 2 * (10000 - m.kb) * 255);
  const int vr = ub;
  const int vb = div_round(-m.kb * fc_num * s, 2 * (10000 - m.kr) * 255);
  const int half = 1 << (kShift - 1);
  return {yr,
          y_total - yr - yb,
          yb,
          ur,
          -ub - ur,
          ub,
          vr,
          -vr - vb,
          vb,
          ((full ? 0 : 16) << kShift) + half,
          (128 << kShift) + half};
}

// [matrix][range == TAVO_RANGE_FULL]
inline constexpr Coeffs kCoeffs[3][2] = {
    {make_coeffs(kMatrices[0], false), make_coeffs(kMatrices[0], true)},
    {make_coeffs(kMatrices[1], false), make_coeffs(kMatrices[1], true)},
    {make_coeffs(kMatrices[2], false), make_coeffs(kMatrices[2], true)},
};

// Every coefficient fits a signed 16-bit lane.
constexpr bool fits16(const Coeffs &c) {
  const int v[] = {c.yr, c.yg, c.yb, c.ur, c.ug, c.ub, c.vr, c.vg, c.vb};
  for (int x : v)
    if (x < -32768 || x > 32767) return false;
  return true;
}
static_assert(fits16(kCoeffs[0][0]) && fits16(kCoeffs[0][1]) && fits16(kCoeffs[1][0]) &&
                  fits16(kCoeffs[1][1]) && fits16(kCoeffs[2][0]) && fits16(kCoeffs[2][1]),
              "coefficients must fit 16-bit lanes");
// BT.601 limited range, as the header's derivation gives it.
static_assert(kCoeffs[0][0].yr == 8414 && kCoeffs[0][0].yg == 16520 && kCoeffs[0][0].yb == 3208 &&
                  kCoeffs[0][0].ur == -4857 && kCoeffs[0][0].ub == 14392 &&
                  kCoeffs[0][0].vb == -2341,
              "BT.601 limited coefficients");

}  // namespace tavo::video::to_yuv_fixed

#endif  // TAVO_SRC_VIDEO_TO_YUV_COEFFS_H
