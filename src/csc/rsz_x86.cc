// x86-64 scaled conversions: each plane filtered along the columns once per source
// row (common/gather_x86.h, plan_x86.h), the planes' rows blended vertically 16
// outputs at a time (32 at level 3), then converted and stored: YUV samples by the
// unscaled conversions' formula taken in their 16-bit lanes (convert16, rsz_x86.h),
// the stores those of the unscaled conversions (rows_x86.h). Reductions by about 2 along the rows
// take each plane's samples straight from its two rows instead (common/pairs_x86.h). Pictures
// narrower than 16 outputs go pixel by pixel (pixels below).
#include "csc/rsz_x86.h"

#include <type_traits>

#include "common/pairs_x86.h"
#include "common/plan_x86.h"
#include "csc/yuv2rgb_x86.h"

namespace tavo::csc::x86 {
namespace {

using common::x86::Columns;
using common::x86::PairRuns;
using common::x86::PairWeights;
using common::x86::Strip;
using common::x86::vsum;
using scaled::Alpha;
using scaled::Dst;
using scaled::Frame;
using scaled::Kind;
using scaled::row_ptrs;
using scaled::RowPtrs;
using scaled::Src;

// The colour space of a kind, which the whole-pixel stores of rows_x86.h take.
template <class K>
struct CsOf;
template <Src S, Alpha A, Dst D, int kCs>
struct CsOf<Kind<S, A, D, kCs>> {
  static constexpr int kValue = kCs;
};

// The kind whose code serves K. RGB samples go to the stores unchanged, so byte orders
// that differ only in which plane feeds which byte take the planes in another order
// (arrange below) instead of code of their own: R and B exchanged, and alpha first or
// last where alpha is a plane. Where alpha is the constant 255 its place stays in the
// code; YUV kinds keep theirs, since their formula treats U and V apart.
template <class K>
struct Canon {
  using Type = K;
};
template <Alpha A, int kCs>
struct Canon<Kind<Src::kRgb, A, Dst::kWhole, kCs>> {
  static constexpr int kValue = kCs < 500 ? 400 : A == Alpha::kPlane || kCs < 502 ? 500 : 502;
  using Type = Kind<Src::kRgb, A, Dst::kWhole, kValue>;
};

// Outputs i .. i + V::kBytes - 1 of R, G, B, A bytes stored.
template <class K, typename V>
TAVO_INLINE void store_out(V, typename V::T r, typename V::T g, typename V::T bl, typename V::T a,
                           int i, uint8_t *out, uint8_t *alpha) {
  if constexpr (K::kDst == Dst::kWhole) {
    store_whole<CsOf<K>::kValue>(V{}, out + K::kOrder.bytes * i, r, g, bl, a);
  } else {
    store565(V{}, out + 2 * i, r, g, bl);
    if constexpr (K::kAlpha != Alpha::kNone) V::store(alpha + i, a);
  }
}

// Outputs i .. i + V::kBytes - 1 from the planes' samples s: converted by the
// unscaled conversions' core, as the reference samples and then converts, and
// stored.
template <class K, typename V>
TAVO_INLINE void finish(V, const typename V::T *s, int i, uint8_t *out, uint8_t *alpha) {
  using T = typename V::T;
  T r = s[0], g = s[1], bl = s[2];
  if constexpr (K::kSrc == Src::kYuv) {
    const RgbV<V> c = convert(V{}, s[0], s[1], s[2]);
    r = c.r, g = c.g, bl = c.b;
  }
  const T a = K::kAlpha == Alpha::kPlane ? s[3] : V::set8(0xFF);
  store_out<K>(V{}, r, g, bl, a, i, out, alpha);
}

// The samples of V::kBytes outputs from two H rows in 16-bit lanes, halves as the
// byte unpacks of convert() order them: outputs 0-7 and 8-15 (128-bit); 0-7 with
// 16-23 and 8-15 with 24-31 (256-bit).
TAVO_INLINE void sample_halves(V128, const uint16_t *t, const uint16_t *d, __m128i bv,
                               __m128i (&s)[2]) {
  s[0] = _mm_srli_epi16(vsum(t, d, bv), 6);
  s[1] = _mm_srli_epi16(vsum(t + 8, d + 8, bv), 6);
}
#if TAVO_X86_LEVEL >= 3
TAVO_INLINE void sample_halves(V256, const uint16_t *t, const uint16_t *d, __m256i bv,
                               __m256i (&s)[2]) {
  const __m256i lo = _mm256_srli_epi16(vsum(t, d, bv), 6);
  const __m256i hi = _mm256_srli_epi16(vsum(t + 16, d + 16, bv), 6);
  s[0] = _mm256_permute2x128_si256(lo, hi, 0x20);
  s[1] = _mm256_permute2x128_si256(lo, hi, 0x31);
}
#endif

// The row functor of plan_x86.h for kind K: H rows of every plane in two slots.
template <class K>
struct Planes {
  static constexpr int kPlanes = K::kPlanes;
  static constexpr int kStrip = Strip<1>::kMax;
  const Frame &f;
  Strip<1> strip;
  alignas(32) uint16_t h[2][kPlanes][kStrip + 8];

  explicit Planes(const Frame &frame) : f(frame) {}
  TAVO_INLINE void plan(const Columns &c, int i0, int n) { strip.build(c, i0, n); }
  TAVO_INLINE void hrow(int slot, int y) {
    for (int p = 0; p < kPlanes; p++)
      common::x86::row_h(strip, f.planes[p] + y * f.s_src[p], h[slot][p]);
  }
  // The strip's outputs of row j, in the widest steps that fit; the last step ends at
  // the strip's end, overlapping the one before (a strip has at least 16 outputs).
  TAVO_INLINE void emit(int j, int top, int bot, int b) {
    uint8_t *out = f.out0 + j * f.out_stride;
    uint8_t *alpha = f.alpha0 ? f.alpha0 + j * f.alpha_stride : nullptr;
    const int n = strip.n;
    int k = 0;
#if TAVO_X86_LEVEL >= 3
    for (; k + 32 <= n; k += 32) block(V256{}, top, bot, b, k, out, alpha);
#endif
    for (; k + 16 <= n; k += 16) block(V128{}, top, bot, b, k, out, alpha);
    if (k < n) block(V128{}, top, bot, b, n - 16, out, alpha);
  }
  // Outputs i0 + k .. i0 + k + V::kBytes - 1 from the H rows: YUV samples go to the
  // colour formula in their 16-bit lanes, other samples are packed to bytes.
  template <typename V>
  TAVO_INLINE void block(V, int top, int bot, int b, int k, uint8_t *out, uint8_t *alpha) {
    using T = typename V::T;
    const T bv = V::set16(b);
    T s[4][2];
    for (int p = 0; p < kPlanes; p++) sample_halves(V{}, h[top][p] + k, h[bot][p] + k, bv, s[p]);
    T r, g, bl;
    if constexpr (K::kSrc == Src::kYuv) {
      const RgbV<V> c = convert16(V{}, s[0], s[1], s[2]);
      r = c.r, g = c.g, bl = c.b;
    } else {
      r = V::packus16(s[0][0], s[0][1]);
      g = V::packus16(s[1][0], s[1][1]);
      bl = V::packus16(s[2][0], s[2][1]);
    }
    const T a = K::kAlpha == Alpha::kPlane ? V::packus16(s[3][0], s[3][1]) : V::set8(0xFF);
    store_out<K>(V{}, r, g, bl, a, strip.i0 + k, out, alpha);
  }
};

// The steps of paired reductions (common/pairs_x86.h) for kind K: each plane's
// samples straight from its rows, then converted and stored.
template <class K>
struct PairSteps {
  static constexpr int kStep = 16;
  RowPtrs r;
  template <bool kBot>
  TAVO_INLINE void step1(const PairWeights &pw, int i, int x) {
    __m128i s[4];
    for (int p = 0; p < K::kPlanes; p++)
      s[p] = common::x86::pairs16<1, kBot>(r.top[p] + x, r.bot[p] + x, pw);
    finish<K>(V128{}, s, i, r.out, r.alpha);
  }
#if TAVO_X86_LEVEL >= 3
  template <bool kBot>
  TAVO_INLINE void step2(const PairWeights &pw, int i, int x) {
    __m256i s[4];
    for (int p = 0; p < K::kPlanes; p++)
      s[p] = common::x86::pairs32<1, kBot>(r.top[p] + x, r.bot[p] + x, pw);
    finish<K>(V256{}, s, i, r.out, r.alpha);
  }
#endif
  template <bool kBot>
  TAVO_INLINE void one(const PairWeights &pw, int i, int x) {
    ref::pixel_ref<K>(r, pw.w, x, x + 1, i);
  }
};

template <class K>
void pair_picture(const Frame &f) {
  PairRuns runs;
  for (int i0 = 0; i0 < f.w; i0 = runs.end) {
    runs.build(f.ax, f.w, i0);
    for (int j = 0; j < f.h; j++) {
      PairSteps<K> st{row_ptrs(f.row(j))};
      const int b = common::phase_of(static_cast<uint32_t>(j) * static_cast<uint32_t>(f.ay.step));
      // Rows at phase 0 too read their lower rows, at weight 0, as the reference
      // does: one copy of the steps instead of two (each holds the colour formula).
      common::x86::pair_steps<true>(runs, b, st);
    }
  }
}

// Each output pixel from its own taps, as the reference samples: for pictures too
// narrow for a vector step. One plain loop per kind, not the reference's rows, whose
// runs the compiler vectorises into code that such pictures never need.
template <class K>
void pixels(const Frame &f) {
  for (int j = 0; j < f.h; j++) {
    const scaled::Row row = f.row(j);
    const RowPtrs r = row_ptrs(row);
    uint32_t u = 0;
    for (int i = 0; i < f.w; i++, u += static_cast<uint32_t>(f.ax.step)) {
      const int c0 = common::sample_of(u, f.ax.shift);
      ref::pixel_ref<K>(r, row.wt + 32 * common::phase_of(u), c0, c0 + f.ax.tap, i);
    }
  }
}

// The frame f of kind K with its planes in the order that the code of kind C takes:
// C's byte k from the plane of K's byte k.
template <class K, class C>
Frame arrange(const Frame &f) {
  Frame g = f;
  for (int k = 0; k < K::kOrder.bytes; k++) {
    const int from = K::kOrder.component[k], to = C::kOrder.component[k];
    if (from < K::kPlanes) g.planes[to] = f.planes[from], g.s_src[to] = f.s_src[from];
  }
  return g;
}

template <class K>
void picture_of(const Frame &f) {
  if (common::x86::paired(f.ax)) return pair_picture<K>(f);
  if (f.w < 16) return pixels<K>(f);
  const Columns c(f.w, f.ax.shift, f.ax.tap, f.ax.step);
  Planes<K> fn(f);
  common::x86::picture(c, f.ay, f.h, fn);
}

struct X86Rows {
  template <class K>
  static void picture(const Frame &f) {
    using C = typename Canon<K>::Type;
    if constexpr (std::is_same_v<C, K>)
      picture_of<K>(f);
    else
      picture_of<C>(arrange<K, C>(f));
  }
};

}  // namespace
}  // namespace tavo::csc::x86

TAVO_CSC_RSZ_DEFINE(x86, X86Rows)
