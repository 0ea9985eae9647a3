// NEON colour arithmetic of the scaled conversions, exposed for its exhaustive check.
#ifndef TAVO_SRC_CSC_RSZ_NEON_H
#define TAVO_SRC_CSC_RSZ_NEON_H

#include <arm_neon.h>

#include "base/common.h"

namespace tavo::csc::neon {

struct Rgb16 {
  uint8x16_t r, g, b;
};

// The full-range BT.601 formula for 16 pixels, exactly. Each product is split so
// that 16-bit lanes hold it: 359v = 256v + 103v and 454u = 256u + 198u, where
// (c v + 128) >> 8 for c = 103, 198 is the rounding doubling high half of v times
// 128c; and 88u + 183v = 256v + (88u - 73v), whose second term lies within
// +-20608, shifted with rounding. Sums of Y, v and the terms stay in -180..433 and
// saturate to 0..255 when narrowed.
TAVO_INLINE Rgb16 yuv_to_rgb16(uint8x16_t y, uint8x16_t u8, uint8x16_t v8) {
  const uint8x16_t bias = vdupq_n_u8(128);
  const int16x8_t u[2] = {vreinterpretq_s16_u16(vsubl_u8(vget_low_u8(u8), vget_low_u8(bias))),
                          vreinterpretq_s16_u16(vsubl_high_u8(u8, bias))};
  const int16x8_t v[2] = {vreinterpretq_s16_u16(vsubl_u8(vget_low_u8(v8), vget_low_u8(bias))),
                          vreinterpretq_s16_u16(vsubl_high_u8(v8, bias))};
  const int16x8_t yw[2] = {vreinterpretq_s16_u16(vmovl_u8(vget_low_u8(y))),
                           vreinterpretq_s16_u16(vmovl_high_u8(y))};
  int16x8_t r[2], g[2], b[2];
  for (int h = 0; h < 2; h++) {
    r[h] = vaddq_s16(vaddq_s16(yw[h], v[h]), vqrdmulhq_n_s16(v[h], 103 * 128));
    b[h] = vaddq_s16(vaddq_s16(yw[h], u[h]), vqrdmulhq_n_s16(u[h], 198 * 128));
    const int16x8_t t = vrshrq_n_s16(vmlsq_n_s16(vmulq_n_s16(u[h], 88), v[h], 73), 8);
    g[h] = vsubq_s16(vsubq_s16(yw[h], v[h]), t);
  }
  return Rgb16{vqmovun_high_s16(vqmovun_s16(r[0]), r[1]), vqmovun_high_s16(vqmovun_s16(g[0]), g[1]),
               vqmovun_high_s16(vqmovun_s16(b[0]), b[1])};
}

}  // namespace tavo::csc::neon

#endif  // TAVO_SRC_CSC_RSZ_NEON_H
