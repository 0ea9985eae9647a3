// NEON rows from a plan of the columns, made once per picture and followed on every
// row, since the horizontal sampling is the same on all rows and only the vertical
// phase (the weight column) changes.
//
// The plan cuts a row into segments. Long runs of one phase (runs.h) become uniform
// blocks: there the first taps of consecutive outputs lie a fixed number of pixels
// apart and the four weights are the same for every output, so de-interleaving loads
// fetch the taps and the weights are duplicated bytes; the last block of a run ends
// at the run's end and overlaps the one before it. Every other stretch (the start of
// a row, short runs, enlargements, the end) is gathered 16 outputs at a time with
// table lookups (gather_neon.h), from lane taps and phases kept in the plan.
//
// A row functor serves both: run<K>(block, i0) computes the 16 outputs of a gathered
// block, uniform<P>(weights, x, i0, blocks, x_last, i_last) the uniform blocks of a
// run (see Segment); its member wt is the row's weight column. Functors without
// uniform blocks say so with kRuns = false; functors with kPairs also compute the
// uniform blocks of two rows in one loop, uniform2<P>(weights, other row, its
// weights, x, i0, blocks, x_last, i_last).
#ifndef TAVO_SRC_COMMON_PLAN_NEON_H
#define TAVO_SRC_COMMON_PLAN_NEON_H

#include <arm_neon.h>

#include "common/gather_neon.h"
#include "common/runs.h"

namespace tavo::common::neon {

// Where the taps of 16 outputs of a run lie: first taps kAdv pixels apart, second taps
// kTap pixels after them. The loads cover kSpan pixels from the first tap: the taps,
// and for kAdv = 4 one pixel past the last of them.
template <int kAdv_, int kTap_>
struct RunTaps {
  static constexpr int kAdv = kAdv_, kTap = kTap_;
  static constexpr int kSpan = kAdv == 1 ? 17 : 16 * kAdv;

  // The first and second taps of the 16 / kBytes outputs whose first tap is at p,
  // pixels of kBytes bytes kept whole (LD2 and LD4 of 32-bit elements need no
  // alignment).
  template <int kBytes>
  static TAVO_INLINE uint8x16x2_t load(const uint8_t *p) {
    static_assert(kBytes == 1 || kBytes == 4, "pixels of one or four bytes");
    if constexpr (kAdv == 1) {
      return uint8x16x2_t{{vld1q_u8(p), vld1q_u8(p + kBytes)}};
    } else if constexpr (kAdv == 2 && kBytes == 1) {
      return vld2q_u8(p);
    } else if constexpr (kAdv == 2) {
      const uint32x4x2_t v = vld2q_u32(reinterpret_cast<const uint32_t *>(p));
      return uint8x16x2_t{{vreinterpretq_u8_u32(v.val[0]), vreinterpretq_u8_u32(v.val[1])}};
    } else if constexpr (kBytes == 1) {
      const uint8x16x4_t v = vld4q_u8(p);
      return uint8x16x2_t{{v.val[0], v.val[2]}};
    } else {
      const uint32x4x4_t v = vld4q_u32(reinterpret_cast<const uint32_t *>(p));
      return uint8x16x2_t{{vreinterpretq_u8_u32(v.val[0]), vreinterpretq_u8_u32(v.val[2])}};
    }
  }
};

// Steps of 1 or 2 decimated samples without decimation, and of 2 with taps 2 pixels
// apart (a reduction by 4); NoRuns gathers every block.
using Run1 = RunTaps<1, 1>;
using Run2 = RunTaps<2, 1>;
using Run4 = RunTaps<4, 2>;
struct NoRuns {
  static constexpr int kAdv = 0;
};

// The 8-bit results of 16 bytes of outputs of a run from the rows' taps.
TAVO_INLINE uint8x16_t run_sums(uint8x16x2_t top, uint8x16x2_t bot, const uint8x16_t *w) {
  return narrow(sums4(top.val[0], top.val[1], bot.val[0], bot.val[1], w));
}

// One piece of a row. blocks < 0: the gathered block of the 16 outputs from i0, its
// window at source pixel x and its lane taps in entry c of the plan's table.
// blocks >= 0: a run from output i0 of phase c whose first tap is source pixel x:
// 'blocks' uniform blocks of 16 outputs and a last one of the 16 outputs from
// i_last, first tap x_last, that ends where the run ends.
struct Segment {
  int i0, x, blocks, c;
  int i_last, x_last;
};

struct LaneTaps {
  uint8x16_t idx0, phase;
};

// The segments that cover the outputs from a given one on, as many as fit (about
// a thousand outputs or more).
struct Plan {
  static constexpr int kCap = 64;
  int count = 0, blocks = 0;
  Segment seg[kCap];
  LaneTaps lanes[kCap];

  // Fills the plan from output i on; returns the first output not covered.
  template <int K, class P>
  int build(const Columns &c, int i) {
    count = blocks = 0;
    const Runs runs = make_runs(static_cast<int>(c.step));
    while (i < c.w && count < kCap) {
      if constexpr (P::kAdv != 0) {
        const uint32_t u = static_cast<uint32_t>(i) * c.step;
        int n = runs.length(u, c.w - i);
        const int x = sample_of(u, c.shift);
        // The last block must not load past the row's last tap.
        if (n >= 16 && x + P::kAdv * (n - 16) + P::kSpan > c.last_tap + 1) n--;
        if (n >= 16) {
          const int last = n - 16;
          seg[count++] = Segment{i, x, (n - 1) / 16, phase_of(u), i + last, x + P::kAdv * last};
          i += n;
          continue;
        }
      }
      const int i0 = i < c.w - 16 ? i : c.w - 16;
      const BlockTaps t = block_taps<K>(c, i0);
      lanes[blocks] = LaneTaps{t.idx0, t.phase};
      seg[count++] = Segment{i0, t.base, -1, blocks++, 0, 0};
      i = i0 + 16;
    }
    return i;
  }
};

// The four weights of phase a in the row's weight column wt, each in every lane.
struct RunWeights {
  uint8x16_t w[4];
};
TAVO_INLINE RunWeights run_weights(const unsigned char *wt, int a) {
  const uint8x16_t e = vreinterpretq_u8_u32(vdupq_n_u32(load<uint32_t>(wt + 32 * a)));
  return RunWeights{
      {vdupq_laneq_u8(e, 0), vdupq_laneq_u8(e, 1), vdupq_laneq_u8(e, 2), vdupq_laneq_u8(e, 3)}};
}

// One row of the plan's segments.
template <int K, class P, class Fn>
TAVO_INLINE void run_plan(const Plan &p, const Columns &c, Fn &fn) {
  const RowWeights rw(fn.wt);
  for (int s = 0; s < p.count; s++) {
    const Segment &sg = p.seg[s];
    if (P::kAdv == 0 || sg.blocks < 0) {
      const LaneTaps &l = p.lanes[sg.c];
      fn.template run<K>(block_of(BlockTaps{sg.x, l.idx0, l.phase}, rw, c.tap), sg.i0);
      continue;
    }
    if constexpr (P::kAdv != 0) {
      const RunWeights w = run_weights(fn.wt, sg.c);
      fn.template uniform<P>(w.w, sg.x, sg.i0, sg.blocks, sg.x_last, sg.i_last);
    }
  }
}

// Two rows of the plan's segments in one pass, for functors with kPairs: the walk
// over the segments, the lane taps and the loop over a run's blocks serve both.
template <int K, class P, class Fn>
TAVO_INLINE void run_plan2(const Plan &p, const Columns &c, Fn &f0, Fn &f1) {
  const RowWeights rw0(f0.wt), rw1(f1.wt);
  for (int s = 0; s < p.count; s++) {
    const Segment &sg = p.seg[s];
    if (P::kAdv == 0 || sg.blocks < 0) {
      const LaneTaps &l = p.lanes[sg.c];
      const BlockTaps t{sg.x, l.idx0, l.phase};
      f0.template run<K>(block_of(t, rw0, c.tap), sg.i0);
      f1.template run<K>(block_of(t, rw1, c.tap), sg.i0);
      continue;
    }
    if constexpr (P::kAdv != 0) {
      const RunWeights w0 = run_weights(f0.wt, sg.c), w1 = run_weights(f1.wt, sg.c);
      f0.template uniform2<P>(w0.w, f1, w1.w, sg.x, sg.i0, sg.blocks, sg.x_last, sg.i_last);
    }
  }
}

template <int K, class P, class Rows>
void picture_with(const Columns &c, int h, Rows &rows) {
  using Fn = decltype(rows.row(0));
  Plan plan;
  for (int i = 0; i < c.w;) {
    i = plan.build<K, P>(c, i);
    int j = 0;
    if constexpr (Fn::kPairs) {
      for (; j + 1 < h; j += 2) {
        auto f0 = rows.row(j), f1 = rows.row(j + 1);
        run_plan2<K, P>(plan, c, f0, f1);
      }
    }
    for (; j < h; j++) {
      auto fn = rows.row(j);
      run_plan<K, P>(plan, c, fn);
    }
  }
}

// Rows 0 .. h - 1 of a picture whose columns have a window size (c.k is not 0):
// rows.row(j) gives row j's functor. Runs are taken when the step lies within 2^11
// of a whole advance that the loads support, so that they are 16 outputs or longer.
template <class Rows>
void picture(const Columns &c, int h, Rows &&rows) {
  using Fn = decltype(rows.row(0));
  if constexpr (Fn::kRuns) {
    const Runs runs = make_runs(static_cast<int>(c.step));
    if (runs.delta >= -(1 << 11) && runs.delta <= (1 << 11)) {
      const int adv = runs.adv << c.shift;
      if (adv == 1 && c.tap == 1 && c.k == 2) return picture_with<2, Run1>(c, h, rows);
      if (adv == 2 && c.tap == 1 && c.k == 2) return picture_with<2, Run2>(c, h, rows);
      if (adv == 2 && c.tap == 1 && c.k == 3) return picture_with<3, Run2>(c, h, rows);
      if (adv == 4 && c.tap == 2 && c.k == 4) return picture_with<4, Run4>(c, h, rows);
    }
  }
  switch (c.k) {
    case 1: return picture_with<1, NoRuns>(c, h, rows);
    case 2: return picture_with<2, NoRuns>(c, h, rows);
    case 3: return picture_with<3, NoRuns>(c, h, rows);
    default: return picture_with<4, NoRuns>(c, h, rows);
  }
}

}  // namespace tavo::common::neon

#endif  // TAVO_SRC_COMMON_PLAN_NEON_H
