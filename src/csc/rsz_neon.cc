// NEON scaled conversions in two stages per output row: the planes are resampled into
// a row of 8-bit samples (at most kChunk outputs at a time), then the equal-size NEON
// conversion of the same kind turns that row into pixels. The resampling depends only
// on the number of planes and the sampling pattern, the conversion only on the kind,
// so neither is compiled once per pair of them, and each loop keeps its registers
// to itself. The one exception is the separable path to whole pixels from YUV, the
// common enlargement: there each block is converted as soon as it is blended, in
// registers, since its round trip through memory costs more than the shared code
// saves.
//
// Resampling, by the columns' geometry (common/gather_neon.h, common/plan_neon.h):
// - steps near a whole advance that the loads support: along a plan of runs of one
//   phase, with de-interleaving loads, and table lookups elsewhere;
// - other steps whose blocks of 16 outputs fit a window of at most 64 source pixels:
//   separably, each source row filtered horizontally once into 16-bit sums that every
//   output row between it and its neighbour reuses, then the two rows blended;
// - anything else (rows narrower than 16 outputs, wider windows): pixel by pixel.
// All three give the reference's samples: the four products of a tap summed, then
// shifted by 6, whichever way the sum is grouped.
#include "csc/rsz_neon.h"

#include <type_traits>

#include "common/plan_neon.h"
#include "csc/repack_neon.h"
#include "csc/rows_neon.h"
#include "csc/yuv2rgb_neon.h"

namespace tavo::csc::neon {
namespace {

using common::neon::Block;
using common::neon::Columns;
using scaled::Alpha;
using scaled::Dst;
using scaled::Frame;
using scaled::Src;

// Outputs per resampled row. 16 * Plan::kCap outputs or fewer always fit one plan,
// since every segment of a plan covers 16 outputs or more.
constexpr int kChunk = 1024;
static_assert(kChunk <= 16 * common::neon::Plan::kCap, "a chunk must fit one plan");
// The separable path keeps two 16-bit rows per plane, so it goes half as far.
constexpr int kSepChunk = kChunk / 2;

// Resampled output rows waiting for the conversion: up to kRows rows of up to four
// planes of kChunk samples. Plane p of row r starts kPlane * p bytes after row r of
// plane 0.
constexpr int kRows = 2, kPlane = kRows * kChunk;
struct PlaneRows {
  alignas(16) uint8_t p[4][kRows][kChunk];
};

// The conversion stage: the equal-size kernels' loop of the kind over rows of
// resampled planes, converting n outputs of each into output rows j0.. from output s.
struct Sink;
using ConvertFn = void (*)(const Sink &sk, PlaneRows &b, int j0, int rows, int s, int n);
struct Sink {
  ConvertFn fn;
  uint8_t *out0, *alpha0;
  int out_stride, alpha_stride;
};

template <class K>
struct CsOf;
template <Src S, Alpha A, Dst D, int C>
struct CsOf<scaled::Kind<S, A, D, C>> {
  static constexpr int kCs = C;
};

template <class K>
void convert(const Sink &sk, PlaneRows &b, int j0, int rows, int s, int n) {
  constexpr int kCs = CsOf<K>::kCs;
  constexpr bool kPlane = K::kAlpha == Alpha::kPlane;
  void *const src[4] = {b.p[0][0], b.p[1][0], b.p[2][0], b.p[3][0]};
  const int pitch[4] = {kChunk, kChunk, kChunk, kChunk};
  if constexpr (K::kDst == Dst::k565) {
    void *const dst[4] = {sk.out0 + ptrdiff_t{j0} * sk.out_stride + 2 * s,
                          kPlane ? sk.alpha0 + ptrdiff_t{j0} * sk.alpha_stride + s : nullptr,
                          nullptr, nullptr};
    const int s_dst[4] = {sk.out_stride, sk.alpha_stride, 0, 0};
    yuv_565_rows<kPlane, kPlane>(src, n, rows, pitch, dst, s_dst);
  } else {
    uint8_t *d = sk.out0 + ptrdiff_t{j0} * sk.out_stride + K::kOrder.bytes * s;
    if constexpr (K::kSrc == Src::kYuv) {
      yuv_whole_rows<kCs, kPlane>(src, pitch, n, rows, d, sk.out_stride);
    } else {
      void *const dst[4] = {d, d, d, d};
      const int s_dst[4] = {sk.out_stride, sk.out_stride, sk.out_stride, sk.out_stride};
      rgb_whole_rows<kCs, kPlane>(src, n, rows, pitch, dst, s_dst);
    }
  }
}

// Collects resampled rows and converts them kRows at a time (and at the picture's
// last row), so that the conversion's set-up is paid once per kRows rows.
struct Pending {
  PlaneRows buf;
  int j0 = 0, count = 0;
  uint8_t *next(int j) {
    if (count == 0) j0 = j;
    return buf.p[0][count];
  }
  void done(const Sink &sk, int s, int n, bool last) {
    if (++count == kRows || last) {
      sk.fn(sk, buf, j0, count, s, n);
      count = 0;
    }
  }
};

// Chunk [s, e) of the outputs from s0 on: kChunk outputs at most, and 16 or more (the
// last chunk of a row moves back to overlap the one before it) when the row has 16.
struct Chunk {
  int s, e;
};
template <int kLen = kChunk>
TAVO_INLINE Chunk chunk_at(int s0, int w) {
  const int e = s0 + kLen < w ? s0 + kLen : w;
  return Chunk{e - s0 >= 16 || w < 16 ? s0 : e - 16, e};
}

// Output row j's source rows and vertical phase.
struct RowAt {
  int r0, r1, phase;
};
TAVO_INLINE RowAt row_at(const Frame &f, int j) {
  const uint32_t v = static_cast<uint32_t>(j) * static_cast<uint32_t>(f.ay.step);
  const int r0 = common::sample_of(v, f.ay.shift);
  return RowAt{r0, r0 + f.ay.tap, common::phase_of(v)};
}

// ---- Runs: the plan's row functor, storing each plane's samples in the row.
template <int P>
struct RunRow {
  static constexpr bool kRuns = true, kPairs = false;
  const uint8_t *top[4], *bot[4];
  const unsigned char *wt;
  uint8_t *out;  // plane 0's samples at the chunk's first output (see PlaneRows)
  int s;

  template <int N>
  TAVO_INLINE void run(const Block &b, int i0) {
    TAVO_UNROLL
    for (int p = 0; p < P; p++)
      vst1q_u8(out + p * kPlane + (i0 - s), common::neon::narrow(common::neon::sums(
                                                common::neon::load_window<N>(top[p] + b.base),
                                                common::neon::load_window<N>(bot[p] + b.base), b)));
  }
  template <class R>
  TAVO_INLINE void uniform(const uint8x16_t *w, int x, int i0, int blocks, int x_last, int i_last) {
    // One variable per plane and row, not arrays: each stays in a register that the
    // loads post-increment.
    constexpr bool kFour = P == 4;
    constexpr int kStep = 16 * R::kAdv;
    const uint8_t *t0 = top[0] + x, *t1 = top[1] + x, *t2 = top[2] + x;
    const uint8_t *b0 = bot[0] + x, *b1 = bot[1] + x, *b2 = bot[2] + x;
    const uint8_t *t3 = kFour ? top[3] + x : nullptr, *b3 = kFour ? bot[3] + x : nullptr;
    uint8_t *o = out + (i0 - s);
    // Taps next to each other (steps near 2): the weights of the pairs' two bytes,
    // side by side, as the pairs lie in the row.
    const uint8x16_t wp[2] = {vzip1q_u8(w[0], w[1]), vzip1q_u8(w[2], w[3])};
    for (int k = 0; k < blocks; k++) {
      const uint8_t *const t[4] = {t0, t1, t2, t3}, *const b[4] = {b0, b1, b2, b3};
      any_block<R>(w, wp, t, b, o);
      t0 += kStep, t1 += kStep, t2 += kStep, b0 += kStep, b1 += kStep, b2 += kStep;
      if constexpr (kFour) t3 += kStep, b3 += kStep;
      o += 16;
    }
    const uint8_t *t[4], *b[4];
    TAVO_UNROLL
    for (int p = 0; p < P; p++) t[p] = top[p] + x_last, b[p] = bot[p] + x_last;
    any_block<R>(w, wp, t, b, out + (i_last - s));
  }
  template <class R>
  static TAVO_INLINE void any_block(const uint8x16_t *w, const uint8x16_t *wp,
                                    const uint8_t *const *t, const uint8_t *const *b, uint8_t *o) {
    if constexpr (R::kAdv == 2 && R::kTap == 1)
      pair_block(wp, t, b, o);
    else
      block<R>(w, t, b, o);
  }
  // One block of a run whose two taps are neighbours, from plain loads rather than
  // de-interleaving ones: every byte times its weight (wp[0] on the top row, wp[1]
  // on the bottom one), then the two products of each pair added. The sums are the
  // same as the de-interleaved ones; the loads keep no register pairs, which GCC
  // moves between registers, and the multiplies are as many.
  static TAVO_INLINE void pair_block(const uint8x16_t *wp, const uint8_t *const *t,
                                     const uint8_t *const *b, uint8_t *o) {
    uint8x16_t a0[P], a1[P], c0[P], c1[P];
    uint16x8_t m[P][4];
    TAVO_UNROLL
    for (int p = 0; p < P; p++) {
      a0[p] = vld1q_u8(t[p]), a1[p] = vld1q_u8(t[p] + 16);
      c0[p] = vld1q_u8(b[p]), c1[p] = vld1q_u8(b[p] + 16);
    }
    TAVO_UNROLL
    for (int p = 0; p < P; p++) {
      m[p][0] = vmull_u8(vget_low_u8(a0[p]), vget_low_u8(wp[0]));
      m[p][1] = vmull_high_u8(a0[p], wp[0]);
      m[p][2] = vmull_u8(vget_low_u8(a1[p]), vget_low_u8(wp[0]));
      m[p][3] = vmull_high_u8(a1[p], wp[0]);
    }
    TAVO_UNROLL
    for (int p = 0; p < P; p++) {
      m[p][0] = vmlal_u8(m[p][0], vget_low_u8(c0[p]), vget_low_u8(wp[1]));
      m[p][1] = vmlal_high_u8(m[p][1], c0[p], wp[1]);
      m[p][2] = vmlal_u8(m[p][2], vget_low_u8(c1[p]), vget_low_u8(wp[1]));
      m[p][3] = vmlal_high_u8(m[p][3], c1[p], wp[1]);
    }
    TAVO_UNROLL
    for (int p = 0; p < P; p++)
      vst1q_u8(o + p * kPlane, vshrn_high_n_u16(vshrn_n_u16(vpaddq_u16(m[p][0], m[p][1]), 6),
                                                vpaddq_u16(m[p][2], m[p][3]), 6));
  }
  // One block of a run, from the taps at t[p] and b[p] to o (plane 0's row; the
  // planes' rows lie kPlane bytes apart). Each step goes over every plane before the
  // next, so that in-order cores find independent work between dependent steps.
  template <class R>
  static TAVO_INLINE void block(const uint8x16_t *w, const uint8_t *const *t,
                                const uint8_t *const *b, uint8_t *o) {
    uint8x16x2_t a[P], c[P];
    uint16x8_t lo[P], hi[P];
    TAVO_UNROLL
    for (int p = 0; p < P; p++) a[p] = R::template load<1>(t[p]), c[p] = R::template load<1>(b[p]);
    TAVO_UNROLL
    for (int p = 0; p < P; p++) {
      lo[p] = vmull_u8(vget_low_u8(a[p].val[0]), vget_low_u8(w[0]));
      hi[p] = vmull_high_u8(a[p].val[0], w[0]);
    }
    TAVO_UNROLL
    for (int p = 0; p < P; p++) {
      lo[p] = vmlal_u8(lo[p], vget_low_u8(a[p].val[1]), vget_low_u8(w[1]));
      hi[p] = vmlal_high_u8(hi[p], a[p].val[1], w[1]);
    }
    TAVO_UNROLL
    for (int p = 0; p < P; p++) {
      lo[p] = vmlal_u8(lo[p], vget_low_u8(c[p].val[0]), vget_low_u8(w[2]));
      hi[p] = vmlal_high_u8(hi[p], c[p].val[0], w[2]);
    }
    TAVO_UNROLL
    for (int p = 0; p < P; p++) {
      lo[p] = vmlal_u8(lo[p], vget_low_u8(c[p].val[1]), vget_low_u8(w[3]));
      hi[p] = vmlal_high_u8(hi[p], c[p].val[1], w[3]);
    }
    TAVO_UNROLL
    for (int p = 0; p < P; p++)
      vst1q_u8(o + p * kPlane, vshrn_high_n_u16(vshrn_n_u16(lo[p], 6), hi[p], 6));
  }
};

template <int P, int K, class R>
void picture_runs(const Frame &f, const Columns &c, const Sink &sink) {
  common::neon::Plan plan;
  Pending rows;
  for (int s0 = 0; s0 < c.w; s0 += kChunk) {
    const Chunk ch = chunk_at(s0, c.w);
    Columns cc = c;
    cc.w = ch.e;
    plan.build<K, R>(cc, ch.s);
    for (int j = 0; j < f.h; j++) {
      const RowAt at = row_at(f, j);
      RunRow<P> fn;
      TAVO_UNROLL
      for (int p = 0; p < P; p++) {
        fn.top[p] = f.planes[p] + at.r0 * f.s_src[p];
        fn.bot[p] = f.planes[p] + at.r1 * f.s_src[p];
      }
      fn.wt = tavo_tbl_bilinear_rszw + 4 * at.phase;
      fn.out = rows.next(j);
      fn.s = ch.s;
      common::neon::run_plan<K, R>(plan, cc, fn);
      rows.done(sink, ch.s, ch.e - ch.s, j == f.h - 1);
    }
  }
}

// ---- Separable: horizontal sums of source rows, blended per output row.

// Each block's taps and horizontal weights (8 - a and a for phase a), the same on
// every row.
struct LaneWeights {
  uint8x16_t idx0, idx1, w0, w1;
  int base, off;  // the window's first source pixel; the block's first output in the chunk
};

template <int P>
struct SumRows {
  alignas(16) uint16_t h[2][P][kSepChunk];  // two filtered source rows
  int row[2] = {-1, -1};                    // the source row each holds
};

// Horizontal sums (8 - a) t0 + a t1 (at most 2040) of source row r, each block k at
// its offset off[k] in the planes' rows h[p].
template <int P, int KW>
void filter_row(const Frame &f, int r, const LaneWeights *lw, int nb, uint16_t (*h)[kSepChunk]) {
  const uint8_t *src[P];
  TAVO_UNROLL
  for (int p = 0; p < P; p++) src[p] = f.planes[p] + r * f.s_src[p];
  for (int k = 0; k < nb; k++) {
    const LaneWeights l = lw[k];
    uint8x16_t a[P], b[P];
    uint16x8_t lo[P], hi[P];
    TAVO_UNROLL
    for (int p = 0; p < P; p++) {
      const common::neon::Window<KW> win = common::neon::load_window<KW>(src[p] + l.base);
      a[p] = common::neon::lookup(win, l.idx0);
      b[p] = common::neon::lookup(win, l.idx1);
    }
    TAVO_UNROLL
    for (int p = 0; p < P; p++) {
      lo[p] = vmull_u8(vget_low_u8(a[p]), vget_low_u8(l.w0));
      hi[p] = vmull_high_u8(a[p], l.w0);
    }
    TAVO_UNROLL
    for (int p = 0; p < P; p++) {
      lo[p] = vmlal_u8(lo[p], vget_low_u8(b[p]), vget_low_u8(l.w1));
      hi[p] = vmlal_high_u8(hi[p], b[p], l.w1);
    }
    TAVO_UNROLL
    for (int p = 0; p < P; p++) {
      vst1q_u16(h[p] + l.off, lo[p]);
      vst1q_u16(h[p] + l.off + 8, hi[p]);
    }
  }
}

// The slot that holds source row r, filtered now unless it is there; 'keep' is the
// slot that must not be overwritten (-1 for none).
template <int P, int KW>
TAVO_INLINE int slot_of(SumRows<P> &sr, int r, int keep, const Frame &f, const LaneWeights *lw,
                        int nb) {
  if (sr.row[0] == r) return 0;
  if (sr.row[1] == r) return 1;
  const int k = keep == 0 ? 1 : 0;
  filter_row<P, KW>(f, r, lw, nb, sr.h[k]);
  sr.row[k] = r;
  return k;
}

// The n outputs of a row from its filtered source rows: ((8 - b) top + b bottom) >> 6,
// every plane's step before the next (see RunRow::block).
template <int P>
TAVO_INLINE void blend_rows(const uint16_t (*top)[kSepChunk], const uint16_t (*bot)[kSepChunk],
                            int b, int n, uint8_t *out) {
  const uint16x8_t w0 = vdupq_n_u16(static_cast<uint16_t>(8 - b));
  const uint16x8_t w1 = vdupq_n_u16(static_cast<uint16_t>(b));
  auto block = [&](int q) {
    uint16x8_t lo[P], hi[P];
    TAVO_UNROLL
    for (int p = 0; p < P; p++) {
      lo[p] = vmulq_u16(vld1q_u16(top[p] + q), w0);
      hi[p] = vmulq_u16(vld1q_u16(top[p] + q + 8), w0);
    }
    TAVO_UNROLL
    for (int p = 0; p < P; p++) {
      lo[p] = vmlaq_u16(lo[p], vld1q_u16(bot[p] + q), w1);
      hi[p] = vmlaq_u16(hi[p], vld1q_u16(bot[p] + q + 8), w1);
    }
    TAVO_UNROLL
    for (int p = 0; p < P; p++)
      vst1q_u8(out + p * kPlane + q, vshrn_high_n_u16(vshrn_n_u16(lo[p], 6), hi[p], 6));
  };
  int q = 0;
  for (; q + 16 <= n; q += 16) block(q);
  if (q < n) block(n - 16);
}

// The same 16 outputs from q into v, as (8 top + b (bottom - top)) >> 6 with b in w1:
// one multiply a lane, which the conversion's multiplies that follow leave room for.
// The difference may wrap below zero, but the true sum lies in 0..16320, so wrapped
// 16-bit arithmetic lands on it exactly.
template <int P>
TAVO_INLINE void blend_block(const uint16_t (*top)[kSepChunk], const uint16_t (*bot)[kSepChunk],
                             uint16x8_t w1, int q, uint8x16_t *v) {
  uint16x8_t t_lo[P], t_hi[P], lo[P], hi[P];
  TAVO_UNROLL
  for (int p = 0; p < P; p++) {
    t_lo[p] = vld1q_u16(top[p] + q);
    t_hi[p] = vld1q_u16(top[p] + q + 8);
    lo[p] = vsubq_u16(vld1q_u16(bot[p] + q), t_lo[p]);
    hi[p] = vsubq_u16(vld1q_u16(bot[p] + q + 8), t_hi[p]);
  }
  TAVO_UNROLL
  for (int p = 0; p < P; p++) {
    lo[p] = vmlaq_u16(vshlq_n_u16(t_lo[p], 3), lo[p], w1);
    hi[p] = vmlaq_u16(vshlq_n_u16(t_hi[p], 3), hi[p], w1);
  }
  TAVO_UNROLL
  for (int p = 0; p < P; p++) v[p] = vshrn_high_n_u16(vshrn_n_u16(lo[p], 6), hi[p], 6);
}

// Where the separable path's rows go: into resampled rows for the kind's conversion
// (Buffered), or, for whole pixels from YUV, straight through the conversion of each
// block (Fused<K>), which spares the round trip of the samples through memory.
struct Buffered {
  explicit Buffered(const Sink &sk) : sink(sk) {}
  const Sink &sink;
  Pending rows;
  template <int P>
  TAVO_INLINE void row(const uint16_t (*top)[kSepChunk], const uint16_t (*bot)[kSepChunk], int b,
                       int j, int s, int n, bool last) {
    blend_rows<P>(top, bot, b, n, rows.next(j));
    rows.done(sink, s, n, last);
  }
};

// A whole row of whole pixels from YUV, each block blended and converted in
// registers. A function of its own (not inlined into the picture's loop), so that
// the conversion's constants and the row's pointers all stay in registers. Blocks
// lie at 16 q, the last one moved back to end at n (16 or more).
template <class K, int P>
TAVO_NOINLINE void fused_row(const uint16_t (*top)[kSepChunk], const uint16_t (*bot)[kSepChunk],
                             int b, int n, uint8_t *d) {
  constexpr int kCs = CsOf<K>::kCs, kBytes = K::kOrder.bytes;
  auto put = [d](int q, const uint8x16_t *v) {
    const uint8x16_t y = v[0], u = v[1], w = v[2], a = P == 4 ? v[P - 1] : vdupq_n_u8(255);
    const Rgb16 c = convert16(y, u, w);
    store_whole<kCs>(d + kBytes * q, c.r, green8(c), c.b, a);
  };
  const uint16x8_t w1 = vdupq_n_u16(static_cast<uint16_t>(b));
  // Two blocks a step, so that an in-order core has the second's blend to issue
  // while the first's conversion waits on its results.
  int q = 0;
  for (; q + 32 <= n; q += 32) {
    uint8x16_t v0[P], v1[P];
    blend_block<P>(top, bot, w1, q, v0);
    blend_block<P>(top, bot, w1, q + 16, v1);
    put(q, v0);
    put(q + 16, v1);
  }
  uint8x16_t v[P];
  if (q + 16 <= n) blend_block<P>(top, bot, w1, q, v), put(q, v), q += 16;
  if (q < n) blend_block<P>(top, bot, w1, n - 16, v), put(n - 16, v);
}

template <class K>
struct Fused {
  explicit Fused(const Sink &sk) : sink(sk) {}
  const Sink &sink;
  template <int P>
  TAVO_INLINE void row(const uint16_t (*top)[kSepChunk], const uint16_t (*bot)[kSepChunk], int b,
                       int j, int s, int n, bool) {
    fused_row<K, P>(top, bot, b, n,
                    sink.out0 + ptrdiff_t{j} * sink.out_stride + K::kOrder.bytes * s);
  }
};

template <int P, int KW, class Out>
void picture_separable(const Frame &f, const Columns &c, const Sink &sink) {
  Out out(sink);
  constexpr int kBlocks = kSepChunk / 16;
  LaneWeights lw[kBlocks];
  SumRows<P> sr;
  const uint8x16_t tap = vdupq_n_u8(static_cast<uint8_t>(c.tap)), eight = vdupq_n_u8(8);
  for (int s0 = 0; s0 < c.w; s0 += kSepChunk) {
    const Chunk ch = chunk_at<kSepChunk>(s0, c.w);
    const int n = ch.e - ch.s, nb = (n + 15) / 16;
    for (int k = 0; k < nb; k++) {
      const int i0 = ch.s + 16 * k < ch.e - 16 ? ch.s + 16 * k : ch.e - 16;
      const common::neon::BlockTaps t = common::neon::block_taps<KW>(c, i0);
      lw[k] = LaneWeights{
          t.idx0, vaddq_u8(t.idx0, tap), vsubq_u8(eight, t.phase), t.phase, t.base, i0 - ch.s};
    }
    sr.row[0] = sr.row[1] = -1;
    for (int j = 0; j < f.h; j++) {
      const RowAt at = row_at(f, j);
      const int k0 = slot_of<P, KW>(sr, at.r0, -1, f, lw, nb);
      const int k1 = slot_of<P, KW>(sr, at.r1, k0, f, lw, nb);
      out.template row<P>(sr.h[k0], sr.h[k1], at.phase, j, ch.s, n, j == f.h - 1);
    }
  }
}

// ---- Pixel by pixel, as the reference samples.
template <int P>
void picture_pixels(const Frame &f, const Sink &sink) {
  Pending rows;
  for (int s = 0; s < f.w; s += kChunk) {
    const int n = f.w - s < kChunk ? f.w - s : kChunk;
    for (int j = 0; j < f.h; j++) {
      const scaled::Row r = f.row(j);
      uint8_t *out = rows.next(j);
      for (int p = 0; p < P; p++) {
        const uint8_t *t = r.top[p], *b = r.bot[p];
        for (int i = 0; i < n; i++) {
          const uint32_t u = static_cast<uint32_t>(s + i) * static_cast<uint32_t>(f.ax.step);
          const int c0 = common::sample_of(u, f.ax.shift), c1 = c0 + f.ax.tap;
          const unsigned char *w = r.wt + 32 * common::phase_of(u);
          out[p * kPlane + i] = static_cast<uint8_t>(
              (w[0] * t[c0] + w[1] * t[c1] + w[2] * b[c0] + w[3] * b[c1]) >> 6);
        }
      }
      rows.done(sink, s, n, j == f.h - 1);
    }
  }
}

// The resampling of P planes by the columns' geometry, the separable path's rows
// going to Out.
template <int P, class Out>
void resample(const Frame &f, const Sink &sink) {
  using common::neon::Run1;
  using common::neon::Run2;
  using common::neon::Run4;
  const Columns c(f.w, f.ax.shift, f.ax.tap, f.ax.step);
  if (!c.k) return picture_pixels<P>(f, sink);
  // Runs are taken when the step lies within 2^11 of a whole advance that the loads
  // support, so that they are 16 outputs or longer.
  const common::Runs runs = common::make_runs(static_cast<int>(c.step));
  if (runs.delta >= -(1 << 11) && runs.delta <= (1 << 11)) {
    const int adv = runs.adv << c.shift;
    if (adv == 1 && c.tap == 1 && c.k == 2) return picture_runs<P, 2, Run1>(f, c, sink);
    if (adv == 2 && c.tap == 1 && c.k == 2) return picture_runs<P, 2, Run2>(f, c, sink);
    if (adv == 2 && c.tap == 1 && c.k == 3) return picture_runs<P, 3, Run2>(f, c, sink);
    if (adv == 4 && c.tap == 2 && c.k == 4) return picture_runs<P, 4, Run4>(f, c, sink);
  }
  switch (c.k) {
    case 1: return picture_separable<P, 1, Out>(f, c, sink);
    case 2: return picture_separable<P, 2, Out>(f, c, sink);
    case 3: return picture_separable<P, 3, Out>(f, c, sink);
    default: return picture_separable<P, 4, Out>(f, c, sink);
  }
}

struct NeonRows {
  template <class K>
  static void picture(const Frame &f) {
    const Sink sink{convert<K>, f.out0, f.alpha0, static_cast<int>(f.out_stride),
                    static_cast<int>(f.alpha_stride)};
    constexpr bool kFuse = K::kSrc == Src::kYuv && K::kDst == Dst::kWhole;
    using Out = typename std::conditional<kFuse, Fused<K>, Buffered>::type;
    resample<K::kPlanes, Out>(f, sink);
  }
};

}  // namespace
}  // namespace tavo::csc::neon

TAVO_CSC_RSZ_DEFINE(neon, NeonRows)
