// YUV 4:4:4 to RGB for x86-64 level 2 and up: the kernels, and the colour formula
// for one vector of pixels that they (and the scaled conversions) can share,
// bit-exact with yuv_to_rgb.
//
// Each term is computed exactly in 16-bit lanes, with u = U - 128 and v = V - 128
// (the signed bytes U ^ 0x80, V ^ 0x80):
//   red   (359 v + 128) >> 8 = (2v * 22976 + 2^14) >> 15, one pmulhrsw of 2v
//   blue  (454 u + 128) >> 8 = (256u * 227 + 2^14) >> 15, one pmulhrsw of 256u
//   green Y - ((88 u + 183 v + 128) >> 8) = Y - V + ((34815 + 73 V - 88 U) >> 8)
// where 73 V - 88 U is one pmaddubsw of the interleaved unsigned bytes V, U (it lies
// in -22440..18615, so the instruction's saturation never acts); the sum with 34815
// lies in 12375..53430, an unsigned 16-bit lane. Y plus each term lies in
// -207..463, so a saturating pack to bytes is the clamp.
#ifndef TAVO_SRC_CSC_YUV2RGB_X86_H
#define TAVO_SRC_CSC_YUV2RGB_X86_H

#include "csc/rows_x86.h"
#include "csc/yuv2rgb_ref.h"

namespace tavo::csc::x86 {
using namespace tavo::csc::ref;

// V::kBytes pixels of R, G, B bytes from the Y, U, V bytes.
template <typename V>
struct RgbV {
  typename V::T r, g, b;
};

template <typename V>
TAVO_INLINE RgbV<V> convert(V, typename V::T y, typename V::T uu, typename V::T vu) {
  using T = typename V::T;
  const T z = V::zero(), k80 = V::set8(0x80);
  const T u = V::xor_(uu, k80), v = V::xor_(vu, k80);
  const T ylo = V::lo8(y, z), yhi = V::hi8(y, z);
  // 2v and 256u, from the signed bytes placed in the top byte of each lane.
  const T v2lo = V::template sra16<7>(V::lo8(z, v)), v2hi = V::template sra16<7>(V::hi8(z, v));
  const T kr = V::set16(22976), kb = V::set16(227);
  RgbV<V> c;
  c.r = V::packus16(V::add16(ylo, V::mulhrs16(v2lo, kr)), V::add16(yhi, V::mulhrs16(v2hi, kr)));
  c.b = V::packus16(V::add16(ylo, V::mulhrs16(V::lo8(z, u), kb)),
                    V::add16(yhi, V::mulhrs16(V::hi8(z, u), kb)));
  // pmaddubsw weighs byte 0 of each lane (V) by the low coefficient byte, 73, and
  // byte 1 (U) by the high one, -88.
  const T cg = V::set16((-88 & 0xFF) << 8 | 73), k = V::set16(34815);
  const T vu_lo = V::lo8(vu, uu), vu_hi = V::hi8(vu, uu);
  const T slo = V::template srl16<8>(V::add16(V::maddubs(vu_lo, cg), k));
  const T shi = V::template srl16<8>(V::add16(V::maddubs(vu_hi, cg), k));
  c.g = V::packus16(V::add16(V::sub16(ylo, V::lo8(vu, z)), slo),
                    V::add16(V::sub16(yhi, V::hi8(vu, z)), shi));
  return c;
}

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
TAVO_CSC_KERNEL(yuv444a8_to_rgba5658);  // packed pixels; other layouts the reference
TAVO_CSC_KERNEL(yuv444_to_r8g8b8);
}  // namespace tavo::csc::x86

#endif  // TAVO_SRC_CSC_YUV2RGB_X86_H
