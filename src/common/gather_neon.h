// NEON bilinear gathering of 16 output samples at a time from 8-bit channel planes.
//
// For a block of 16 consecutive outputs the taps lie in a window of at most 16 * K
// source pixels (K = 1..4) that starts at the block's first tap, or earlier near the
// end of the row so that the window never passes the row's last tap. Each channel
// of the window sits in K registers and table lookups pick the four taps of every
// lane (multi-register lookups where the registers were loaded together, one
// register at a time where de-interleaving loads filled them); the per-lane weights
// come from the row's weight column by a lookup on the phase. Where the taps lie is
// the same on every row (BlockTaps), the weights are the row's (RowWeights). Sums of
// four products of at most 64 * 255 stay below 2^14, so 16-bit lanes hold them
// exactly. Used by the resizer's kernels and by the scaled conversions.
#ifndef TAVO_SRC_COMMON_GATHER_NEON_H
#define TAVO_SRC_COMMON_GATHER_NEON_H

#include <arm_neon.h>

#include "base/common.h"
#include "common/bilinear.h"

// Loops over channels, planes and registers are short and fixed: unrolled, they keep
// every vector in a register.
#define TAVO_UNROLL _Pragma("GCC unroll 16")

namespace tavo::common::neon {

// K registers of one channel of the window, as the table-lookup instructions take
// them.
template <int K>
struct WindowOf;
template <>
struct WindowOf<1> {
  using T = uint8x16_t;
};
template <>
struct WindowOf<2> {
  using T = uint8x16x2_t;
};
template <>
struct WindowOf<3> {
  using T = uint8x16x3_t;
};
template <>
struct WindowOf<4> {
  using T = uint8x16x4_t;
};
template <int K>
using Window = typename WindowOf<K>::T;

TAVO_INLINE uint8x16_t lookup(uint8x16_t t, uint8x16_t idx) { return vqtbl1q_u8(t, idx); }
TAVO_INLINE uint8x16_t lookup(uint8x16x2_t t, uint8x16_t idx) { return vqtbl2q_u8(t, idx); }
TAVO_INLINE uint8x16_t lookup(uint8x16x3_t t, uint8x16_t idx) { return vqtbl3q_u8(t, idx); }
TAVO_INLINE uint8x16_t lookup(uint8x16x4_t t, uint8x16_t idx) { return vqtbl4q_u8(t, idx); }

// K registers of one plane from p.
template <int K>
TAVO_INLINE Window<K> load_window(const uint8_t *p) {
  if constexpr (K == 1) {
    return vld1q_u8(p);
  } else if constexpr (K == 2) {
    return vld1q_u8_x2(p);
  } else if constexpr (K == 3) {
    return vld1q_u8_x3(p);
  } else {
    return vld1q_u8_x4(p);
  }
}

// Horizontal geometry of a picture's rows: the same for every row.
struct Columns {
  int w;
  uint32_t step;
  int shift, tap;
  int last_tap;  // the last source pixel any output reads

  // The window size in registers that every block fits in, or 0 when the rows are
  // too short for the vector path or the blocks too wide.
  int k;

  Columns(int w_, int shift_, int tap_, int step_)
      : w(w_), step(static_cast<uint32_t>(step_)), shift(shift_), tap(tap_) {
    last_tap = sample_of((static_cast<uint32_t>(w) - 1) * step, shift) + tap;
    // Taps of outputs i0 .. i0 + 15 span at most (floor(15 step) + 1) decimated steps
    // plus the tap distance.
    const uint64_t cols = ((static_cast<uint64_t>(step) * 15) >> kFracBits) + 1;
    const uint64_t span = (cols << shift) + static_cast<uint64_t>(tap) + 1;
    const int need = static_cast<int>((span + 15) / 16);
    k = (w >= 16 && need <= 4 && last_tap + 1 >= 16 * need) ? need : 0;
  }
};

// Where the taps of the 16 outputs from i0 lie in their window: the window's first
// source pixel, each lane's first tap counted from it, and each lane's phase. The
// same for every row.
struct BlockTaps {
  int base;
  uint8x16_t idx0, phase;
};

template <int K>
TAVO_INLINE BlockTaps block_taps(const Columns &c, int i0) {
  const uint32_t u0 = static_cast<uint32_t>(i0) * c.step;
  const int x0 = sample_of(u0, c.shift);
  const int latest = c.last_tap + 1 - 16 * K;
  BlockTaps b;
  b.base = x0 < latest ? x0 : latest;
  uint32x4_t u[4];
  TAVO_UNROLL
  for (int j = 0; j < 4; j++) {
    const uint32_t lane[4] = {4u * j, 4u * j + 1, 4u * j + 2, 4u * j + 3};
    u[j] = vmlaq_n_u32(vdupq_n_u32(u0), vld1q_u32(lane), c.step);
  }
  // Positions in eighths of a decimated step: below 2^16 since positions are
  // below 2^31.
  const uint16x8_t e0 = vshrn_high_n_u32(vshrn_n_u32(u[0], kPhaseShift), u[1], kPhaseShift);
  const uint16x8_t e1 = vshrn_high_n_u32(vshrn_n_u32(u[2], kPhaseShift), u[3], kPhaseShift);
  const int16x8_t sh = vdupq_n_s16(static_cast<int16_t>(c.shift));
  const uint16x8_t base = vdupq_n_u16(static_cast<uint16_t>(b.base));
  const uint16x8_t x0v = vsubq_u16(vshlq_u16(vshrq_n_u16(e0, 3), sh), base);
  const uint16x8_t x1v = vsubq_u16(vshlq_u16(vshrq_n_u16(e1, 3), sh), base);
  b.idx0 = vuzp1q_u8(vreinterpretq_u8_u16(x0v), vreinterpretq_u8_u16(x1v));
  b.phase = vandq_u8(vuzp1q_u8(vreinterpretq_u8_u16(e0), vreinterpretq_u8_u16(e1)), vdupq_n_u8(7));
  return b;
}

// The weights of one row, by tap and horizontal phase.
struct RowWeights {
  // weight[k][a]: tap k's weight at horizontal phase a, in lanes 0..7 (phases go no
  // further)
  uint8x16_t weight[4];

  // The entries of phases 0..3 and 4..7, four bytes each, split by tap.
  explicit RowWeights(const unsigned char *wt) {
    uint32x4_t lo = vdupq_n_u32(0), hi = vdupq_n_u32(0);
    lo = vsetq_lane_u32(load<uint32_t>(wt + 0), lo, 0);
    lo = vsetq_lane_u32(load<uint32_t>(wt + 32), lo, 1);
    lo = vsetq_lane_u32(load<uint32_t>(wt + 64), lo, 2);
    lo = vsetq_lane_u32(load<uint32_t>(wt + 96), lo, 3);
    hi = vsetq_lane_u32(load<uint32_t>(wt + 128), hi, 0);
    hi = vsetq_lane_u32(load<uint32_t>(wt + 160), hi, 1);
    hi = vsetq_lane_u32(load<uint32_t>(wt + 192), hi, 2);
    hi = vsetq_lane_u32(load<uint32_t>(wt + 224), hi, 3);
    const uint8x16_t even = vuzp1q_u8(vreinterpretq_u8_u32(lo), vreinterpretq_u8_u32(hi));
    const uint8x16_t odd = vuzp2q_u8(vreinterpretq_u8_u32(lo), vreinterpretq_u8_u32(hi));
    weight[0] = vuzp1q_u8(even, even);
    weight[1] = vuzp1q_u8(odd, odd);
    weight[2] = vuzp2q_u8(even, even);
    weight[3] = vuzp2q_u8(odd, odd);
  }
};

// Taps and weights of the 16 outputs of a block in one row.
struct Block {
  int base;  // first source pixel of the window
  uint8x16_t idx0, idx1;
  uint8x16_t w[4];
};

TAVO_INLINE Block block_of(const BlockTaps &t, const RowWeights &rw, int tap) {
  Block b;
  b.base = t.base;
  b.idx0 = t.idx0;
  b.idx1 = vaddq_u8(t.idx0, vdupq_n_u8(static_cast<uint8_t>(tap)));
  TAVO_UNROLL
  for (int j = 0; j < 4; j++) b.w[j] = vqtbl1q_u8(rw.weight[j], t.phase);
  return b;
}

// Lookups in a window of K registers that need not be consecutive: register k
// answers the lanes whose index, less 16 k, lies in 0..15 and leaves the others
// (TBX); split_indices gives the indices less 16 k, which wrap to 240 and above
// below register k.
template <int K>
TAVO_INLINE void split_indices(uint8x16_t idx, uint8x16_t *out) {
  TAVO_UNROLL
  for (int k = 0; k < K; k++) out[k] = vsubq_u8(idx, vdupq_n_u8(static_cast<uint8_t>(16 * k)));
}
template <int K>
TAVO_INLINE uint8x16_t split_lookup(const uint8x16_t *v, const uint8x16_t *idx) {
  uint8x16_t r = vqtbl1q_u8(v[0], idx[0]);
  TAVO_UNROLL
  for (int k = 1; k < K; k++) r = vqtbx1q_u8(r, v[k], idx[k]);
  return r;
}

// The weighted sums of one channel for the 16 outputs of a block, low and high
// eight lanes.
TAVO_INLINE uint16x8x2_t sums4(uint8x16_t p00, uint8x16_t p01, uint8x16_t p10, uint8x16_t p11,
                               const uint8x16_t *w) {
  uint16x8_t lo = vmull_u8(vget_low_u8(p00), vget_low_u8(w[0]));
  uint16x8_t hi = vmull_high_u8(p00, w[0]);
  lo = vmlal_u8(lo, vget_low_u8(p01), vget_low_u8(w[1]));
  hi = vmlal_high_u8(hi, p01, w[1]);
  lo = vmlal_u8(lo, vget_low_u8(p10), vget_low_u8(w[2]));
  hi = vmlal_high_u8(hi, p10, w[2]);
  lo = vmlal_u8(lo, vget_low_u8(p11), vget_low_u8(w[3]));
  hi = vmlal_high_u8(hi, p11, w[3]);
  return uint16x8x2_t{{lo, hi}};
}

template <class W>
TAVO_INLINE uint16x8x2_t sums(const W &top, const W &bot, const Block &b) {
  return sums4(lookup(top, b.idx0), lookup(top, b.idx1), lookup(bot, b.idx0), lookup(bot, b.idx1),
               b.w);
}

// The 16 results of one channel, truncated to 8 bits.
TAVO_INLINE uint8x16_t narrow(uint16x8x2_t s) {
  return vshrn_high_n_u16(vshrn_n_u16(s.val[0], 6), s.val[1], 6);
}

}  // namespace tavo::common::neon

#endif  // TAVO_SRC_COMMON_GATHER_NEON_H
