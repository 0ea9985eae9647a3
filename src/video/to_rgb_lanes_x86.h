// YUV frames to packed RGB on x86-64: the colour arithmetic on one vector of pixels,
// bit-exact with the reference's 32-bit fixed point in 16-bit lanes, and the loads
// and stores around it (to_rgb_x86.cc runs it along the rows).
//
// A channel is floor(X / 2^S) with X = L + C, L = cy (Y - Yo) + 2^(S-1) per pixel and
// C the chroma product (crv V8, cbu U8 or -cgu U8 - cgv V8) per chroma sample. Split
// each at 2^16, L = Lh 2^16 + Ll and C = Ch 2^16 + Cl with Ll, Cl in 0..2^16 - 1:
//   floor(X / 2^16) = Lh + Ch + [Ll + Cl >= 2^16]
// exactly, and floor(X / 2^S) is that shifted right by S - 16. pmulhw and pmullw give
// Ch and Cl of a 16-bit product as they are (the high half signed, floored; the low
// half its bits), and the carry is one signed compare: Ll + Cl >= 2^16 exactly when
// (Ll ^ 0x8000) > (Cl ^ 0x7FFF). So a channel costs a compare, an add and a subtract
// per pixel, Ch and Cl ^ 0x7FFF are computed once per chroma sample (once for two
// rows of 4:2:0 with nearest chroma), and Lh and Ll once per pixel for all three.
//
// cy does not fit 16 bits: it is split as A 2^16 + b with b signed (A = 1 for 8-bit
// destinations, 4 or 5 for 10-bit ones), so Ll = pmullw(yc, b) and, for 10-bit
// sources, Lh = A yc + pmulhw(yc, b) + 2. For 8-bit sources Ll ^ 0x8000 is the low
// half of L itself, and Lh, the rounded high half of cy yc, is one pmulhrsw (checked
// below for every sample). Full range from 8-bit sources has cy = 2^16: L has no low
// half beyond the 2^15, so the carry depends on Cl alone and each channel is Y plus a
// per-chroma term. crv and cbu of a 10-bit destination exceed 2^15: there pmulhw
// takes c - 2^16 and the high half gets V8 (or U8) back. The green term's two
// products go through pmaddwd in 32 bits, then a byte shuffle parts the halves.
//
// Pixels are processed as even and odd columns in separate vectors (the two halves
// of each 16-bit luma lane for 8-bit samples): both share the chroma lanes as they
// stand, so nothing is duplicated; the final byte pack interleaves them again.
#ifndef TAVO_SRC_VIDEO_TO_RGB_LANES_X86_H
#define TAVO_SRC_VIDEO_TO_RGB_LANES_X86_H

#include "csc/rows_x86.h"
#include "tavo/video.h"
#include "video/source.h"
#include "video/to_rgb_coeffs.h"

// A namespace of its own: the other x86 families of tavo::video::x86 may name their
// helpers alike.
namespace tavo::video::x86::rgb_lanes {

namespace cx = tavo::csc::x86;

// The operations beyond those of csc/rows_x86.h, in both widths.
struct W128 : cx::V128 {
  static TAVO_INLINE T mulhi16(T a, T b) { return _mm_mulhi_epi16(a, b); }
  static TAVO_INLINE T mulhiu16(T a, T b) { return _mm_mulhi_epu16(a, b); }
  static TAVO_INLINE T cmpgt16(T a, T b) { return _mm_cmpgt_epi16(a, b); }
  static TAVO_INLINE T max16(T a, T b) { return _mm_max_epi16(a, b); }
  static TAVO_INLINE T min16(T a, T b) { return _mm_min_epi16(a, b); }
  template <int N>
  static TAVO_INLINE T srl32(T a) {
    return _mm_srli_epi32(a, N);
  }
  static TAVO_INLINE T lo64(T a, T b) { return _mm_unpacklo_epi64(a, b); }
  static TAVO_INLINE T hi64(T a, T b) { return _mm_unpackhi_epi64(a, b); }
  static TAVO_INLINE T bcast(const int8_t *p) {
    return V128::load(reinterpret_cast<const uint8_t *>(p));
  }
  static TAVO_INLINE T load_u8_wide(const uint8_t *p) {
    return _mm_cvtepu8_epi16(_mm_loadl_epi64(reinterpret_cast<const T *>(p)));
  }
};

#if TAVO_X86_LEVEL >= 3
struct W256 : cx::V256 {
  static TAVO_INLINE T mulhi16(T a, T b) { return _mm256_mulhi_epi16(a, b); }
  static TAVO_INLINE T mulhiu16(T a, T b) { return _mm256_mulhi_epu16(a, b); }
  static TAVO_INLINE T cmpgt16(T a, T b) { return _mm256_cmpgt_epi16(a, b); }
  static TAVO_INLINE T max16(T a, T b) { return _mm256_max_epi16(a, b); }
  static TAVO_INLINE T min16(T a, T b) { return _mm256_min_epi16(a, b); }
  template <int N>
  static TAVO_INLINE T srl32(T a) {
    return _mm256_srli_epi32(a, N);
  }
  static TAVO_INLINE T lo64(T a, T b) { return _mm256_unpacklo_epi64(a, b); }
  static TAVO_INLINE T hi64(T a, T b) { return _mm256_unpackhi_epi64(a, b); }
  static TAVO_INLINE T bcast(const int8_t *p) {
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
  }
  static TAVO_INLINE T load_u8_wide(const uint8_t *p) {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
  }
  // The low half of p to 16-byte group lo of d, the high half to group hi.
  static TAVO_INLINE void store_halves(uint8_t *d, int lo, int hi, T p) {
    _mm_storeu_si128(reinterpret_cast<__m128i *>(d + 16 * lo), _mm256_castsi256_si128(p));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(d + 16 * hi), _mm256_extracti128_si256(p, 1));
  }
};
#endif

using video::Source;
using video::source;

// Bytes of one chroma element of a plane (a U, V pair for interleaved chroma).
constexpr int chroma_bytes(const Source &s) {
  return (s.bits == 8 ? 1 : 2) * (s.interleaved ? 2 : 1);
}

// Depth pairs: 8 to 8 bits, 10 to 8, 10 to 10 (the table's third index).
constexpr int depth(int src, int dst) {
  return source(src).bits == 8 ? 0 : dst == TAVO_VL_RGBA1010102 ? 2 : 1;
}

// The coefficients of every description split as the arithmetic above needs them.
constexpr bool splits(const Coeffs &c, int d) {
  const int a = d == 2 ? (c.cy + 32768) >> 16 : 1, b = c.cy - (a << 16);
  const int hi = d == 2 ? 65536 : 0;
  auto s16 = [](int v) { return v >= -32768 && v <= 32767; };
  return s16(b) && s16(c.crv - hi) && s16(c.cbu - hi) && s16(c.cgu) && s16(c.cgv);
}
constexpr bool all_split() {
  for (int m = 0; m < 3; m++)
    for (int r = 0; r < 2; r++)
      for (int d = 0; d < 3; d++)
        if (!splits(kCoeffs.c[m][r][d], d)) return false;
  return true;
}
static_assert(all_split(), "a coefficient does not split into 16-bit lanes");

// For 8-bit sources the rounded high half of cy yc is one pmulhrsw: floor((2 yc q +
// 2^14) / 2^15) with q = cy / 4 equals floor((cy yc + 2^15) / 2^16) for every luma
// sample of every description (cy is 2^16 or 76309, q exact or 0.25 short).
constexpr bool rounds_exactly() {
  for (int m = 0; m < 3; m++)
    for (int r = 0; r < 2; r++) {
      const Coeffs &c = kCoeffs.c[m][r][0];
      for (int yc = -c.y_off; yc <= 255 - c.y_off; yc++)
        if ((c.cy * yc + 32768) >> 16 != (2 * yc * (c.cy >> 2) + 16384) >> 15) return false;
    }
  return true;
}
static_assert(rounds_exactly(), "pmulhrsw does not give the rounded luma");

alignas(16) inline constexpr int8_t kSplit[16] = {0, 1, 4, 5, 8,  9,  12, 13,
                                                  2, 3, 6, 7, 10, 11, 14, 15};
alignas(16) inline constexpr int8_t kZip[16] = {0, 8,  1, 9,  2, 10, 3, 11,
                                                4, 12, 5, 13, 6, 14, 7, 15};

// A description's constants as vectors.
template <typename V>
struct K {
  using T = typename V::T;
  T yo, cyb, cya, cyq, crv, cbu, cg, c8;
  T x7fff, x8000, two, lo10, split, zip, lo8x8, hi8x8;
  // Out of line: one copy serves every kernel of the build.
  TAVO_NOINLINE K(const Coeffs &c, int d) {
    const int a = d == 2 ? (c.cy + 32768) >> 16 : 1, hi = d == 2 ? 65536 : 0;
    yo = V::set16(c.y_off);
    cyb = V::set16(c.cy - (a << 16));
    cya = V::set16(a);
    cyq = V::set16(c.cy >> 2);
    crv = V::set16(c.crv - hi);
    cbu = V::set16(c.cbu - hi);
    cg = V::set32(static_cast<int>((-c.cgu & 0xFFFF) | static_cast<unsigned>(-c.cgv) << 16));
    c8 = V::set16(8 * c.c_off);
    x7fff = V::set16(0x7FFF);
    x8000 = V::set16(0x8000);
    two = V::set16(2);
    lo10 = V::set16(1023);
    split = V::bcast(kSplit);
    zip = V::bcast(kZip);
    lo8x8 = V::set16(8);
    hi8x8 = V::set16(8 << 8);
  }
};

// The one width a build steps with: a narrower step would only add code, since row
// ends go through buffers anyway.
#if TAVO_X86_LEVEL >= 3
using W = W256;
#else
using W = W128;
#endif

// Where the pixels of a step sit in its vectors. kMem: in memory order, for whole
// vector stores. A 256-bit 4-byte store unpacks within halves, which leaves each
// 16-byte group of 4 pixels in a half of its own; rather than move pixels across
// halves, the store writes the halves one by one, and the pixels stay where a
// source's loads put them: kLanes8, as 8-bit samples load (pixels 0-15 in the low
// half), or kLanes10, as the in-half packs of two 16-bit loads leave them (pixels
// 0-7 and 16-23 in the low half).
enum Arrange { kMem, kLanes8, kLanes10 };

template <int Src, int Dst, typename V>
constexpr int kArrange = V::kBytes == 32 && (Dst <= TAVO_VL_ABGR8888 || Dst == TAVO_VL_RGBA1010102)
                             ? (source(Src).bits == 8 ? kLanes8 : kLanes10)
                             : kMem;

// kBytes pixels of a row of full-rate samples (luma, or I444 chroma) at p, as the
// samples of the even and of the odd columns in 16-bit lanes.
template <int Src, int A, typename V>
TAVO_INLINE void columns(const uint8_t *p, typename V::T &e, typename V::T &o) {
  using T = typename V::T;
  constexpr Source s = source(Src);
  if constexpr (s.bits == 8) {
    // The shift as a multiply: vector shifts share their ports with the shuffles.
    const T y = V::load(p);
    e = V::and_(y, V::set16(0xFF));
    o = V::mulhiu16(y, V::set16(256));
  } else {
    // Each 32-bit element holds an even and an odd sample: part them in 32 bits, and
    // one pack per parity puts them back in 16-bit lanes. w >> 6 of an even sample
    // is the high half of w 2^10, on the multiplier's ports.
    T a = V::load(p), b = V::load(p + V::kBytes);
    if constexpr (A == kMem) V::ordered(a, b);
    auto even = [](T x) {
      return s.high_bits ? V::mulhiu16(x, V::set32(1 << 10)) : V::and_(x, V::set32(0x3FF));
    };
    e = V::packus32(even(a), even(b));
    if constexpr (s.high_bits) {
      o = V::packus32(V::template srl32<22>(a), V::template srl32<22>(b));
    } else {
      // The odd sample's high bits are masked once, after the pack.
      o = V::and_(V::packus32(V::template srl32<16>(a), V::template srl32<16>(b)), V::set16(0x3FF));
    }
  }
}

// kBytes / 2 chroma samples of each plane from element i of the rows c[0] (U or the
// interleaved plane) and c[1] (V), in 16-bit lanes.
template <int Src, int A, typename V>
TAVO_INLINE void chroma(const K<V> &k, const uint8_t *const c[2], ptrdiff_t i, typename V::T &u,
                        typename V::T &v) {
  constexpr Source s = source(Src);
  using T = typename V::T;
  T first, second;
  if constexpr (s.interleaved && s.bits == 8) {
    const T uv = V::load(c[0] + 2 * i);
    first = V::and_(uv, V::set16(0xFF));
    second = V::template srl16<8>(uv);
  } else if constexpr (s.interleaved) {
    // P010: U, V pairs are the 16-bit columns of a full-rate row.
    columns<Src, A, V>(c[0] + 4 * i, first, second);
  } else if constexpr (s.bits == 8) {
    first = V::load_u8_wide(c[0] + i);
    second = V::load_u8_wide(c[1] + i);
  } else {
    first = V::and_(V::load(c[0] + 2 * i), k.lo10);
    second = V::and_(V::load(c[1] + 2 * i), k.lo10);
  }
  // Planes of 16-bit samples load in memory order; kLanes10 takes quarters 0, 2 | 1, 3.
  if constexpr (A == kLanes10 && !s.interleaved)
    first = V::in_order(first), second = V::in_order(second);
  u = s.v_first ? second : first;
  v = s.v_first ? first : second;
}

// The chroma side of the three channels: Ch and Cl ^ 0x7FFF of each product.
template <typename V>
struct Terms {
  typename V::T rh, rt, gh, gt, bh, bt;
};

// With kF (cy = 2^16 exactly) the luma's low half is the bare 2^15, which carries
// exactly when the product's low half has its top bit: that goes into Ch instead.
template <int D, bool kF, typename V>
TAVO_INLINE Terms<V> terms(const K<V> &k, typename V::T u8, typename V::T v8) {
  using T = typename V::T;
  Terms<V> t;
  t.rh = V::mulhi16(v8, k.crv);
  t.bh = V::mulhi16(u8, k.cbu);
  if constexpr (D == 2) {
    t.rh = V::add16(t.rh, v8);
    t.bh = V::add16(t.bh, u8);
  }
  const T rl = V::mullo16(v8, k.crv), bl = V::mullo16(u8, k.cbu);
  const T g0 = V::shuffle8(V::madd16(V::lo16(u8, v8), k.cg), k.split);
  const T g1 = V::shuffle8(V::madd16(V::hi16(u8, v8), k.cg), k.split);
  const T gl = V::lo64(g0, g1);
  t.gh = V::hi64(g0, g1);
  if constexpr (kF) {
    t.rh = V::sub16(t.rh, V::template sra16<15>(rl));
    t.gh = V::sub16(t.gh, V::template sra16<15>(gl));
    t.bh = V::sub16(t.bh, V::template sra16<15>(bl));
  } else {
    t.rt = V::xor_(rl, k.x7fff);
    t.gt = V::xor_(gl, k.x7fff);
    t.bt = V::xor_(bl, k.x7fff);
  }
  return t;
}

// The luma side: the high half of L and its low half biased by 0x8000.
template <int D, typename V>
TAVO_INLINE void luma(const K<V> &k, typename V::T y, typename V::T &yh, typename V::T &ls) {
  const typename V::T yc = V::sub16(y, k.yo), ll = V::mullo16(yc, k.cyb);
  if constexpr (D == 0) {
    // L's low half is Ll + 2^15, so its biased form (^ 0x8000) is Ll itself.
    yh = V::mulhrs16(V::add16(yc, yc), k.cyq);
    ls = ll;
  } else {
    const typename V::T lh = V::add16(V::mulhi16(yc, k.cyb), D == 2 ? V::mullo16(yc, k.cya) : yc);
    // + 2^17 adds 2 to the high half.
    yh = V::add16(lh, k.two);
    ls = V::xor_(ll, k.x8000);
  }
}

template <int D, typename V>
TAVO_INLINE typename V::T channel(typename V::T yh, typename V::T ls, typename V::T h,
                                  typename V::T t) {
  const typename V::T c = V::sub16(V::add16(yh, h), V::cmpgt16(ls, t));
  // c >> 2 as the high half of c 2^14, on the multiplier's ports rather than the
  // shuffles'.
  return D == 0 ? c : V::mulhi16(c, V::set16(1 << 14));
}

constexpr int byte_order(int dst) {
  switch (dst) {
    case TAVO_VL_RGBA8888: return 500;
    case TAVO_VL_BGRA8888: return 501;
    case TAVO_VL_ARGB8888: return 502;
    case TAVO_VL_ABGR8888: return 503;
    case TAVO_VL_RGB888: return 400;
    default: return 401;  // TAVO_VL_BGR888
  }
}

// kBytes pixels of RGBA1010102 from the even and odd columns' channels.
// The four vectors of a 4-byte store, each holding two 16-byte groups of 4 pixels.
template <int A, typename V>
TAVO_INLINE void store_groups(uint8_t *d, typename V::T p0, typename V::T p1, typename V::T p2,
                              typename V::T p3) {
  static_assert(A != kMem || V::kBytes == 16, "256-bit 4-byte stores write by halves");
  if constexpr (A == kMem) {
    V::store(d, p0);
    V::store(d + V::kBytes, p1);
    V::store(d + 2 * V::kBytes, p2);
    V::store(d + 3 * V::kBytes, p3);
  } else {
    constexpr bool k8 = A == kLanes8;
    V::store_halves(d, 0, k8 ? 4 : 2, p0);
    V::store_halves(d, 1, k8 ? 5 : 3, p1);
    V::store_halves(d, k8 ? 2 : 4, 6, p2);
    V::store_halves(d, k8 ? 3 : 5, 7, p3);
  }
}

template <int A, typename V>
TAVO_INLINE void store1010102(const K<V> &k, uint8_t *d, const typename V::T (&e)[3],
                              const typename V::T (&o)[3]) {
  using T = typename V::T;
  const T z = V::zero(), alpha = V::set16(0xC000);
  auto words = [&](const T(&c)[3], T &lo, T &hi) {
    const T r = V::min16(V::max16(c[0], z), k.lo10), g = V::min16(V::max16(c[1], z), k.lo10),
            b = V::min16(V::max16(c[2], z), k.lo10);
    lo = V::or_(r, V::template sll16<10>(g));
    hi = V::or_(V::or_(V::template srl16<6>(g), V::template sll16<4>(b)), alpha);
  };
  T lo_e, hi_e, lo_o, hi_o;
  words(e, lo_e, hi_e);
  words(o, lo_o, hi_o);
  const T l0 = V::lo16(lo_e, lo_o), l1 = V::hi16(lo_e, lo_o), h0 = V::lo16(hi_e, hi_o),
          h1 = V::hi16(hi_e, hi_o);
  store_groups<A, V>(d, V::lo16(l0, h0), V::hi16(l0, h0), V::lo16(l1, h1), V::hi16(l1, h1));
}

// kBytes 4-byte pixels in the byte order of CS from the R, G, B vectors, arranged
// as A says.
template <int CS, int A, typename V>
TAVO_INLINE void store4(uint8_t *d, typename V::T r, typename V::T g, typename V::T b) {
  constexpr csc::PixelOrder o = csc::pixel_order(CS);
  const typename V::T c[4] = {r, g, b, V::set8(255)};
  const typename V::T c0 = c[o.component[0]], c1 = c[o.component[1]], c2 = c[o.component[2]],
                      c3 = c[o.component[3]];
  const typename V::T lo01 = V::lo8(c0, c1), hi01 = V::hi8(c0, c1), lo23 = V::lo8(c2, c3),
                      hi23 = V::hi8(c2, c3);
  store_groups<A, V>(d, V::lo16(lo01, lo23), V::hi16(lo01, lo23), V::lo16(hi01, hi23),
                     V::hi16(hi01, hi23));
}

template <int Src, int Dst, typename V>
TAVO_INLINE void put(const K<V> &k, uint8_t *d, const typename V::T (&e)[3],
                     const typename V::T (&o)[3]) {
  constexpr int A = kArrange<Src, Dst, V>;
  if constexpr (Dst == TAVO_VL_RGBA1010102) {
    store1010102<A>(k, d, e, o);
  } else {
    auto bytes = [&](int c) { return V::shuffle8(V::packus16(e[c], o[c]), k.zip); };
    const typename V::T r = bytes(0), g = bytes(1), b = bytes(2);
    if constexpr (Dst == TAVO_VL_RGB565)
      cx::store565(V{}, d, r, g, b);
    else if constexpr (Dst == TAVO_VL_RGB888 || Dst == TAVO_VL_BGR888)
      cx::store_whole<byte_order(Dst)>(V{}, d, r, g, b, V::set8(255));
    else
      store4<byte_order(Dst), A, V>(d, r, g, b);
  }
}

}  // namespace tavo::video::x86::rgb_lanes

#endif  // TAVO_SRC_VIDEO_TO_RGB_LANES_X86_H
