// RGB to YUV 4:4:4 with NEON, 16 pixels per step, bit-exact with rgb_to_yuv.
//
// Y: 77 R + 150 G + 29 B + 128 is at most 65408, so unsigned 16-bit lanes hold it.
// U: 32896 - 85 G - 43 R stays in 256..32896; adding 128 B (at most 32640) with
// unsigned saturation reaches 65535 only where the exact sum is 65536, whose high
// byte 256 clamps to 255 anyway, so the high byte of the saturated sum is U. V in
// the same way with 32896 - 107 G - 21 B and 128 R.
#include "csc/rgb2yuv_neon.h"
#include "csc/rows_neon.h"

namespace tavo::csc::neon {
namespace {

struct Yuv16 {
  uint8x16_t y, u, v;
};

TAVO_INLINE uint8x8_t luma8(uint8x8_t r, uint8x8_t g, uint8x8_t b) {
  const uint16x8_t s =
      vmlal_u8(vmlal_u8(vmull_u8(r, vdup_n_u8(77)), g, vdup_n_u8(150)), b, vdup_n_u8(29));
  return vrshrn_n_u16(s, 8);
}

// The high byte of base - kp * p - kq * q + 128 * top, saturated as above.
TAVO_INLINE uint8x8_t chroma8(uint8x8_t top, uint8x8_t p, uint8_t kp, uint8x8_t q, uint8_t kq) {
  const uint16x8_t s = vmlsl_u8(vmlsl_u8(vdupq_n_u16(32896), p, vdup_n_u8(kp)), q, vdup_n_u8(kq));
  return vshrn_n_u16(vqaddq_u16(s, vshll_n_u8(top, 7)), 8);
}

TAVO_INLINE Yuv16 convert16(uint8x16_t r, uint8x16_t g, uint8x16_t b) {
  const uint8x8_t rl = vget_low_u8(r), gl = vget_low_u8(g), bl = vget_low_u8(b);
  const uint8x8_t rh = vget_high_u8(r), gh = vget_high_u8(g), bh = vget_high_u8(b);
  return Yuv16{vcombine_u8(luma8(rl, gl, bl), luma8(rh, gh, bh)),
               vcombine_u8(chroma8(bl, gl, 85, rl, 43), chroma8(bh, gh, 85, rh, 43)),
               vcombine_u8(chroma8(rl, gl, 107, bl, 21), chroma8(rh, gh, 107, bh, 21))};
}

TAVO_INLINE void store3(uint8_t *const *o, const Yuv16 &c) {
  vst1q_u8(o[0], c.y);
  vst1q_u8(o[1], c.u);
  vst1q_u8(o[2], c.v);
}

// kStep: 1 for planes, 3 or 4 for packed byte slots that form whole pixels.
template <int kStep, bool kAlpha>
void rows(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
          const int s_dst[4]) {
  constexpr Shape planar{kAlpha ? 4 : 3, 1, kAlpha ? 4 : 3, {1, 1, 1, 1}};
  constexpr Shape packed{1, kStep, kAlpha ? 4 : 3, {1, 1, 1, 1}};
  for (int y = 0; y < h; y++) {
    uint8_t *const out[4] = {dst_row(dst[0], s_dst[0], y), dst_row(dst[1], s_dst[1], y),
                             dst_row(dst[2], s_dst[2], y),
                             kAlpha ? dst_row(dst[3], s_dst[3], y) : nullptr};
    if constexpr (kStep == 1) {
      const uint8_t *const in[4] = {src_row(src[0], s_src[0], y), src_row(src[1], s_src[1], y),
                                    src_row(src[2], s_src[2], y),
                                    kAlpha ? src_row(src[3], s_src[3], y) : nullptr};
      row16(planar, in, out, w, [](const uint8_t *const *i, uint8_t *const *o) {
        store3(o, convert16(vld1q_u8(i[0]), vld1q_u8(i[1]), vld1q_u8(i[2])));
        if constexpr (kAlpha) vst1q_u8(o[3], vld1q_u8(i[3]));
      });
    } else {
      const uint8_t *const in[4] = {src_row(src[0], s_src[0], y), nullptr, nullptr, nullptr};
      row16(packed, in, out, w, [](const uint8_t *const *i, uint8_t *const *o) {
        if constexpr (kStep == 3) {
          const uint8x16x3_t p = vld3q_u8(i[0]);
          store3(o, convert16(p.val[0], p.val[1], p.val[2]));
        } else {
          const uint8x16x4_t p = vld4q_u8(i[0]);
          store3(o, convert16(p.val[0], p.val[1], p.val[2]));
          if constexpr (kAlpha) vst1q_u8(o[3], p.val[3]);
        }
      });
    }
  }
}

// Byte slots 0..k-1 at buffer + k with one pitch: a packed picture.
bool packed(void *const src[4], const int s_src[4], int bytes) {
  const uint8_t *p = static_cast<const uint8_t *>(src[0]);
  for (int k = 1; k < bytes; k++)
    if (static_cast<const uint8_t *>(src[k]) != p + k || s_src[k] != s_src[0]) return false;
  return true;
}

}  // namespace

TAVO_CSC_KERNEL(r8g8b8_to_yuv444) { rows<1, false>(src, w, h, s_src, dst, s_dst); }
TAVO_CSC_KERNEL(r8g8b8a8_to_yuv444a8) { rows<1, true>(src, w, h, s_src, dst, s_dst); }

// Packed sources in any other arrangement of byte slots take the reference.
TAVO_CSC_KERNEL(rgb888_to_yuv444) {
  if (packed(src, s_src, 3))
    rows<3, false>(src, w, h, s_src, dst, s_dst);
  else
    ref::rgb888_to_yuv444(src, w, h, s_src, cs_src, dst, w_dst, h_dst, s_dst, cs_dst);
}
TAVO_CSC_KERNEL(rgba8888_to_yuv444a8) {
  if (packed(src, s_src, 4))
    rows<4, true>(src, w, h, s_src, dst, s_dst);
  else
    ref::rgba8888_to_yuv444a8(src, w, h, s_src, cs_src, dst, w_dst, h_dst, s_dst, cs_dst);
}

}  // namespace tavo::csc::neon
