// x86-64 row and picture kernels: the columns planned once per call, H rows of the
// source (common/gather_x86.h) blended vertically into the outputs. Whole-byte
// layouts gather their windows with byte shuffles; the 5-6-5 layouts filter the
// columns output by output into channel rows and pack eight outputs at a time.
// Reductions by about 2 of 1- and 4-byte pixels pair their taps without a plan
// (common/pairs_x86.h). Rows narrower than 16 outputs, and row kernels given a weight
// column that is not one of the table's, go output by output (pixels below).
#include "resize/irsz_x86.h"

#include "common/pairs_x86.h"
#include "common/plan_x86.h"

namespace tavo::resize::x86 {

using namespace common::x86;

namespace {

// Whole bytes in and out: H interleaved like the pixels, blended byte by byte.
template <int kBytes>
struct Whole {
  static constexpr int kPixel = kBytes;
  static constexpr bool kPairs = kBytes != 3;  // pairs_x86.h serves 1- and 4-byte pixels
  using Plan = Strip<kBytes>;
  static constexpr int kH = Plan::kMax * kBytes + 8;
  static TAVO_INLINE void row_h(const Plan &s, const uint8_t *row, uint16_t *h) {
    common::x86::row_h(s, row, h);
  }
  static TAVO_INLINE void emit(const Plan &s, const uint16_t *t, const uint16_t *d, int b,
                               uint8_t *out) {
    blend_bytes(t, d, b, s.n * kBytes, out + s.i0 * kBytes);
  }
};

// 5-6-5 out: H in three channel rows of kN values, the sums' top 5, 6 and 5 bits
// (each sum is below 2^14) packed eight outputs at a time.
template <class Taps>
struct To565 {
  static constexpr int kPixel = Taps::kBytes;
  static constexpr bool kPairs = false;
  using Plan = Strip<Taps::kBytes>;
  static constexpr int kN = Plan::kMax;
  static constexpr int kH = 3 * kN;
  static TAVO_INLINE void row_h(const Plan &s, const uint8_t *row, uint16_t *h) {
    for (int k = 0; k < s.n; k++) {
      const int x = s.x[k], a = s.a[k];
      int p0[3], p1[3];
      Taps::taps(row, x, p0);
      Taps::taps(row, x + s.tap, p1);
      for (int ch = 0; ch < 3; ch++)
        h[ch * kN + k] = static_cast<uint16_t>((8 - a) * p0[ch] + a * p1[ch]);
    }
  }
  static TAVO_INLINE void pack8(const uint16_t *t, const uint16_t *d, __m128i b, uint8_t *out) {
    const __m128i r = _mm_srli_epi16(vsum(t, d, b), 9);
    const __m128i g = _mm_srli_epi16(vsum(t + kN, d + kN, b), 8);
    const __m128i bl = _mm_srli_epi16(vsum(t + 2 * kN, d + 2 * kN, b), 9);
    store128(out, _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 11), _mm_slli_epi16(g, 5)), bl));
  }
  static TAVO_INLINE void emit(const Plan &s, const uint16_t *t, const uint16_t *d, int b,
                               uint8_t *out) {
    const __m128i bv = _mm_set1_epi16(static_cast<int16_t>(b));
    uint8_t *o = out + 2 * s.i0;
    int k = 0;
    for (; k + 8 <= s.n; k += 8) pack8(t + k, d + k, bv, o + 2 * k);
    if (k < s.n) pack8(t + s.n - 8, d + s.n - 8, bv, o + 2 * (s.n - 8));
  }
};

struct Bytes3 {
  static constexpr int kBytes = 3, kCh = 3;
  static TAVO_INLINE void taps(const uint8_t *row, int x, int *c) {
    for (int k = 0; k < 3; k++) c[k] = row[3 * x + k];
  }
};
// 5-6-5 fields widened to bytes, low bits zero.
struct Fields565 {
  static constexpr int kBytes = 2, kCh = 3;
  static TAVO_INLINE void taps(const uint8_t *row, int x, int *c) {
    const int p = row[2 * x] | row[2 * x + 1] << 8;
    c[0] = (p >> 11) << 3;
    c[1] = ((p >> 5) & 63) << 2;
    c[2] = (p & 31) << 3;
  }
};

// Pixels of kN whole bytes, one channel each.
template <int kN>
struct BytesIn {
  static constexpr int kCh = kN;
  static TAVO_INLINE void taps(const uint8_t *row, int x, int *c) {
    for (int k = 0; k < kN; k++) c[k] = row[kN * x + k];
  }
};

// A row as the reference computes it, each output from its four taps at its own
// position: channels In, out as bytes of the sums >> 6 (Out::kBytes) or as 5-6-5 fields
// of them. One plain loop per layout: the reference's rows would bring along runs that
// the compiler vectorises, for rows that never come here.
enum class Out { kBytes, k565, k565Fields };
template <class In, Out kOut>
void pixels(const void *const src[2], const unsigned char *wt, int w, int shift, int tap, int step,
            void *dst) {
  const uint8_t *top = static_cast<const uint8_t *>(src[0]);
  const uint8_t *bot = static_cast<const uint8_t *>(src[1]);
  uint8_t *out = static_cast<uint8_t *>(dst);
  constexpr int kCh = In::kCh;
  uint32_t u = 0;
  for (int i = 0; i < w; i++, u += static_cast<uint32_t>(step)) {
    const int x = sample_of(u, shift);
    const unsigned char *wa = wt + 32 * phase_of(u);
    int p00[4], p01[4], p10[4], p11[4], sum[4];
    In::taps(top, x, p00);
    In::taps(top, x + tap, p01);
    In::taps(bot, x, p10);
    In::taps(bot, x + tap, p11);
    for (int c = 0; c < kCh; c++)
      sum[c] = wa[0] * p00[c] + wa[1] * p01[c] + wa[2] * p10[c] + wa[3] * p11[c];
    if constexpr (kOut != Out::kBytes) {
      // The top 5, 6 and 5 bits of the 8-bit results; from 5-6-5 fields each is cut to
      // its field, which a weight column other than the table's can overflow.
      const int v =
          kOut == Out::k565Fields
              ? ((sum[0] >> 9) & 31) << 11 | ((sum[1] >> 8) & 63) << 5 | ((sum[2] >> 9) & 31)
              : (sum[0] >> 9) << 11 | (sum[1] >> 8) << 5 | (sum[2] >> 9);
      out[2 * i] = static_cast<uint8_t>(v);
      out[2 * i + 1] = static_cast<uint8_t>(v >> 8);
    } else {
      for (int c = 0; c < kCh; c++) out[kCh * i + c] = static_cast<uint8_t>(sum[c] >> 6);
    }
  }
}

// The row functor of plan_x86.h for layout F; rows(y) gives source row y.
template <class F, class Rows>
struct Filter {
  static constexpr int kStrip = F::Plan::kMax;
  Rows rows;
  typename F::Plan strip;
  alignas(32) uint16_t h[2][F::kH];
  uint8_t *out;
  ptrdiff_t s_dst;
  TAVO_INLINE void plan(const Columns &c, int i0, int n) { strip.build(c, i0, n); }
  TAVO_INLINE void hrow(int slot, int y) { F::row_h(strip, rows(y), h[slot]); }
  TAVO_INLINE void emit(int j, int top, int bot, int b) {
    F::emit(strip, h[top], h[bot], b, out + j * s_dst);
  }
};

struct PictureRows {
  const uint8_t *src;
  ptrdiff_t stride;
  TAVO_INLINE const uint8_t *operator()(int y) const { return src + y * stride; }
};
struct TwoRows {
  const uint8_t *top, *bot;
  TAVO_INLINE const uint8_t *operator()(int y) const { return y ? bot : top; }
};

// The vertical phase b of a weight column that is the table's column b in every
// entry a kernel reads, or -1.
int vertical_phase(const unsigned char *wt) {
  const int b = wt[2] >> 3;  // entry 0 holds 8 (8 - b), 0, 8 b, 0
  if ((wt[2] & 7) || b > 7) return -1;
  for (int a = 0; a < 8; a++)
    if (load<uint32_t>(wt + 32 * a) != load<uint32_t>(kWeights.w + 32 * a + 4 * b)) return -1;
  return b;
}

template <class F, LineFn kRef>
void line(const void *const src[2], const unsigned char *wt, int w, int shift, int tap, int step,
          void *dst) {
  const Axis ax{shift, step, tap};
  const bool pairs = F::kPairs && paired(ax);
  const int b = w >= 16 || pairs ? vertical_phase(wt) : -1;
  if (b < 0) return kRef(src, wt, w, shift, tap, step, dst);
  if constexpr (F::kPairs) {
    if (pairs) {
      PairRuns r;
      for (int i0 = 0; i0 < w; i0 = r.end) {
        r.build(ax, w, i0);
        pair_row<F::kPixel>(r, static_cast<const uint8_t *>(src[0]),
                            static_cast<const uint8_t *>(src[1]), b, static_cast<uint8_t *>(dst));
      }
      return;
    }
  }
  const Columns c(w, shift, tap, step);
  Filter<F, TwoRows> fn;
  fn.rows = TwoRows{static_cast<const uint8_t *>(src[0]), static_cast<const uint8_t *>(src[1])};
  fn.out = static_cast<uint8_t *>(dst);
  fn.s_dst = 0;
  for (int i0 = 0, n; i0 < w; i0 += n) {
    n = strip_outputs(w, i0, fn.kStrip);
    fn.plan(c, i0, n);
    fn.hrow(0, 0);
    if (b) fn.hrow(1, 1);
    fn.emit(0, 0, b ? 1 : 0, b);
  }
}

template <class F, LineFn kRef>
void full(const void *src, ptrdiff_t s_src, int w, int h, ptrdiff_t s_dst, void *dst, int xinfo,
          int yinfo) {
  const Axis ax = unpack_axis(xinfo);
  if constexpr (F::kPairs) {
    if (paired(ax))
      return pair_picture<F::kPixel>(ax, unpack_axis(yinfo), w, h,
                                     PictureRows{static_cast<const uint8_t *>(src), s_src},
                                     static_cast<uint8_t *>(dst), s_dst);
  }
  if (w < 16) return resize::full<kRef>(src, s_src, w, h, s_dst, dst, xinfo, yinfo);
  const Columns c(w, ax.shift, ax.tap, ax.step);
  Filter<F, PictureRows> fn;
  fn.rows = PictureRows{static_cast<const uint8_t *>(src), s_src};
  fn.out = static_cast<uint8_t *>(dst);
  fn.s_dst = s_dst;
  common::x86::picture(c, unpack_axis(yinfo), h, fn);
}

}  // namespace

void line_8b(const void *const src[2], const unsigned char *wt, int w, int shift, int tap, int step,
             void *dst) {
  line<Whole<1>, (pixels<BytesIn<1>, Out::kBytes>)>(src, wt, w, shift, tap, step, dst);
}
void full_8b(const void *src, ptrdiff_t s_src, int w, int h, ptrdiff_t s_dst, void *dst, int xinfo,
             int yinfo) {
  full<Whole<1>, (pixels<BytesIn<1>, Out::kBytes>)>(src, s_src, w, h, s_dst, dst, xinfo, yinfo);
}
void line_888(const void *const src[2], const unsigned char *wt, int w, int shift, int tap,
              int step, void *dst) {
  line<Whole<3>, (pixels<BytesIn<3>, Out::kBytes>)>(src, wt, w, shift, tap, step, dst);
}
void full_888(const void *src, ptrdiff_t s_src, int w, int h, ptrdiff_t s_dst, void *dst, int xinfo,
              int yinfo) {
  full<Whole<3>, (pixels<BytesIn<3>, Out::kBytes>)>(src, s_src, w, h, s_dst, dst, xinfo, yinfo);
}
void line_888_565(const void *const src[2], const unsigned char *wt, int w, int shift, int tap,
                  int step, void *dst) {
  line<To565<Bytes3>, (pixels<Bytes3, Out::k565>)>(src, wt, w, shift, tap, step, dst);
}
void full_888_565(const void *src, ptrdiff_t s_src, int w, int h, ptrdiff_t s_dst, void *dst,
                  int xinfo, int yinfo) {
  full<To565<Bytes3>, (pixels<Bytes3, Out::k565>)>(src, s_src, w, h, s_dst, dst, xinfo, yinfo);
}
void line_565(const void *const src[2], const unsigned char *wt, int w, int shift, int tap,
              int step, void *dst) {
  line<To565<Fields565>, (pixels<Fields565, Out::k565Fields>)>(src, wt, w, shift, tap, step, dst);
}
void full_565(const void *src, ptrdiff_t s_src, int w, int h, ptrdiff_t s_dst, void *dst, int xinfo,
              int yinfo) {
  full<To565<Fields565>, (pixels<Fields565, Out::k565Fields>)>(src, s_src, w, h, s_dst, dst, xinfo,
                                                               yinfo);
}
void line_8888(const void *const src[2], const unsigned char *wt, int w, int shift, int tap,
               int step, void *dst) {
  line<Whole<4>, (pixels<BytesIn<4>, Out::kBytes>)>(src, wt, w, shift, tap, step, dst);
}
void full_8888(const void *src, ptrdiff_t s_src, int w, int h, ptrdiff_t s_dst, void *dst,
               int xinfo, int yinfo) {
  full<Whole<4>, (pixels<BytesIn<4>, Out::kBytes>)>(src, s_src, w, h, s_dst, dst, xinfo, yinfo);
}

}  // namespace tavo::resize::x86
