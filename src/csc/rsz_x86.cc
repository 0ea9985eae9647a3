// x86-64 scaled conversions: each plane filtered along the columns once per source
// row (common/gather_x86.h, plan_x86.h), the planes' rows blended vertically 16
// outputs at a time, converted in 16-bit lanes and stored as whole pixels or rgb565.
// Pictures narrower than 16 outputs take the reference rows.
#include "csc/rsz_x86.h"

#include "common/plan_x86.h"

namespace tavo::csc::x86 {
namespace {

using common::x86::Columns;
using common::x86::kStrip;
using common::x86::load128;
using common::x86::store128;
using common::x86::Strip;
using common::x86::vsum;
using scaled::Alpha;
using scaled::Dst;
using scaled::Frame;
using scaled::Src;

// Full-range BT.601 of eight samples in 16-bit lanes, as csc/pixel.h defines it,
// unclamped (the packing to bytes clamps). Each product of yuv_to_rgb is split as
// 256 c + r with a small r: (256 c v + r v + 128) >> 8 = c v + ((r v + 128) >> 8), and
// r v + 128 fits 16 bits where 359 v, 454 u and 88 u + 183 v do not.
// The unscaled conversions have the same arithmetic (csc/yuv2rgb_x86.h): one core
// should serve both.
struct Rgb16 {
  __m128i r, g, b;
};
TAVO_INLINE Rgb16 yuv_to_rgb16(__m128i y, __m128i u, __m128i v) {
  const __m128i half = _mm_set1_epi16(128);
  u = _mm_sub_epi16(u, half);
  v = _mm_sub_epi16(v, half);
  const __m128i tr =
      _mm_srai_epi16(_mm_add_epi16(_mm_mullo_epi16(v, _mm_set1_epi16(103)), half), 8);
  const __m128i tb =
      _mm_srai_epi16(_mm_add_epi16(_mm_mullo_epi16(u, _mm_set1_epi16(198)), half), 8);
  // 88 u + 183 v = 256 v + (88 u - 73 v)
  const __m128i uv =
      _mm_sub_epi16(_mm_mullo_epi16(u, _mm_set1_epi16(88)), _mm_mullo_epi16(v, _mm_set1_epi16(73)));
  const __m128i tg = _mm_add_epi16(v, _mm_srai_epi16(_mm_add_epi16(uv, half), 8));
  return Rgb16{_mm_add_epi16(y, _mm_add_epi16(v, tr)), _mm_sub_epi16(y, tg),
               _mm_add_epi16(y, _mm_add_epi16(u, tb))};
}

#if TAVO_X86_LEVEL >= 3
// The same on sixteen samples.
struct Rgb16x2 {
  __m256i r, g, b;
};
TAVO_INLINE Rgb16x2 yuv_to_rgb16(__m256i y, __m256i u, __m256i v) {
  const __m256i half = _mm256_set1_epi16(128);
  u = _mm256_sub_epi16(u, half);
  v = _mm256_sub_epi16(v, half);
  const __m256i tr =
      _mm256_srai_epi16(_mm256_add_epi16(_mm256_mullo_epi16(v, _mm256_set1_epi16(103)), half), 8);
  const __m256i tb =
      _mm256_srai_epi16(_mm256_add_epi16(_mm256_mullo_epi16(u, _mm256_set1_epi16(198)), half), 8);
  const __m256i uv = _mm256_sub_epi16(_mm256_mullo_epi16(u, _mm256_set1_epi16(88)),
                                      _mm256_mullo_epi16(v, _mm256_set1_epi16(73)));
  const __m256i tg = _mm256_add_epi16(v, _mm256_srai_epi16(_mm256_add_epi16(uv, half), 8));
  return Rgb16x2{_mm256_add_epi16(y, _mm256_add_epi16(v, tr)), _mm256_sub_epi16(y, tg),
                 _mm256_add_epi16(y, _mm256_add_epi16(u, tb))};
}

// Sixteen 16-bit lanes clamped to bytes.
TAVO_INLINE __m128i pack_bytes(__m256i x) {
  return _mm_packus_epi16(_mm256_castsi256_si128(x), _mm256_extracti128_si256(x, 1));
}
#endif

// 16 whole pixels of the byte order o from the components c (R, G, B, A).
template <int kBytes>
TAVO_INLINE void store_whole(uint8_t *p, const __m128i *q) {
  const __m128i alpha = kBytes == 4 ? q[3] : _mm_setzero_si128();
  const __m128i lo01 = _mm_unpacklo_epi8(q[0], q[1]), hi01 = _mm_unpackhi_epi8(q[0], q[1]);
  const __m128i lo23 = _mm_unpacklo_epi8(q[2], alpha), hi23 = _mm_unpackhi_epi8(q[2], alpha);
  __m128i px[4] = {_mm_unpacklo_epi16(lo01, lo23), _mm_unpackhi_epi16(lo01, lo23),
                   _mm_unpacklo_epi16(hi01, hi23), _mm_unpackhi_epi16(hi01, hi23)};
  if constexpr (kBytes == 4) {
    for (int k = 0; k < 4; k++) store128(p + 16 * k, px[k]);
  } else {
    // Each group of four pixels drops its fourth bytes, then the 12-byte groups join.
    const __m128i squeeze = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    for (int k = 0; k < 4; k++) px[k] = _mm_shuffle_epi8(px[k], squeeze);
    store128(p, _mm_or_si128(px[0], _mm_slli_si128(px[1], 12)));
    store128(p + 16, _mm_or_si128(_mm_srli_si128(px[1], 4), _mm_slli_si128(px[2], 8)));
    store128(p + 32, _mm_or_si128(_mm_srli_si128(px[2], 8), _mm_slli_si128(px[3], 4)));
  }
}

// rgb565 of eight pixels from bytes in 16-bit lanes: R's top 5 bits, G's top 6, B's
// top 5.
TAVO_INLINE __m128i pack565(__m128i r, __m128i g, __m128i b) {
  const __m128i hi = _mm_slli_epi16(_mm_and_si128(r, _mm_set1_epi16(0xF8)), 8);
  const __m128i mid = _mm_slli_epi16(_mm_and_si128(g, _mm_set1_epi16(0xFC)), 3);
  return _mm_or_si128(_mm_or_si128(hi, mid), _mm_srli_epi16(b, 3));
}

// The row functor of plan_x86.h for kind K: H rows of every plane in two slots.
template <class K>
struct Planes {
  static constexpr int kPlanes = K::kPlanes;
  const Frame &f;
  Strip<1> strip;
  alignas(32) uint16_t h[2][kPlanes][kStrip + 8];

  explicit Planes(const Frame &frame) : f(frame) {}
  TAVO_INLINE void plan(const Columns &c, int i0, int n) { strip.build(c, i0, n); }
  TAVO_INLINE void hrow(int slot, int y) {
    for (int p = 0; p < kPlanes; p++)
      common::x86::row_h(strip, f.planes[p] + y * f.s_src[p], h[slot][p]);
  }
  TAVO_INLINE void emit(int j, int top, int bot, int b) {
    uint8_t *out = f.out0 + j * f.out_stride;
    uint8_t *alpha = f.alpha0 ? f.alpha0 + j * f.alpha_stride : nullptr;
    const __m128i bv = _mm_set1_epi16(static_cast<int16_t>(b));
    const int n = strip.n;
    int k = 0;
    for (; k + 16 <= n; k += 16) block(top, bot, bv, k, out, alpha);
    if (k < n) block(top, bot, bv, n - 16, out, alpha);
  }
  // Outputs i0 + k .. i0 + k + 15.
  TAVO_INLINE void block(int top, int bot, __m128i bv, int k, uint8_t *out, uint8_t *alpha) {
    // The components of the 16 outputs as bytes, clamped.
    __m128i c[4];
#if TAVO_X86_LEVEL >= 3
    __m256i s[4];
    const __m256i b32 = _mm256_broadcastsi128_si256(bv);
    for (int p = 0; p < kPlanes; p++)
      s[p] = _mm256_srli_epi16(vsum(h[top][p] + k, h[bot][p] + k, b32), 6);
    if constexpr (K::kSrc == Src::kYuv) {
      const Rgb16x2 x = yuv_to_rgb16(s[0], s[1], s[2]);
      c[0] = pack_bytes(x.r), c[1] = pack_bytes(x.g), c[2] = pack_bytes(x.b);
    } else {
      c[0] = pack_bytes(s[0]), c[1] = pack_bytes(s[1]), c[2] = pack_bytes(s[2]);
    }
    c[3] = K::kAlpha == Alpha::kPlane ? pack_bytes(s[3]) : _mm_set1_epi8(static_cast<char>(0xFF));
#else
    __m128i s[4][2];
    for (int p = 0; p < kPlanes; p++)
      for (int q = 0; q < 2; q++)
        s[p][q] = _mm_srli_epi16(vsum(h[top][p] + k + 8 * q, h[bot][p] + k + 8 * q, bv), 6);
    if constexpr (K::kSrc == Src::kYuv) {
      const Rgb16 lo = yuv_to_rgb16(s[0][0], s[1][0], s[2][0]);
      const Rgb16 hi = yuv_to_rgb16(s[0][1], s[1][1], s[2][1]);
      c[0] = _mm_packus_epi16(lo.r, hi.r), c[1] = _mm_packus_epi16(lo.g, hi.g);
      c[2] = _mm_packus_epi16(lo.b, hi.b);
    } else {
      for (int p = 0; p < 3; p++) c[p] = _mm_packus_epi16(s[p][0], s[p][1]);
    }
    c[3] = K::kAlpha == Alpha::kPlane ? _mm_packus_epi16(s[3][0], s[3][1])
                                      : _mm_set1_epi8(static_cast<char>(0xFF));
#endif
    const __m128i a8 = c[3];
    const int i = strip.i0 + k;
    if constexpr (K::kDst == Dst::kWhole) {
      constexpr PixelOrder o = K::kOrder;
      const __m128i q[4] = {c[o.component[0]], c[o.component[1]], c[o.component[2]],
                            c[o.component[3]]};
      store_whole<o.bytes>(out + o.bytes * i, q);
    } else {
      // Clamped to bytes first: pack565 takes the components' top bits.
      const __m128i zero = _mm_setzero_si128();
      const __m128i r8 = c[0], g8 = c[1], b8 = c[2];
      store128(out + 2 * i, pack565(_mm_unpacklo_epi8(r8, zero), _mm_unpacklo_epi8(g8, zero),
                                    _mm_unpacklo_epi8(b8, zero)));
      store128(out + 2 * i + 16, pack565(_mm_unpackhi_epi8(r8, zero), _mm_unpackhi_epi8(g8, zero),
                                         _mm_unpackhi_epi8(b8, zero)));
      if constexpr (K::kAlpha != Alpha::kNone) store128(alpha + i, a8);
    }
  }
};

struct X86Rows {
  template <class K>
  static void picture(const Frame &f) {
    if (f.w < 16) return ref::picture_ref<K>(f);
    const Columns c(f.w, f.ax.shift, f.ax.tap, f.ax.step);
    Planes<K> fn(f);
    common::x86::picture(c, f.ay, f.h, fn);
  }
};

}  // namespace
}  // namespace tavo::csc::x86

TAVO_CSC_RSZ_DEFINE(x86, X86Rows)
