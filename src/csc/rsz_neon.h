// NEON scaled conversions, and their colour arithmetic, exposed for its exhaustive check.
#ifndef TAVO_SRC_CSC_RSZ_NEON_H
#define TAVO_SRC_CSC_RSZ_NEON_H

#include <arm_neon.h>

#include "base/common.h"
#include "csc/rsz_ref.h"

TAVO_CSC_RSZ_KERNELS(neon)

namespace tavo::csc::neon {

struct Rgb16 {
  uint8x16_t r, g, b;
};

// The full-range BT.601 formula for 8 pixels, exactly, from Y and the centred U and
// V (u = U - 128, v = V - 128) in 16-bit lanes. Each product is split so that 16-bit
// lanes hold it: 359v = 256v + 103v and 454u = 256u + 198u, where (c v + 128) >> 8
// for c = 103, 198 is the rounding doubling high half of v times 128c; and
// 88u + 183v = 256v + (88u - 73v), whose second term lies within +-20608, shifted
// with rounding. Sums of Y, v and the terms stay in -180..433 and saturate to 0..255
// when narrowed.
struct Rgb16x8 {
  int16x8_t r, g, b;
};
TAVO_INLINE Rgb16x8 yuv_to_rgb8(int16x8_t y, int16x8_t u, int16x8_t v) {
  const int16x8_t r = vaddq_s16(vaddq_s16(y, v), vqrdmulhq_n_s16(v, 103 * 128));
  const int16x8_t b = vaddq_s16(vaddq_s16(y, u), vqrdmulhq_n_s16(u, 198 * 128));
  const int16x8_t t = vrshrq_n_s16(vmlsq_n_s16(vmulq_n_s16(u, 88), v, 73), 8);
  return Rgb16x8{r, vsubq_s16(vsubq_s16(y, v), t), b};
}

TAVO_INLINE Rgb16 narrow_rgb(const Rgb16x8 &lo, const Rgb16x8 &hi) {
  return Rgb16{vqmovun_high_s16(vqmovun_s16(lo.r), hi.r), vqmovun_high_s16(vqmovun_s16(lo.g), hi.g),
               vqmovun_high_s16(vqmovun_s16(lo.b), hi.b)};
}

// 16 pixels from 8-bit Y, U, V.
TAVO_INLINE Rgb16 yuv_to_rgb16(uint8x16_t y, uint8x16_t u8, uint8x16_t v8) {
  const uint8x16_t bias = vdupq_n_u8(128);
  const Rgb16x8 lo =
      yuv_to_rgb8(vreinterpretq_s16_u16(vmovl_u8(vget_low_u8(y))),
                  vreinterpretq_s16_u16(vsubl_u8(vget_low_u8(u8), vget_low_u8(bias))),
                  vreinterpretq_s16_u16(vsubl_u8(vget_low_u8(v8), vget_low_u8(bias))));
  const Rgb16x8 hi = yuv_to_rgb8(vreinterpretq_s16_u16(vmovl_high_u8(y)),
                                 vreinterpretq_s16_u16(vsubl_high_u8(u8, bias)),
                                 vreinterpretq_s16_u16(vsubl_high_u8(v8, bias)));
  return narrow_rgb(lo, hi);
}

// 16 pixels from the bilinear sums of Y, U and V (64 times the samples, truncated
// when shifted back), low and high eight lanes.
TAVO_INLINE Rgb16 yuv_sums_to_rgb16(uint16x8x2_t y, uint16x8x2_t u, uint16x8x2_t v) {
  Rgb16x8 h[2];
  for (int k = 0; k < 2; k++) {
    const int16x8_t bias = vdupq_n_s16(128);
    h[k] = yuv_to_rgb8(vreinterpretq_s16_u16(vshrq_n_u16(y.val[k], 6)),
                       vsubq_s16(vreinterpretq_s16_u16(vshrq_n_u16(u.val[k], 6)), bias),
                       vsubq_s16(vreinterpretq_s16_u16(vshrq_n_u16(v.val[k], 6)), bias));
  }
  return narrow_rgb(h[0], h[1]);
}

}  // namespace tavo::csc::neon

#endif  // TAVO_SRC_CSC_RSZ_NEON_H
