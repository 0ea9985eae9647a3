// YUV to packed RGB with NEON, 16 pixels at a time: the colour description in the
// lanes of one vector, the luma and chroma terms, the loads of each source kind and
// the stores of each destination kind (to_rgb_neon.cc says how the arithmetic stays
// exact, and runs them over rows).
#ifndef TAVO_SRC_VIDEO_TO_RGB_PIXELS_NEON_H
#define TAVO_SRC_VIDEO_TO_RGB_PIXELS_NEON_H

#include <arm_neon.h>

#include "base/common.h"
#include "tavo/video.h"
#include "video/matrix.h"
#include "video/to_rgb_coeffs.h"

namespace tavo::video::neon::rgb {

// ---- The colour description in the lanes of one vector ------------------------
// The coefficients are those of to_rgb_coeffs.h, the reference's table.
// The channels are X, G and Z in the order of the store (X is red or blue). Z comes
// from the chroma stream p, X from the stream q, green from both; (p, q) is (U, V)
// when X is red and (V, U) when it is blue.
enum Lane { kC, kX, kZ, kGp, kGq };
struct Params {
  int16_t lane[8];  // c (the luma coefficient below 65536 k), then the chroma ones
  int16_t yo;       // luma offset Yo
  int16_t k;        // cy = 65536 k + c
  int16_t y1_add;   // 10-bit sources: the term shifted up is k Y + y1_add = k (Y - Yo) + 2
  bool swap;        // interleaved chroma: the second sample of a pair is stream p
  uint16_t low10;   // 1023
};

inline Params make_params(const tavo_vcolor &c, int in_bits, int out_bits, bool x_is_b, bool swap) {
  const Coeffs d = kCoeffs.c[c.matrix][c.range == TAVO_RANGE_FULL][in_bits == 8    ? 0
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
  p.low10 = 1023;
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

// The bytes of the first and of the second 16-bit samples of 8 interleaved pairs.
constexpr uint8_t kPick10[2][16] = {{0, 1, 4, 5, 8, 9, 12, 13, 16, 17, 20, 21, 24, 25, 28, 29},
                                    {2, 3, 6, 7, 10, 11, 14, 15, 18, 19, 22, 23, 26, 27, 30, 31}};

// Per-call constants, kept in registers by the loops.
template <int InBits, int OutBits>
struct Consts {
  int16x8_t c;
  uint8x8_t yo8;
  int16x8_t yo, y1_add, k;
  uint8x16_t pick;              // interleaved 8-bit chroma: the bytes of p, then those of q
  uint8x16_t pick10p, pick10q;  // interleaved 10-bit chroma: the samples of p, of q
  uint16x8_t low10;  // 1023, from the parameters: an AND of registers leaves its input intact
  explicit Consts(const Params &p)
      : c(vld1q_s16(p.lane)),
        yo8(vdup_n_u8(static_cast<uint8_t>(p.yo))),
        yo(vdupq_n_s16(p.yo)),
        y1_add(vdupq_n_s16(p.y1_add)),
        k(vdupq_n_s16(p.k)),
        pick(vld1q_u8(kPick[p.swap])),
        pick10p(vld1q_u8(kPick10[p.swap])),
        pick10q(vld1q_u8(kPick10[!p.swap])),
        low10(vdupq_n_u16(p.low10)) {}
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
  const int16x8_t hi =
      OutBits == 8 ? vaddq_s16(s, k.y1_add) : vaddq_s16(vmulq_s16(s, k.k), k.y1_add);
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
    auto value = [&k](uint16x8_t v) {
      return kind(L).high ? vshrq_n_u16(v, 6) : vandq_u16(v, k.low10);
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
    const uint8x16x2_t v = vld1q_u8_x2(pp);
    p = vshrq_n_u16(vreinterpretq_u16_u8(vqtbl2q_u8(v, k.pick10p)), 6);
    q = vshrq_n_u16(vreinterpretq_u16_u8(vqtbl2q_u8(v, k.pick10q)), 6);
  } else {
    const uint16x8_t m = k.low10;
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

}  // namespace tavo::video::neon::rgb

#endif  // TAVO_SRC_VIDEO_TO_RGB_PIXELS_NEON_H
