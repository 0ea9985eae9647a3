// YUV 4:4:4 to RGB with NEON: the kernels, and the colour formula for 16 pixels that
// they and the scaled conversions share, bit-exact with yuv_to_rgb.
//
// The products are split so that every lane stays within 16 bits and each rounded
// term is computed exactly:
//   red   (359 v + 128) >> 8 = v + ((103 v + 128) >> 8)
//   blue  (454 u + 128) >> 8 = (227 u + 64) >> 7 = u + ((99 u + 64) >> 7)
//   green Y - ((88 u + 183 v + 128) >> 8) = Y - V + ((34815 + 73 V - 88 U) >> 8)
// with u = U - 128, v = V - 128 (the signed bytes U ^ 0x80, V ^ 0x80). The red and
// blue corrections have the sign of v and u, so two saturating additions of signed
// bytes to Y (usqadd) clamp exactly like one addition of their sum. The green sum
// 34815 + 73 V - 88 U lies in 12375..53430 and Y - V + its high byte in -207..463,
// so unsigned 16-bit lanes hold both and a saturating narrow clamps.
#ifndef TAVO_SRC_CSC_YUV2RGB_NEON_H
#define TAVO_SRC_CSC_YUV2RGB_NEON_H

#include <arm_neon.h>

#include "base/common.h"
#include "csc/yuv2rgb_ref.h"

namespace tavo::csc::neon {

// 16 pixels: red and blue, and green before its clamp (green8 clamps it).
struct Rgb16 {
  uint8x16_t r, b;
  int16x8_t g_lo, g_hi;  // green before the clamp
};

TAVO_INLINE Rgb16 convert16(uint8x16_t y, uint8x16_t uu, uint8x16_t vu) {
  const int8x16_t u = vreinterpretq_s8_u8(veorq_u8(uu, vdupq_n_u8(0x80)));
  const int8x16_t v = vreinterpretq_s8_u8(veorq_u8(vu, vdupq_n_u8(0x80)));
  Rgb16 c;
  // 103 v and 99 u fit in 16 bits; the rounding narrows give the corrections, which
  // lie in -52..51 and -99..98.
  const int8x8_t k103 = vdup_n_s8(103), k99 = vdup_n_s8(99);
  const int8x16_t dr = vrshrn_high_n_s16(vrshrn_n_s16(vmull_s8(vget_low_s8(v), k103), 8),
                                         vmull_high_s8(v, vdupq_n_s8(103)), 8);
  const int8x16_t db = vrshrn_high_n_s16(vrshrn_n_s16(vmull_s8(vget_low_s8(u), k99), 7),
                                         vmull_high_s8(u, vdupq_n_s8(99)), 7);
  c.r = vsqaddq_u8(vsqaddq_u8(y, v), dr);
  c.b = vsqaddq_u8(vsqaddq_u8(y, u), db);
  const uint16x8_t k = vdupq_n_u16(34815);
  const uint16x8_t s_lo =
      vmlsl_u8(vmlal_u8(k, vget_low_u8(vu), vdup_n_u8(73)), vget_low_u8(uu), vdup_n_u8(88));
  const uint16x8_t s_hi = vmlsl_high_u8(vmlal_high_u8(k, vu, vdupq_n_u8(73)), uu, vdupq_n_u8(88));
  c.g_lo = vreinterpretq_s16_u16(vsraq_n_u16(vsubl_u8(vget_low_u8(y), vget_low_u8(vu)), s_lo, 8));
  c.g_hi = vreinterpretq_s16_u16(vsraq_n_u16(vsubl_high_u8(y, vu), s_hi, 8));
  return c;
}

TAVO_INLINE uint8x16_t green8(const Rgb16 &c) {
  return vqmovun_high_s16(vqmovun_s16(c.g_lo), c.g_hi);
}

// rgb565 of 8 pixels: green saturated into the top byte of a 16-bit lane (any value
// above 255 becomes 0xFFFF, whose top 6 bits are those of 255), then the fields
// inserted from the top.
TAVO_INLINE uint16x8_t pack565x8(uint8x8_t r, int16x8_t g, uint8x8_t b) {
  const uint16x8_t p = vsriq_n_u16(vshll_n_u8(r, 8), vqshluq_n_s16(g, 8), 5);
  return vsriq_n_u16(p, vshll_n_u8(b, 8), 11);
}

// The kernels' loops, which the scaled conversions run on the planes they resample:
// whole pixels in the byte order of CS from planes 0..2 (and the alpha plane 3 with
// kAlpha), each plane k stepping by pitch[k], to rows of s_dst bytes from d0; rgb565
// to dst[0] and, with kAlphaPlane, the alpha (plane 3 with kSourceAlpha, else 255) to
// dst[1]. Instantiated for the forms that the kernels and the scaled conversions use.
template <int CS, bool kAlpha>
void yuv_whole_rows(void *const src[4], const int (&pitch)[4], int w, int h, uint8_t *d0,
                    int s_dst);
template <bool kAlphaPlane, bool kSourceAlpha>
void yuv_565_rows(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
                  const int s_dst[4]);

// The kernels.
TAVO_CSC_KERNEL(yuv444_to_rgb888);
TAVO_CSC_KERNEL(yuv444_to_rgba8888);
TAVO_CSC_KERNEL(yuv444a8_to_rgba8888);
TAVO_CSC_KERNEL(yuv444_to_argb8888);
TAVO_CSC_KERNEL(yuv444a8_to_argb8888);
TAVO_CSC_KERNEL(yuv444_to_bgra8888);
TAVO_CSC_KERNEL(yuv444a8_to_bgra8888);
TAVO_CSC_KERNEL(yuv444_to_rgb565);
TAVO_CSC_KERNEL(yuv444_to_rgb565a8);
TAVO_CSC_KERNEL(yuv444a8_to_rgb565a8);
TAVO_CSC_KERNEL(yuv444_to_r8g8b8);
// The compiler's vectorisation of the reference is as fast here.
using ref::yuv444a8_to_rgba5658;
}  // namespace tavo::csc::neon

#endif  // TAVO_SRC_CSC_YUV2RGB_NEON_H
