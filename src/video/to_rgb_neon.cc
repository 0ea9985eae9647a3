// YUV frames to packed RGB with NEON, bit-exact with the references.
//
// The arithmetic of tavo/video.h, (cy (Y - Yo) + c V8 + 2^(S-1)) >> S, in 32-bit lanes
// split so that each part costs one instruction:
//  - cy is 65536 k + c with c a signed 16-bit number (k is 1 except for 10-bit
//    destinations, 4 or 5), so the luma term of four pixels is a widening shift and a
//    multiply-accumulate, (k y' << 16) + c y', shared by the three channels;
//  - the chroma terms, one widening multiply per channel (two for green), are computed
//    once per chroma sample and serve its two pixels of a row and, in 4:2:0 with
//    nearest chroma, both rows of a pair;
//  - one narrowing add takes the high half of luma + chroma: exactly the >> 16 of the
//    sum (the rounding add for S = 16). 10-bit sources put 2^17 into the luma term and
//    leave two more bits below the result, dropped by the saturating narrow that
//    clamps (>> 2 to bytes), or kept below the field when the saturating shift left
//    places it in the top bits of a 16-bit lane (RGB565, RGBA1010102).
// Luma is de-interleaved into even and odd pixels (LD2), so that both use the chroma
// vector as it is loaded; the even and odd results are interleaved again by the zip
// before the byte store or by the 16-bit element store (ST2, ST4) itself.
//
// Every kernel runs one row loop per source kind and store kind, the colour
// description and the channel order (red or blue first, the planes or the interleaved
// samples swapped) at run time.
#include "video/to_rgb_neon.h"

#include <arm_neon.h>
#include <string.h>

#include "video/matrix.h"

namespace tavo::video::neon {

namespace {

// ---- The colour description in the lanes of one vector ------------------------
// The coefficients are those of the reference (tavo/video.h gives their derivation).
struct Derived {
  int cy, crv, cgu, cgv, cbu;
};
constexpr int round_pos(double x) { return static_cast<int>(x + 0.5); }
constexpr Derived derive(const Matrix &m, bool full, int in_bits, int out_bits) {
  const double kr = m.kr / 10000.0, kb = m.kb / 10000.0, kg = 1 - kr - kb;
  const int scale = 1 << (in_bits - 8);
  const double out_max = (1 << out_bits) - 1, in_max = (1 << in_bits) - 1;
  const double ys = out_max / (full ? in_max : 219.0 * scale);
  const double cs = out_max / (full ? in_max : 224.0 * scale);
  const double one = static_cast<double>(1 << (in_bits == 8 ? 16 : 18)), c8 = one / 8;
  return {round_pos(ys * one), round_pos(cs * 2 * (1 - kr) * c8),
          round_pos(cs * 2 * (1 - kb) * kb / kg * c8), round_pos(cs * 2 * (1 - kr) * kr / kg * c8),
          round_pos(cs * 2 * (1 - kb) * c8)};
}
// Per matrix, range (limited, full) and depth pair (8 to 8, 10 to 8, 10 to 10).
struct DerivedTable {
  Derived d[3][2][3];
};
constexpr DerivedTable make_table() {
  DerivedTable t{};
  for (int mi = 0; mi < 3; mi++)
    for (int r = 0; r < 2; r++) {
      t.d[mi][r][0] = derive(kMatrices[mi], r == 1, 8, 8);
      t.d[mi][r][1] = derive(kMatrices[mi], r == 1, 10, 8);
      t.d[mi][r][2] = derive(kMatrices[mi], r == 1, 10, 10);
    }
  return t;
}
constexpr DerivedTable kDerived = make_table();

// The channels are X, G and Z in the order of the store (X is red or blue). Z comes
// from the chroma stream p, X from the stream q, green from both; (p, q) is (U, V)
// when X is red and (V, U) when it is blue.
enum Lane { kC, kX, kZ, kGp, kGq };
struct Params {
  int16_t lane[8];  // c (the luma coefficient below 65536 k), then the chroma ones
  int16_t yo;       // luma offset Yo
  int16_t y1_add;   // 10-bit sources: added to k Y for the term shifted up: 2^17 of rounding
  int16_t k;
  bool swap;  // interleaved chroma: the second sample of a pair is stream p
};

Params make_params(const tavo_vcolor &c, int in_bits, int out_bits, bool x_is_b, bool swap) {
  const Derived d = kDerived.d[c.matrix][c.range == TAVO_RANGE_FULL][in_bits == 8    ? 0
                                                                     : out_bits == 8 ? 1
                                                                                     : 2];
  Params p{};
  p.k = static_cast<int16_t>((d.cy + 32768) >> 16);
  p.yo = static_cast<int16_t>(c.range == TAVO_RANGE_FULL ? 0 : 16 << (in_bits - 8));
  p.y1_add = static_cast<int16_t>(2 - p.k * p.yo);
  // A 10-bit destination's red and blue coefficients exceed 16 bits: their term is
  // (v << 16) + (coefficient - 65536) v.
  const int wide = out_bits == 10 ? 65536 : 0;
  const int lanes[5] = {d.cy - 65536 * p.k, (x_is_b ? d.cbu : d.crv) - wide,
                        (x_is_b ? d.crv : d.cbu) - wide, -(x_is_b ? d.cgv : d.cgu),
                        -(x_is_b ? d.cgu : d.cgv)};
  for (int i = 0; i < 5; i++) p.lane[i] = static_cast<int16_t>(lanes[i]);
  p.swap = swap;
  return p;
}

// ---- Sources ------------------------------------------------------------------
enum class Chroma { kNone, kPlanar, kSemi };
struct Kind {
  int bits;
  bool sub_w, sub_h, high;
  Chroma chroma;
};
constexpr Kind kind(int layout) {
  switch (layout) {
    case TAVO_VL_I420: return {8, true, true, false, Chroma::kPlanar};
    case TAVO_VL_I422: return {8, true, false, false, Chroma::kPlanar};
    case TAVO_VL_I444: return {8, false, false, false, Chroma::kPlanar};
    case TAVO_VL_I400: return {8, false, false, false, Chroma::kNone};
    case TAVO_VL_NV12:
    case TAVO_VL_NV21: return {8, true, true, false, Chroma::kSemi};
    case TAVO_VL_I010: return {10, true, true, false, Chroma::kPlanar};
    default: return {10, true, true, true, Chroma::kSemi};  // TAVO_VL_P010
  }
}

constexpr int sample_bytes(int layout) { return kind(layout).bits == 8 ? 1 : 2; }

// Store kinds: four bytes with alpha last or first, three bytes, RGB565, RGBA1010102.
enum class Store { kXgza, kAxgz, kXgz, k565, k1010102 };
constexpr int out_bytes(Store s) { return s == Store::kXgz ? 3 : s == Store::k565 ? 2 : 4; }

// 32-bit terms of 8 lanes.
struct Terms {
  int32x4_t lo, hi;
};
// The chroma terms of 8 lanes for channels X, G and Z.
struct Chroma3 {
  Terms x, g, z;
};
// Channel values before the clamp of 8 lanes: the result itself (8-bit sources) or
// four times it plus two bits (10-bit sources).
struct T3 {
  int16x8_t x, g, z;
};

// The bytes of 8 interleaved pairs, first samples then second ones, and swapped.
constexpr uint8_t kPick[2][16] = {{0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15},
                                  {1, 3, 5, 7, 9, 11, 13, 15, 0, 2, 4, 6, 8, 10, 12, 14}};

// Per-call constants, kept in registers by the loops.
template <int InBits, int OutBits>
struct Consts {
  int16x8_t c;
  uint8x8_t yo8;
  int16x8_t yo, y1_add, k;
  uint8x16_t pick;  // interleaved 8-bit chroma: the bytes of p, then those of q
  uint16x8_t swap16;
  explicit Consts(const Params &p)
      : c(vld1q_s16(p.lane)),
        yo8(vdup_n_u8(static_cast<uint8_t>(p.yo))),
        yo(vdupq_n_s16(p.yo)),
        y1_add(vdupq_n_s16(p.y1_add)),
        k(vdupq_n_s16(p.k)),
        pick(vld1q_u8(kPick[p.swap])),
        swap16(vdupq_n_u16(p.swap ? 0xFFFF : 0)) {}
};

// (hi << 16) + c lo: a luma term, or a chroma term whose coefficient is 65536 + c.
template <int kLane>
TAVO_INLINE Terms shifted_mla(int16x8_t hi, int16x8_t lo, int16x8_t c) {
  return {vmlal_laneq_s16(vshll_n_s16(vget_low_s16(hi), 16), vget_low_s16(lo), c, kLane),
          vmlal_high_laneq_s16(vshll_high_n_s16(hi, 16), lo, c, kLane)};
}
template <int kLane>
TAVO_INLINE Terms mul(int16x8_t v, int16x8_t c) {
  return {vmull_laneq_s16(vget_low_s16(v), c, kLane), vmull_high_laneq_s16(v, c, kLane)};
}

// Chroma terms from the chroma values p8 and q8 (eight times the sample less its
// centre, or the interpolated sum less eight times the centre).
template <int OutBits>
TAVO_INLINE Chroma3 chroma_terms(int16x8_t p8, int16x8_t q8, int16x8_t c) {
  Chroma3 t;
  if constexpr (OutBits == 10) {
    t.x = shifted_mla<kX>(q8, q8, c);
    t.z = shifted_mla<kZ>(p8, p8, c);
  } else {
    t.x = mul<kX>(q8, c);
    t.z = mul<kZ>(p8, c);
  }
  t.g = {vmlal_laneq_s16(vmull_laneq_s16(vget_low_s16(p8), c, kGp), vget_low_s16(q8), c, kGq),
         vmlal_high_laneq_s16(vmull_high_laneq_s16(p8, c, kGp), q8, c, kGq)};
  return t;
}

// Luma terms of 8 pixels from their samples: 8-bit bytes, or 10-bit values.
template <int InBits, int OutBits>
TAVO_INLINE Terms luma_terms8(uint8x8_t y, const Consts<InBits, OutBits> &k) {
  const int16x8_t v = vreinterpretq_s16_u16(vsubl_u8(y, k.yo8));
  return shifted_mla<kC>(v, v, k.c);
}
template <int InBits, int OutBits>
TAVO_INLINE Terms luma_terms10(uint16x8_t y, const Consts<InBits, OutBits> &k) {
  const int16x8_t s = vreinterpretq_s16_u16(y);
  const int16x8_t hi = OutBits == 8 ? vaddq_s16(s, k.y1_add) : vmlaq_s16(k.y1_add, s, k.k);
  return shifted_mla<kC>(hi, vsubq_s16(s, k.yo), k.c);
}

template <int InBits>
TAVO_INLINE int16x8_t combine(const Terms &a, const Terms &b) {
  if constexpr (InBits == 8)
    return vraddhn_high_s32(vraddhn_s32(a.lo, b.lo), a.hi, b.hi);
  else
    return vaddhn_high_s32(vaddhn_s32(a.lo, b.lo), a.hi, b.hi);
}
template <int InBits>
TAVO_INLINE T3 channels(const Terms &a, const Chroma3 &c) {
  return {combine<InBits>(a, c.x), combine<InBits>(a, c.g), combine<InBits>(a, c.z)};
}
template <int InBits>
TAVO_INLINE T3 gray(const Terms &a) {
  const int16x8_t v = InBits == 8 ? vrshrn_high_n_s32(vrshrn_n_s32(a.lo, 16), a.hi, 16)
                                  : vshrn_high_n_s32(vshrn_n_s32(a.lo, 16), a.hi, 16);
  return {v, v, v};
}

// ---- Luma and chroma loads ----------------------------------------------------
// 16 pixels of a luma row as the terms of the even and the odd ones.
template <int L, int OutBits>
TAVO_INLINE void load_luma(const uint8_t *p, const Consts<kind(L).bits, OutBits> &k, Terms &e,
                           Terms &o) {
  constexpr Kind s = kind(L);
  if constexpr (s.bits == 8) {
    const uint8x8x2_t y = vld2_u8(p);
    e = luma_terms8(y.val[0], k);
    o = luma_terms8(y.val[1], k);
  } else {
    const uint16x8x2_t y = vld2q_u16(reinterpret_cast<const uint16_t *>(p));
    auto value = [](uint16x8_t v) {
      return kind(L).high ? vshrq_n_u16(v, 6) : vandq_u16(v, vdupq_n_u16(1023));
    };
    e = luma_terms10(value(y.val[0]), k);
    o = luma_terms10(value(y.val[1]), k);
  }
}

// Chroma values of a sample vector: 8 (c - C0).
TAVO_INLINE int16x8_t centred(uint8x8_t c) {
  return vsubq_s16(vreinterpretq_s16_u16(vshll_n_u8(c, 3)), vdupq_n_s16(1024));
}
TAVO_INLINE int16x8_t centred(uint16x8_t c) {
  return vsubq_s16(vreinterpretq_s16_u16(vshlq_n_u16(c, 3)), vdupq_n_s16(4096));
}

// The 8 chroma samples from sample i on of streams p and q (pp and qp point at sample
// i; interleaved rows at pair i, in pp), as bytes (8-bit) or 10-bit values.
template <int L, int OutBits>
TAVO_INLINE void load_chroma8(const uint8_t *pp, const uint8_t *qp,
                              const Consts<kind(L).bits, OutBits> &k, uint8x8_t &p, uint8x8_t &q) {
  if constexpr (kind(L).chroma == Chroma::kSemi) {
    const uint8x16_t v = vqtbl1q_u8(vld1q_u8(pp), k.pick);
    p = vget_low_u8(v);
    q = vget_high_u8(v);
  } else {
    p = vld1_u8(pp);
    q = vld1_u8(qp);
  }
}
template <int L, int OutBits>
TAVO_INLINE void load_chroma10(const uint8_t *pp, const uint8_t *qp,
                               const Consts<kind(L).bits, OutBits> &k, uint16x8_t &p,
                               uint16x8_t &q) {
  if constexpr (kind(L).chroma == Chroma::kSemi) {
    const uint16x8x2_t v = vld2q_u16(reinterpret_cast<const uint16_t *>(pp));
    const uint16x8_t a = vshrq_n_u16(v.val[0], 6), b = vshrq_n_u16(v.val[1], 6);
    p = vbslq_u16(k.swap16, b, a);
    q = vbslq_u16(k.swap16, a, b);
  } else {
    const uint16x8_t m = vdupq_n_u16(1023);
    p = vandq_u16(vld1q_u16(reinterpret_cast<const uint16_t *>(pp)), m);
    q = vandq_u16(vld1q_u16(reinterpret_cast<const uint16_t *>(qp)), m);
  }
}
// Nearest chroma: the centred values of 8 samples.
template <int L, int OutBits>
TAVO_INLINE void nearest(const uint8_t *pp, const uint8_t *qp,
                         const Consts<kind(L).bits, OutBits> &k, int16x8_t &p8, int16x8_t &q8) {
  if constexpr (kind(L).bits == 8) {
    uint8x8_t p, q;
    load_chroma8<L>(pp, qp, k, p, q);
    p8 = centred(p), q8 = centred(q);
  } else {
    uint16x8_t p, q;
    load_chroma10<L>(pp, qp, k, p, q);
    p8 = centred(p), q8 = centred(q);
  }
}
// Linear chroma, vertically: 3 near + far for the 8 samples of streams p and q from
// the near rows' pointers np, nq and the far rows' fp, fq.
template <int L, int OutBits>
TAVO_INLINE void vmix(const uint8_t *np, const uint8_t *nq, const uint8_t *fp, const uint8_t *fq,
                      const Consts<kind(L).bits, OutBits> &k, uint16x8_t &mp, uint16x8_t &mq) {
  if constexpr (kind(L).bits == 8) {
    uint8x8_t pn, qn, pf, qf;
    load_chroma8<L>(np, nq, k, pn, qn);
    load_chroma8<L>(fp, fq, k, pf, qf);
    const uint8x8_t three = vdup_n_u8(3);
    mp = vmlal_u8(vmovl_u8(pf), pn, three);
    mq = vmlal_u8(vmovl_u8(qf), qn, three);
  } else {
    uint16x8_t pn, qn, pf, qf;
    load_chroma10<L>(np, nq, k, pn, qn);
    load_chroma10<L>(fp, fq, k, pf, qf);
    mp = vmlaq_n_u16(pf, pn, 3);
    mq = vmlaq_n_u16(qf, qn, 3);
  }
}

// Linear chroma, horizontally, of one stream from its vertical mixes at samples i (m0)
// and i + 1 (m1): the even pixel weights sample i by 2, the odd one i and i + 1 by 1.
TAVO_INLINE void hmix(uint16x8_t m0, uint16x8_t m1, int16x8_t c8, int16x8_t &e, int16x8_t &o) {
  e = vsubq_s16(vreinterpretq_s16_u16(vshlq_n_u16(m0, 1)), c8);
  o = vsubq_s16(vreinterpretq_s16_u16(vaddq_u16(m0, m1)), c8);
}

// ---- Stores -------------------------------------------------------------------
// Bytes of 16 pixels from their even and odd values: saturating narrows and a zip, or
// each value saturated into the top byte of a 16-bit lane (8-bit sources shift by 8,
// 10-bit ones by 6, dropping their two extra bits) and the even byte inserted below
// the odd one. Each compiler makes three instructions of one form and more of the
// other (GCC copies registers around the shift-insert, which overwrites its input;
// clang splits the zip into half-register zips), so each gets the form it compiles
// well.
template <int InBits>
TAVO_INLINE uint8x16_t bytes16(int16x8_t e, int16x8_t o) {
#if defined(__clang__)
  constexpr int kUp = InBits == 8 ? 8 : 6;
  return vreinterpretq_u8_u16(vsriq_n_u16(vqshluq_n_s16(o, kUp), vqshluq_n_s16(e, kUp), 8));
#else
  const uint8x8_t a = InBits == 8 ? vqmovun_s16(e) : vqshrun_n_s16(e, 2);
  const uint8x8_t b = InBits == 8 ? vqmovun_s16(o) : vqshrun_n_s16(o, 2);
  const uint8x8_t z = vdup_n_u8(0);  // a narrow clears the upper half: no instruction
  return vzip1q_u8(vcombine_u8(a, z), vcombine_u8(b, z));
#endif
}
// RGB565 of 8 pixels: each value saturated into the top bits of a 16-bit lane (above
// the field's range it becomes 0xFFFF), then the fields inserted from the top.
template <int InBits>
TAVO_INLINE uint16x8_t pack565(const T3 &t) {
  constexpr int kUp = InBits == 8 ? 8 : 6;
  const uint16x8_t x = vqshluq_n_s16(t.x, kUp), g = vqshluq_n_s16(t.g, kUp),
                   z = vqshluq_n_s16(t.z, kUp);
  return vsriq_n_u16(vsriq_n_u16(x, g, 5), z, 11);
}
// RGBA1010102 of 8 pixels as the low and high halves of the words: each value in the
// top 10 bits of a 16-bit lane (saturated above 1023), X | G << 10 and G >> 6 | Z << 4
// | 3 << 14.
TAVO_INLINE void pack1010102(const T3 &t, uint16x8_t &lo, uint16x8_t &hi) {
  const uint16x8_t x = vqshluq_n_s16(t.x, 4), g = vqshluq_n_s16(t.g, 4), z = vqshluq_n_s16(t.z, 4);
  lo = vsriq_n_u16(vshlq_n_u16(g, 4), x, 6);
  hi = vorrq_u16(vsriq_n_u16(vshrq_n_u16(z, 2), g, 12), vdupq_n_u16(0xC000));
}

template <Store St, int InBits>
TAVO_INLINE void store16(uint8_t *d, const T3 &e, const T3 &o) {
  if constexpr (St == Store::k565) {
    vst2q_u16(reinterpret_cast<uint16_t *>(d),
              (uint16x8x2_t{{pack565<InBits>(e), pack565<InBits>(o)}}));
  } else if constexpr (St == Store::k1010102) {
    uint16x8x4_t v;
    pack1010102(e, v.val[0], v.val[1]);
    pack1010102(o, v.val[2], v.val[3]);
    vst4q_u16(reinterpret_cast<uint16_t *>(d), v);
  } else {
    if constexpr (St == Store::kXgz) {
      uint8x16x3_t v;
      v.val[0] = bytes16<InBits>(e.x, o.x);
      v.val[1] = bytes16<InBits>(e.g, o.g);
      v.val[2] = bytes16<InBits>(e.z, o.z);
      vst3q_u8(d, v);
    } else {
      constexpr int kA = St == Store::kAxgz ? 0 : 3, kX = St == Store::kAxgz ? 1 : 0;
      uint8x16x4_t v;
      v.val[kA] = vdupq_n_u8(255);
      v.val[kX] = bytes16<InBits>(e.x, o.x);
      v.val[kX + 1] = bytes16<InBits>(e.g, o.g);
      v.val[kX + 2] = bytes16<InBits>(e.z, o.z);
      vst4q_u8(d, v);
    }
  }
}

// ---- Row loops: 'steps' steps of 16 pixels from the given pointers ------------
constexpr int out_bits(Store s) { return s == Store::k1010102 ? 10 : 8; }
// Bytes per step of a luma row and of a chroma row (4:4:4: 16 samples, else 8
// samples or 8 interleaved pairs).
template <int L>
constexpr int kLumaStep = 16 * (sample_bytes(L));
template <int L>
constexpr int kChromaStep = (kind(L).sub_w ? 8 : 16) * (sample_bytes(L)) *
                            (kind(L).chroma == Chroma::kSemi ? 2 : 1);

// Two rows of 4:2:0 sharing their nearest chroma.
template <int L, Store St>
TAVO_NOINLINE void run2(const uint8_t *y0, const uint8_t *y1, const uint8_t *cp, const uint8_t *cq,
                        uint8_t *o0, uint8_t *o1, int steps, const Params &prm) {
  constexpr int kIn = kind(L).bits, kOut = out_bits(St), kOb = 16 * out_bytes(St);
  const Consts<kIn, kOut> k(prm);
  // The end pointer, not a count: the loop keeps the post-incremented addresses.
  for (const uint8_t *const end = y0 + steps * kLumaStep<L>; y0 != end;) {
    int16x8_t p8, q8;
    nearest<L>(cp, cq, k, p8, q8);
    const Chroma3 c = chroma_terms<kOut>(p8, q8, k.c);
    Terms e, o;
    load_luma<L>(y0, k, e, o);
    store16<St, kIn>(o0, channels<kIn>(e, c), channels<kIn>(o, c));
    load_luma<L>(y1, k, e, o);
    store16<St, kIn>(o1, channels<kIn>(e, c), channels<kIn>(o, c));
    y0 += kLumaStep<L>, y1 += kLumaStep<L>, o0 += kOb, o1 += kOb;
    cp += kChromaStep<L>, cq += kChromaStep<L>;
  }
}

// One row: nearest chroma of 4:2:2 (both pixels of a pair take the sample), linear
// chroma of 4:2:0 and 4:2:2 (from the near and far chroma rows), 4:4:4, gray.
enum class Mode { kNearest, kLinear, k444, kGray };
template <int L, Store St, Mode M>
TAVO_NOINLINE void run1(const uint8_t *y, const uint8_t *np, const uint8_t *nq, const uint8_t *fp,
                        const uint8_t *fq, uint8_t *out, int steps, const Params &prm) {
  constexpr int kIn = kind(L).bits, kOut = out_bits(St), kOb = 16 * out_bytes(St);
  constexpr int kCs = kChromaStep<L>,
                kNext = sample_bytes(L) * (kind(L).chroma == Chroma::kSemi ? 2 : 1);
  const Consts<kIn, kOut> k(prm);
  const int16x8_t c8 = vdupq_n_s16(static_cast<int16_t>(8 << (kIn - 1)));
  for (const uint8_t *const end = y + steps * kLumaStep<L>; y != end;) {
    Terms e, o;
    load_luma<L>(y, k, e, o);
    if constexpr (M == Mode::kGray) {
      store16<St, kIn>(out, gray<kIn>(e), gray<kIn>(o));
    } else if constexpr (M == Mode::kNearest) {
      int16x8_t p8, q8;
      nearest<L>(np, nq, k, p8, q8);
      const Chroma3 c = chroma_terms<kOut>(p8, q8, k.c);
      store16<St, kIn>(out, channels<kIn>(e, c), channels<kIn>(o, c));
    } else if constexpr (M == Mode::k444) {
      const uint8x8x2_t p = vld2_u8(np), q = vld2_u8(nq);
      const Chroma3 ce = chroma_terms<kOut>(centred(p.val[0]), centred(q.val[0]), k.c);
      const Chroma3 co = chroma_terms<kOut>(centred(p.val[1]), centred(q.val[1]), k.c);
      store16<St, kIn>(out, channels<kIn>(e, ce), channels<kIn>(o, co));
    } else {
      uint16x8_t mp0, mq0, mp1, mq1;
      vmix<L>(np, nq, fp, fq, k, mp0, mq0);
      vmix<L>(np + kNext, nq + kNext, fp + kNext, fq + kNext, k, mp1, mq1);
      int16x8_t pe, po, qe, qo;
      hmix(mp0, mp1, c8, pe, po);
      hmix(mq0, mq1, c8, qe, qo);
      const Chroma3 ce = chroma_terms<kOut>(pe, qe, k.c), co = chroma_terms<kOut>(po, qo, k.c);
      store16<St, kIn>(out, channels<kIn>(e, ce), channels<kIn>(o, co));
      fp += kCs, fq += kCs;
    }
    y += kLumaStep<L>, out += kOb;
    if constexpr (M != Mode::kGray) np += kCs, nq += kCs;
  }
}

// ---- Rows and frames: generic code over the loops of a kernel ------------------
using Run2 = void (*)(const uint8_t *, const uint8_t *, const uint8_t *, const uint8_t *, uint8_t *,
                      uint8_t *, int, const Params &);
using Run1 = void (*)(const uint8_t *, const uint8_t *, const uint8_t *, const uint8_t *,
                      const uint8_t *, uint8_t *, int, const Params &);
// The row loops of a kernel and the geometry of its source and destination.
struct Loops {
  Kind kind;
  int out_bits, out_bytes;
  Run2 pair;     // 4:2:0 with nearest chroma
  Run1 nearest;  // 4:2:2 with nearest chroma, 4:4:4, gray
  Run1 linear;   // 4:2:0 and 4:2:2 with linear chroma
};
template <int L, Store St>
constexpr Loops make_loops() {
  constexpr Kind s = kind(L);
  Loops l{s, out_bits(St), out_bytes(St), nullptr, nullptr, nullptr};
  if constexpr (s.sub_h) l.pair = run2<L, St>;
  if constexpr (s.chroma == Chroma::kNone)
    l.nearest = run1<L, St, Mode::kGray>;
  else if constexpr (!s.sub_w)
    l.nearest = run1<L, St, Mode::k444>;
  else if constexpr (!s.sub_h)
    l.nearest = run1<L, St, Mode::kNearest>;
  if constexpr (s.sub_w) l.linear = run1<L, St, Mode::kLinear>;
  return l;
}
template <int L, Store St>
constexpr Loops kLoops = make_loops<L, St>();

// Where pixel x's samples are: bytes per luma sample, per chroma sample (a pair for
// interleaved chroma) and per output pixel.
struct Bytes {
  int y, c, out;
  bool sub_w;
  int chroma(int x) const { return sub_w ? x >> 1 : x; }
  ptrdiff_t c_at(int x) const { return static_cast<ptrdiff_t>(chroma(x)) * c; }
};
Bytes bytes(const Loops &k) {
  const int y = k.kind.bits == 8 ? 1 : 2;
  return {y, k.kind.chroma == Chroma::kSemi ? 2 * y : y, k.out_bytes, k.kind.sub_w};
}

// Copies n samples of 'size' bytes (1, 2 or 4) from a row that has 'left' of them to
// buf, the last sample repeated past the row's end (so that interpolation there takes
// it alone, as the reference does).
template <typename T>
void repeat_last(uint8_t *buf, int left, int n) {
  const T last = load<T>(buf + (left - 1) * sizeof(T));
  for (int j = left; j < n; j++) store<T>(buf + j * sizeof(T), last);
}
void tail_samples(uint8_t *buf, const uint8_t *row, int left, int n, int size) {
  if (left > n) left = n;
  memcpy(buf, row, static_cast<size_t>(left * size));
  if (size == 1)
    repeat_last<uint8_t>(buf, left, n);
  else if (size == 2)
    repeat_last<uint16_t>(buf, left, n);
  else
    repeat_last<uint32_t>(buf, left, n);
}

// Whole rows: the loop over full steps, then the rest either as one more step that ends
// at the row's end (overlapping the one before; where chroma stays paired with its
// pixels and no sample beyond the row is read) or through a buffer of one step.
void rows2(const Loops &k, const uint8_t *y0, const uint8_t *y1, const uint8_t *cp,
           const uint8_t *cq, uint8_t *o0, uint8_t *o1, int w, int cw, const Params &prm) {
  const Bytes b = bytes(k);
  const int n = w >> 4, x = n << 4;
  if (n) k.pair(y0, y1, cp, cq, o0, o1, n, prm);
  if (x == w) return;
  if (w >= 16 && !(w & 1)) {
    const int s = w - 16;
    k.pair(y0 + s * b.y, y1 + s * b.y, cp + b.c_at(s), cq + b.c_at(s), o0 + s * b.out,
           o1 + s * b.out, 1, prm);
    return;
  }
  const int r = w - x, left = cw - b.chroma(x);
  alignas(16) uint8_t yb[2][32] = {}, cb[2][32] = {}, ob[2][64];
  memcpy(yb[0], y0 + x * b.y, static_cast<size_t>(r * b.y));
  memcpy(yb[1], y1 + x * b.y, static_cast<size_t>(r * b.y));
  tail_samples(cb[0], cp + b.c_at(x), left, 8, b.c);
  if (k.kind.chroma == Chroma::kPlanar) tail_samples(cb[1], cq + b.c_at(x), left, 8, b.c);
  k.pair(yb[0], yb[1], cb[0], cb[1], ob[0], ob[1], 1, prm);
  memcpy(o0 + x * b.out, ob[0], static_cast<size_t>(r * b.out));
  memcpy(o1 + x * b.out, ob[1], static_cast<size_t>(r * b.out));
}

void rows1(const Loops &k, bool linear, const uint8_t *y, const uint8_t *np, const uint8_t *nq,
           const uint8_t *fp, const uint8_t *fq, uint8_t *out, int w, int cw, const Params &prm) {
  const Bytes b = bytes(k);
  const Run1 run = linear ? k.linear : k.nearest;
  // Interpolation reads sample i + 8 beside the step's samples i .. i + 7.
  int n = w >> 4;
  if (linear && 8 * n > cw - 1) n = (cw - 1) / 8;
  const int x = n << 4;
  if (n) run(y, np, nq, fp, fq, out, n, prm);
  if (x == w) return;
  if (!linear && w >= 16 && !(b.sub_w && (w & 1))) {
    const int s = w - 16;
    const ptrdiff_t c = k.kind.chroma == Chroma::kNone ? 0 : b.c_at(s);  // gray: null planes
    run(y + s * b.y, np + c, nq + c, fp + c, fq + c, out + s * b.out, 1, prm);
    return;
  }
  const int r = w - x, left = cw - b.chroma(x);
  alignas(16) uint8_t yb[32] = {}, cb[4][36] = {}, ob[64];
  memcpy(yb, y + x * b.y, static_cast<size_t>(r * b.y));
  if (k.kind.chroma != Chroma::kNone) {
    const int ns = b.sub_w ? 9 : 16;
    const ptrdiff_t c = b.c_at(x);
    tail_samples(cb[0], np + c, left, ns, b.c);
    tail_samples(cb[2], fp + c, left, ns, b.c);
    if (k.kind.chroma == Chroma::kPlanar) {
      tail_samples(cb[1], nq + c, left, ns, b.c);
      tail_samples(cb[3], fq + c, left, ns, b.c);
    }
  }
  run(yb, cb[0], cb[1], cb[2], cb[3], ob, 1, prm);
  memcpy(out + x * b.out, ob, static_cast<size_t>(r * b.out));
}

// A frame. Chroma stream p is U when X is red: planar sources swap the planes,
// interleaved ones swap inside the loads.
void convert(const Loops &k, const void *const src[3], const int s_src[3], void *const dst[3],
             const int s_dst[3], int w, int h, const tavo_vcolor *color, bool x_is_b,
             bool v_first) {
  if (!color || !valid(*color) || w <= 0 || h <= 0) return;
  const Kind &s = k.kind;
  const Params prm = make_params(*color, s.bits, k.out_bits, x_is_b, v_first != x_is_b);
  const uint8_t *const yp = static_cast<const uint8_t *>(src[0]);
  uint8_t *const op = static_cast<uint8_t *>(dst[0]);
  auto y_row = [&](int y) { return yp + static_cast<ptrdiff_t>(s_src[0]) * y; };
  auto out_row = [&](int y) { return op + static_cast<ptrdiff_t>(s_dst[0]) * y; };
  if (s.chroma == Chroma::kNone) {
    for (int y = 0; y < h; y++)
      rows1(k, false, y_row(y), nullptr, nullptr, nullptr, nullptr, out_row(y), w, 0, prm);
    return;
  }
  const bool planar = s.chroma == Chroma::kPlanar;
  const int pk = planar && x_is_b ? 2 : 1, qk = planar ? 3 - pk : 1;
  const uint8_t *const pp = static_cast<const uint8_t *>(src[pk]);
  const uint8_t *const qp = static_cast<const uint8_t *>(src[qk]);
  auto p_row = [&](int j) { return pp + static_cast<ptrdiff_t>(s_src[pk]) * j; };
  auto q_row = [&](int j) { return qp + static_cast<ptrdiff_t>(s_src[qk]) * j; };
  const int cw = s.sub_w ? (w + 1) >> 1 : w, ch = s.sub_h ? (h + 1) >> 1 : h;
  const bool linear = s.sub_w && color->chroma == TAVO_CHROMA_LINEAR;
  if (s.sub_h && !linear) {
    for (int y = 0; y < h; y += 2) {
      const int y1 = y + 1 < h ? y + 1 : y;
      rows2(k, y_row(y), y_row(y1), p_row(y >> 1), q_row(y >> 1), out_row(y), out_row(y1), w, cw,
            prm);
    }
    return;
  }
  for (int y = 0; y < h; y++) {
    int j = y, f = y;
    if (s.sub_h) {
      j = y >> 1;
      f = y & 1 ? (j + 1 < ch ? j + 1 : j) : (j > 0 ? j - 1 : 0);
    }
    rows1(k, linear, y_row(y), p_row(j), q_row(j), p_row(f), q_row(f), out_row(y), w, cw, prm);
  }
}

}  // namespace

#define TAVO_VIDEO_TO_RGB_NEON(name, layout, store, x_is_b, v_first)                             \
  TAVO_VIDEO_TO_RGB_KERNEL(name) {                                                               \
    convert(kLoops<layout, Store::store>, src, s_src, dst, s_dst, w, h, color, x_is_b, v_first); \
  }
#define TAVO_VIDEO_TO_RGB_NEON8(prefix, layout, v_first)                      \
  TAVO_VIDEO_TO_RGB_NEON(prefix##_to_rgba8888, layout, kXgza, false, v_first) \
  TAVO_VIDEO_TO_RGB_NEON(prefix##_to_bgra8888, layout, kXgza, true, v_first)  \
  TAVO_VIDEO_TO_RGB_NEON(prefix##_to_argb8888, layout, kAxgz, false, v_first) \
  TAVO_VIDEO_TO_RGB_NEON(prefix##_to_abgr8888, layout, kAxgz, true, v_first)  \
  TAVO_VIDEO_TO_RGB_NEON(prefix##_to_rgb888, layout, kXgz, false, v_first)    \
  TAVO_VIDEO_TO_RGB_NEON(prefix##_to_bgr888, layout, kXgz, true, v_first)     \
  TAVO_VIDEO_TO_RGB_NEON(prefix##_to_rgb565, layout, k565, false, v_first)

// NV21 is NV12 with the samples of each pair swapped.
TAVO_VIDEO_TO_RGB_NEON8(i420, TAVO_VL_I420, false)
TAVO_VIDEO_TO_RGB_NEON8(i422, TAVO_VL_I422, false)
TAVO_VIDEO_TO_RGB_NEON8(i444, TAVO_VL_I444, false)
TAVO_VIDEO_TO_RGB_NEON8(i400, TAVO_VL_I400, false)
TAVO_VIDEO_TO_RGB_NEON8(nv12, TAVO_VL_NV12, false)
TAVO_VIDEO_TO_RGB_NEON8(nv21, TAVO_VL_NV12, true)
TAVO_VIDEO_TO_RGB_NEON8(i010, TAVO_VL_I010, false)
TAVO_VIDEO_TO_RGB_NEON8(p010, TAVO_VL_P010, false)
TAVO_VIDEO_TO_RGB_NEON(i010_to_rgba1010102, TAVO_VL_I010, k1010102, false, false)
TAVO_VIDEO_TO_RGB_NEON(p010_to_rgba1010102, TAVO_VL_P010, k1010102, false, false)

}  // namespace tavo::video::neon
