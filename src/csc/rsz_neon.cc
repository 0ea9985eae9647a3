// NEON scaled conversions: each plane sampled 16 outputs at a time along a plan of
// the columns made once per picture (common/plan_neon.h), in long runs of one phase with
// de-interleaving loads and elsewhere by table lookups, converted in registers and
// stored as whole pixels or rgb565. Pictures that the gathering cannot serve (narrow
// outputs, reductions whose blocks span more than 64 source pixels) take the
// reference rows.
#include "csc/rsz_neon.h"
#include "common/plan_neon.h"
#include "csc/yuv2rgb_neon.h"

namespace tavo::csc::neon {
namespace {

using common::neon::Block;
using scaled::Alpha;
using scaled::Dst;
using scaled::Row;
using scaled::Src;

// rgb565 from bytes: R's top 5 bits, then G's top 6 and B's top 5 shifted in.
TAVO_INLINE uint16x8_t pack565(uint8x8_t r, uint8x8_t g, uint8x8_t b) {
  const uint16x8_t x = vsriq_n_u16(vshll_n_u8(r, 8), vshll_n_u8(g, 8), 5);
  return vsriq_n_u16(x, vshll_n_u8(b, 8), 11);
}

// The row functor (plan_neon.h) of kind K: every plane of a block sampled, then
// converted and stored. Rows go one at a time: two rows' planes would not fit the
// registers.
template <class K>
struct Blocks {
  static constexpr bool kRuns = true, kPairs = false;
  // Bytes per output in the row at r.out; whether alpha goes to a plane of its own.
  static constexpr int kOutBytes = K::kDst == Dst::kWhole ? K::kOrder.bytes : 2;
  static constexpr bool kAlphaPlane = K::kDst == Dst::k565 && K::kAlpha != Alpha::kNone;
  Row r;
  const unsigned char *wt;
  template <int N>
  TAVO_INLINE void run(const Block &b, int i0) {
    uint16x8x2_t s[4];
    TAVO_UNROLL
    for (int p = 0; p < K::kPlanes; p++)
      s[p] = common::neon::sums(common::neon::load_window<N>(r.top[p] + b.base),
                                common::neon::load_window<N>(r.bot[p] + b.base), b);
    emit(s, r.out, r.alpha, i0);
  }
  // 'blocks' blocks of a run from output i0, first tap x, then the one from i_last,
  // first tap x_last.
  template <class P>
  TAVO_INLINE void uniform(const uint8x16_t *w, int x, int i0, int blocks, int x_last, int i_last) {
    // The planes' pointers as separate variables, not an array, so that each becomes
    // an induction variable that the loads post-increment.
    constexpr bool kFour = K::kPlanes == 4;
    constexpr int kStep = 16 * P::kAdv;
    const uint8_t *t0 = r.top[0] + x, *t1 = r.top[1] + x, *t2 = r.top[2] + x;
    const uint8_t *b0 = r.bot[0] + x, *b1 = r.bot[1] + x, *b2 = r.bot[2] + x;
    const uint8_t *t3 = kFour ? r.top[3] + x : nullptr, *b3 = kFour ? r.bot[3] + x : nullptr;
    uint8_t *out = r.out + i0 * kOutBytes;
    uint8_t *alpha = kAlphaPlane ? r.alpha + i0 : nullptr;
    for (int k = 0; k < blocks; k++) {
      const uint8_t *const top[4] = {t0, t1, t2, t3}, *const bot[4] = {b0, b1, b2, b3};
      uniform_block<P>(w, top, bot, out, alpha, 0);
      t0 += kStep, t1 += kStep, t2 += kStep, b0 += kStep, b1 += kStep, b2 += kStep;
      if constexpr (kFour) t3 += kStep, b3 += kStep;
      out += 16 * kOutBytes;
      if constexpr (kAlphaPlane) alpha += 16;
    }
    const uint8_t *top[4], *bot[4];
    TAVO_UNROLL
    for (int p = 0; p < K::kPlanes; p++) top[p] = r.top[p] + x_last, bot[p] = r.bot[p] + x_last;
    uniform_block<P>(w, top, bot, r.out, r.alpha, i_last);
  }
  template <class P>
  TAVO_INLINE void uniform_block(const uint8x16_t *w, const uint8_t *const *top,
                                 const uint8_t *const *bot, uint8_t *out, uint8_t *alpha, int i0) {
    uint16x8x2_t s[4];
    TAVO_UNROLL
    for (int p = 0; p < K::kPlanes; p++) {
      const uint8x16x2_t t = P::template load<1>(top[p]), d = P::template load<1>(bot[p]);
      s[p] = common::neon::sums4(t.val[0], t.val[1], d.val[0], d.val[1], w);
    }
    emit(s, out, alpha, i0);
  }
  // Outputs i0 .. i0 + 15 from the planes' sums, to the row at out (and alpha).
  static TAVO_INLINE void emit(const uint16x8x2_t *s, uint8_t *out, uint8_t *alpha, int i0) {
    uint8x16_t c[4];
    if constexpr (K::kSrc == Src::kYuv) {
      // The sums shifted back are the interpolated 8-bit samples.
      const Rgb16 x = convert16(common::neon::narrow(s[0]), common::neon::narrow(s[1]),
                                common::neon::narrow(s[2]));
      c[0] = x.r, c[1] = green8(x), c[2] = x.b;
    } else {
      c[0] = common::neon::narrow(s[0]), c[1] = common::neon::narrow(s[1]);
      c[2] = common::neon::narrow(s[2]);
    }
    c[3] = K::kAlpha == Alpha::kPlane ? common::neon::narrow(s[3]) : vdupq_n_u8(255);
    if constexpr (K::kDst == Dst::kWhole) {
      constexpr PixelOrder o = K::kOrder;
      uint8_t *p = out + o.bytes * i0;
      // Clang's store intrinsics are macros: the braced pixels go in a variable.
      if constexpr (o.bytes == 3) {
        const uint8x16x3_t px = {{c[o.component[0]], c[o.component[1]], c[o.component[2]]}};
        vst3q_u8(p, px);
      } else {
        const uint8x16x4_t px = {
            {c[o.component[0]], c[o.component[1]], c[o.component[2]], c[o.component[3]]}};
        vst4q_u8(p, px);
      }
    } else {
      (void)alpha;
      uint8_t *p = out + 2 * i0;
      vst1q_u8(p, vreinterpretq_u8_u16(
                      pack565(vget_low_u8(c[0]), vget_low_u8(c[1]), vget_low_u8(c[2]))));
      vst1q_u8(p + 16, vreinterpretq_u8_u16(
                           pack565(vget_high_u8(c[0]), vget_high_u8(c[1]), vget_high_u8(c[2]))));
      if constexpr (K::kAlpha != Alpha::kNone) vst1q_u8(alpha + i0, c[3]);
    }
  }
};

template <class K>
struct FrameRows {
  const scaled::Frame &f;
  TAVO_INLINE Blocks<K> row(int i) const {
    const Row r = f.row(i);
    return Blocks<K>{r, r.wt};
  }
};

struct NeonRows {
  template <class K>
  static void picture(const scaled::Frame &f) {
    const common::neon::Columns c(f.w, f.ax.shift, f.ax.tap, f.ax.step);
    if (!c.k) return ref::picture_ref<K>(f);
    common::neon::picture(c, f.h, FrameRows<K>{f});
  }
};

}  // namespace
}  // namespace tavo::csc::neon

TAVO_CSC_RSZ_DEFINE(neon, NeonRows)
