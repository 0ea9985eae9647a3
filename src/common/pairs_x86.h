// x86-64 reductions by about 2 along the rows: each output reads two neighbouring
// source pixels, and within a run (runs.h) the first tap moves on by exactly two
// pixels per output at one phase. Such a row needs no plan: the taps of consecutive
// outputs are consecutive bytes, so one load holds the pairs of several outputs, a
// fixed byte shuffle (none for 1-byte pixels) puts each channel's two taps side by
// side, and one multiply-add weighs them.
//
// The weights are the table's four products for the run's phase a and the row's
// vertical phase b, applied to the upper and lower rows directly:
//   out = (w0 top[x] + w1 top[x + 1] + w2 bot[x] + w3 bot[x + 1]) >> 6
// is the reference's sum, term for term. Each pair sum is at most 64 * 255 and the
// whole sum at most 64 * 255 (the weights add up to 64), so the 16-bit lanes hold
// them exactly and the saturating multiply-add and pack never act. At b = 0 the lower
// row has weight 0, and the steps told so (kBot false) do not read it. Nothing is planned or kept
// between rows, so the reductions take no stack for a plan and never write and reread filtered
// rows.
#ifndef TAVO_SRC_COMMON_PAIRS_X86_H
#define TAVO_SRC_COMMON_PAIRS_X86_H

#include "common/gather_x86.h"
#include "common/runs.h"

namespace tavo::common::x86 {

// Whether rows along ax pair their taps this way: the second tap the next pixel and
// runs that advance by two pixels, at least 16 outputs long (the rule under which
// the reference also goes run by run).
constexpr bool paired(const Axis &ax) {
  const Runs r = make_runs(ax.step);
  return ax.shift == 0 && ax.tap == 1 && r.adv == 2 && r.delta >= -(1 << 11) && r.delta <= 1 << 11;
}

// The runs of a paired row from output i0 on, as many as fit (kMax; every run but
// the row's first and last is at least 16 outputs long): run r covers outputs
// i[r] .. i[r] + n[r] - 1, its first output's first tap is pixel x[r] and its phase
// a[r]. The runs are the same in every row of a picture, so a picture plans them once
// per batch of columns and follows them down its rows.
struct PairRuns {
  static constexpr int kMax = 64;
  int count, end;  // runs planned; the output after the last of them
  int w;           // outputs of the row
  int reach;       // the last pixel that a step may read, -1 for none past the taps
  int32_t i[kMax], n[kMax], x[kMax];
  uint8_t a[kMax];

  void build(const Axis &ax, int w_, int i0) {
    const Runs runs = make_runs(ax.step);
    w = w_;
    // The last output's second tap, where positions do not wrap around 2^32 (a line
    // kernel's may); where they do, no step reads past its own taps.
    const uint64_t last = uint64_t{static_cast<uint32_t>(w - 1)} * static_cast<uint32_t>(ax.step);
    reach = last < (uint64_t{1} << 32) ? sample_of(static_cast<uint32_t>(last), ax.shift) + 1 : -1;
    count = 0;
    for (end = i0; end < w && count < kMax; count++) {
      const uint32_t u = static_cast<uint32_t>(end) * static_cast<uint32_t>(ax.step);
      i[count] = end;
      n[count] = runs.length(u, w - end);
      x[count] = sample_of(u, ax.shift);
      a[count] = static_cast<uint8_t>(phase_of(u));
      end += n[count];
    }
  }
};

// The four weights of phase (a, b), and as pmaddubsw's operands the byte pairs
// (w0, w1) and (w2, w3) in every 16-bit lane, for the upper and lower rows.
struct PairWeights {
  const uint8_t *w;
  __m128i top, bot;
#if TAVO_X86_LEVEL >= 3
  __m256i top2, bot2;
#endif
  TAVO_INLINE PairWeights(int a, int b) : w(kWeights.w + 32 * a + 4 * b) {
    top = _mm_set1_epi16(load<int16_t>(w));
    bot = _mm_set1_epi16(load<int16_t>(w + 2));
#if TAVO_X86_LEVEL >= 3
    top2 = _mm256_set1_epi16(load<int16_t>(w));
    bot2 = _mm256_set1_epi16(load<int16_t>(w + 2));
#endif
  }
};

// Channel c of pixels 2k and 2k + 1 side by side: bytes 0 and 4, 1 and 5, ... of
// each 8. 1-byte pixels are in place already.
alignas(16) inline constexpr uint8_t kPairs4[16] = {0, 4,  1, 5,  2,  6,  3,  7,
                                                    8, 12, 9, 13, 10, 14, 11, 15};

// The pair sums of 16 source bytes: 8 of them, one per output channel.
template <int kBytes>
TAVO_INLINE __m128i pair_sums(const uint8_t *p, __m128i w) {
  static_assert(kBytes == 1 || kBytes == 4, "pixels of 1 or 4 bytes");
  __m128i v = load128(p);
  if constexpr (kBytes == 4) v = _mm_shuffle_epi8(v, load128(kPairs4));
  return _mm_maddubs_epi16(v, w);
}
#if TAVO_X86_LEVEL >= 3
template <int kBytes>
TAVO_INLINE __m256i pair_sums(const uint8_t *p, __m256i w) {
  static_assert(kBytes == 1 || kBytes == 4, "pixels of 1 or 4 bytes");
  __m256i v = load256(p);
  if constexpr (kBytes == 4)
    v = _mm256_shuffle_epi8(v, _mm256_broadcastsi128_si256(load128(kPairs4)));
  return _mm256_maddubs_epi16(v, w);
}
#endif

// 16 output bytes from the 32 source bytes of each row at t and d; kBot false for a
// vertical phase of 0 (d is not read).
template <int kBytes, bool kBot>
TAVO_INLINE __m128i pairs16(const uint8_t *t, const uint8_t *d, const PairWeights &pw) {
  __m128i lo = pair_sums<kBytes>(t, pw.top), hi = pair_sums<kBytes>(t + 16, pw.top);
  if constexpr (kBot) {
    lo = _mm_add_epi16(lo, pair_sums<kBytes>(d, pw.bot));
    hi = _mm_add_epi16(hi, pair_sums<kBytes>(d + 16, pw.bot));
  }
  return _mm_packus_epi16(_mm_srli_epi16(lo, 6), _mm_srli_epi16(hi, 6));
}
#if TAVO_X86_LEVEL >= 3
// 32 output bytes from 64 source bytes of each row.
template <int kBytes, bool kBot>
TAVO_INLINE __m256i pairs32(const uint8_t *t, const uint8_t *d, const PairWeights &pw) {
  __m256i lo = pair_sums<kBytes>(t, pw.top2), hi = pair_sums<kBytes>(t + 32, pw.top2);
  if constexpr (kBot) {
    lo = _mm256_add_epi16(lo, pair_sums<kBytes>(d, pw.bot2));
    hi = _mm256_add_epi16(hi, pair_sums<kBytes>(d + 32, pw.bot2));
  }
  // The pack works within halves: the quarters come out 0, 2, 1, 3.
  return _mm256_permute4x64_epi64(
      _mm256_packus_epi16(_mm256_srli_epi16(lo, 6), _mm256_srli_epi16(hi, 6)), 0xD8);
}
#endif

// One output channel value as the reference computes it, from its taps t[0] and
// t[next] of the upper row and d[0] and d[next] of the lower one.
TAVO_INLINE uint8_t pair_value(const uint8_t *t, const uint8_t *d, int next, const PairWeights &pw,
                               bool bot) {
  int s = pw.w[0] * t[0] + pw.w[1] * t[next];
  if (bot) s += pw.w[2] * d[0] + pw.w[3] * d[next];
  return static_cast<uint8_t>(s >> 6);
}

// The steps of one row along the runs of r at vertical phase b. Steps serves them:
//   kStep                      outputs of a 128-bit step
//   step1<kBot>(pw, i, x)      outputs i .. i + kStep - 1, the first one's first tap x
//   step2<kBot>(pw, i, x)      2 kStep outputs at once (level 3)
//   one<kBot>(pw, i, x)        output i alone, as the reference computes it
// all at the weights pw of a run, the taps of each output two pixels after the one
// before. Each run takes the widest steps that fit. What is left of it goes by one
// step that runs on past its end where a later run follows, rewriting what it wrote
// there, and the step's reads and writes stay in the row; else by a step that ends
// at the run's end and overlaps the one before (the same outputs, the same values);
// a run shorter than a step, and without room, output by output. A row's short last
// run goes first, by a step that ends at the row's end and reaches back into the runs
// before it, which rewrite those outputs after it.
template <bool kBot, class Steps>
TAVO_INLINE void pair_steps(const PairRuns &r, int b, Steps &st) {
  constexpr int S = Steps::kStep;
  int count = r.count, limit = r.w;
  if (count > 0) {
    const int k = count - 1, i = r.i[k], n = r.n[k], back = S - n;
    if (i + n == r.w && back > 0 && i >= back && r.x[k] >= 2 * back) {
      st.template step1<kBot>(PairWeights(r.a[k], b), i - back, r.x[k] - 2 * back);
      limit = i;
      count--;
    }
  }
  for (int k = 0; k < count; k++) {
    const PairWeights pw(r.a[k], b);
    const int i = r.i[k], n = r.n[k], x = r.x[k];
    // Whether a step of c outputs from output m of the run may run past its end.
    auto room = [&](int m, int c) {
      return i + n < r.w && i + m + c <= limit && x + 2 * (m + c) - 1 <= r.reach;
    };
    int m = 0;
#if TAVO_X86_LEVEL >= 3
    for (; m + 2 * S <= n; m += 2 * S) st.template step2<kBot>(pw, i + m, x + 2 * m);
    if (n - m > S && room(m, 2 * S)) {
      st.template step2<kBot>(pw, i + m, x + 2 * m);
      continue;
    }
#endif
    for (; m + S <= n; m += S) st.template step1<kBot>(pw, i + m, x + 2 * m);
    if (m == n) continue;
    if (room(m, S))
      st.template step1<kBot>(pw, i + m, x + 2 * m);
    else if (n >= S)
      st.template step1<kBot>(pw, i + n - S, x + 2 * (n - S));
    else
      for (; m < n; m++) st.template one<kBot>(pw, i + m, x + 2 * m);
  }
}

// The steps of whole-byte pixels of kBytes bytes, from the rows top and bot.
template <int kBytes>
struct PixelSteps {
  static constexpr int kStep = 16 / kBytes;
  const uint8_t *top, *bot;
  uint8_t *out;
  template <bool kBot>
  TAVO_INLINE void step1(const PairWeights &pw, int i, int x) {
    const ptrdiff_t at = ptrdiff_t{kBytes} * x;
    store128(out + ptrdiff_t{kBytes} * i, pairs16<kBytes, kBot>(top + at, bot + at, pw));
  }
#if TAVO_X86_LEVEL >= 3
  template <bool kBot>
  TAVO_INLINE void step2(const PairWeights &pw, int i, int x) {
    const ptrdiff_t at = ptrdiff_t{kBytes} * x;
    store256(out + ptrdiff_t{kBytes} * i, pairs32<kBytes, kBot>(top + at, bot + at, pw));
  }
#endif
  template <bool kBot>
  TAVO_INLINE void one(const PairWeights &pw, int i, int x) {
    for (int c = 0; c < kBytes; c++) {
      const ptrdiff_t at = ptrdiff_t{kBytes} * x + c;
      out[ptrdiff_t{kBytes} * i + c] = pair_value(top + at, bot + at, kBytes, pw, kBot);
    }
  }
};

// The runs' outputs of one row from the rows top and bot (read only when b > 0) at
// vertical phase b.
template <int kBytes>
void pair_row(const PairRuns &r, const uint8_t *top, const uint8_t *bot, int b, uint8_t *out) {
  PixelSteps<kBytes> st{top, b ? bot : top, out};
  if (b)
    pair_steps<true>(r, b, st);
  else
    pair_steps<false>(r, b, st);
}

// h rows of w outputs along the paired axis ax; row j reads rows(y) for the source
// rows y of its position j * ay.step and goes to out + j * s_dst.
template <int kBytes, class Rows>
void pair_picture(const Axis &ax, const Axis &ay, int w, int h, Rows rows, uint8_t *out,
                  ptrdiff_t s_dst) {
  PairRuns r;
  for (int i0 = 0; i0 < w; i0 = r.end) {
    r.build(ax, w, i0);
    uint32_t v = 0;
    for (int j = 0; j < h; j++, v += static_cast<uint32_t>(ay.step)) {
      const int y = sample_of(v, ay.shift);
      pair_row<kBytes>(r, rows(y), rows(y + ay.tap), phase_of(v), out + j * s_dst);
    }
  }
}

}  // namespace tavo::common::x86

#endif  // TAVO_SRC_COMMON_PAIRS_X86_H
