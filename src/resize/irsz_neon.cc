// NEON row and picture kernels: 16 outputs per step, following a plan of the columns
// (plan_neon.h) made once per call. Gathered blocks load their window de-interleaved
// into channel planes and store the channels' results re-interleaved or packed; gray
// and 4-byte rows also take long runs of one phase, their channels left interleaved
// since one output's channels share its weights. Rows too short for a window, and
// reductions whose blocks span more than 64 source pixels, take the reference.
#include "resize/irsz_neon.h"
#include "common/plan_neon.h"

namespace tavo::resize::neon {

using namespace common::neon;

namespace {

// 5-6-5 from three channels' sums (each below 2^14): the top 5, 6 and 5 bits of the
// 14-bit sums, that is s0 >> 9, s1 >> 8 and s2 >> 9, placed by shift-and-insert.
TAVO_INLINE uint16x8_t pack565(uint16x8_t s0, uint16x8_t s1, uint16x8_t s2) {
  const uint16x8_t r = vsriq_n_u16(vshlq_n_u16(s0, 2), vshlq_n_u16(s1, 2), 5);
  return vsriq_n_u16(r, vshlq_n_u16(s2, 2), 11);
}

TAVO_INLINE void store565(uint8_t *p, const uint16x8x2_t *s) {
  vst1q_u8(p, vreinterpretq_u8_u16(pack565(s[0].val[0], s[1].val[0], s[2].val[0])));
  vst1q_u8(p + 16, vreinterpretq_u8_u16(pack565(s[0].val[1], s[1].val[1], s[2].val[1])));
}

// The layouts: bytes per source and destination pixel, channels, whether runs apply
// (whole pixels of one or four bytes). The layouts of several channels load() their
// window de-interleaved, v[c][k] holding register k of channel c.
struct Gray {
  static constexpr int kBytes = 1, kOut = 1, kCh = 1;
  static constexpr bool kRuns = true;
  static TAVO_INLINE void store(uint8_t *p, const uint16x8x2_t *s) { vst1q_u8(p, narrow(s[0])); }
};

struct Rgb {
  static constexpr int kBytes = 3, kOut = 3, kCh = 3;
  static constexpr bool kRuns = false;
  template <int K>
  static TAVO_INLINE void load(const uint8_t *p, uint8x16_t (&v)[3][K]) {
    TAVO_UNROLL
    for (int k = 0; k < K; k++) {
      const uint8x16x3_t x = vld3q_u8(p + 48 * k);
      TAVO_UNROLL
      for (int j = 0; j < 3; j++) v[j][k] = x.val[j];
    }
  }
  static TAVO_INLINE void store(uint8_t *p, const uint16x8x2_t *s) {
    // (Clang's store intrinsics are macros: the braced pixels go in a variable.)
    const uint8x16x3_t px = {{narrow(s[0]), narrow(s[1]), narrow(s[2])}};
    vst3q_u8(p, px);
  }
};

struct RgbTo565 : Rgb {
  static constexpr int kOut = 2;
  static TAVO_INLINE void store(uint8_t *p, const uint16x8x2_t *s) { store565(p, s); }
};

struct Rgba {
  static constexpr int kBytes = 4, kOut = 4, kCh = 4;
  static constexpr bool kRuns = true;
  template <int K>
  static TAVO_INLINE void load(const uint8_t *p, uint8x16_t (&v)[4][K]) {
    TAVO_UNROLL
    for (int k = 0; k < K; k++) {
      const uint8x16x4_t x = vld4q_u8(p + 64 * k);
      TAVO_UNROLL
      for (int j = 0; j < 4; j++) v[j][k] = x.val[j];
    }
  }
  static TAVO_INLINE void store(uint8_t *p, const uint16x8x2_t *s) {
    const uint8x16x4_t px = {{narrow(s[0]), narrow(s[1]), narrow(s[2]), narrow(s[3])}};
    vst4q_u8(p, px);
  }
};

// 5-6-5 fields widened to bytes with zero low bits: (p >> 11) << 3 is the high byte
// masked, ((p >> 5) & 63) << 2 the byte of p >> 3 masked, (p & 31) << 3 the low byte
// of p << 3.
struct Rgb565 {
  static constexpr int kBytes = 2, kOut = 2, kCh = 3;
  static constexpr bool kRuns = false;
  template <int K>
  static TAVO_INLINE void load(const uint8_t *p, uint8x16_t (&v)[3][K]) {
    TAVO_UNROLL
    for (int k = 0; k < K; k++) {
      const uint16x8_t a = vreinterpretq_u16_u8(vld1q_u8(p + 32 * k));
      const uint16x8_t b = vreinterpretq_u16_u8(vld1q_u8(p + 32 * k + 16));
      v[0][k] = vandq_u8(vshrn_high_n_u16(vshrn_n_u16(a, 8), b, 8), vdupq_n_u8(0xF8));
      v[1][k] = vandq_u8(vshrn_high_n_u16(vshrn_n_u16(a, 3), b, 3), vdupq_n_u8(0xFC));
      v[2][k] = vmovn_high_u16(vmovn_u16(vshlq_n_u16(a, 3)), vshlq_n_u16(b, 3));
    }
  }
  static TAVO_INLINE void store(uint8_t *p, const uint16x8x2_t *s) { store565(p, s); }
};

// kPicture: rows of a whole picture, whose weight columns are this unit's table.
template <class F, bool kPicture>
struct RowBlocks {
  static constexpr bool kRuns = F::kRuns, kPairs = true;
  const uint8_t *top, *bot;
  uint8_t *out;
  const unsigned char *wt;
  // A picture's runs that advance two pixels per output (reductions near 2:1) leave
  // out the lower row on rows whose vertical phase is 0 (flat()): its weights are 0
  // there, so the sums are the same, and the multiply-adds are most of the work.
  // (Leaving out the second taps at a horizontal phase of 0 as well measured slower:
  // the test on the run's weights costs more than it saves.) A row of vertical
  // phase 0 has the first weight column of this unit's table; line mode's columns
  // come from the caller, and it keeps every tap.
  TAVO_INLINE bool flat() const { return wt == kWeights.w; }
  template <class P>
  static constexpr bool kSkips = P::kAdv == 2 && kPicture;

  // The uniform blocks of a run (see Segment), 16 bytes at a time: 16 / kBytes
  // outputs of whole pixels.
  template <class P>
  TAVO_INLINE void uniform(const uint8x16_t *w, int x, int i0, int blocks, int x_last,
                           int i_last) const {
    if (kSkips<P> && flat()) return uniform_with<P, false>(w, x, i0, blocks, x_last, i_last);
    uniform_with<P, true>(w, x, i0, blocks, x_last, i_last);
  }
  template <class P, bool kBottom>
  TAVO_INLINE void uniform_with(const uint8x16_t *w, int x, int i0, int blocks, int x_last,
                                int i_last) const {
    static_assert(F::kBytes == F::kOut, "interleaved results only where pixels keep their size");
    const uint8_t *t = top + x * F::kBytes, *d = bot + x * F::kBytes;
    uint8_t *o = out + i0 * F::kOut;
    if constexpr (!kPicture && F::kBytes == 1) {
      // A gray line's blocks two at a time, so that their chains interleave, each
      // addressed from the run's start, so that no load's address waits on the load
      // before it. (A picture's rows go in pairs for the same reasons.)
      ptrdiff_t k = 0;
      for (; k + 2 <= blocks; k += 2)
        uniform_block<P, kBottom, 2>(w, t + k * 16 * P::kAdv, d + k * 16 * P::kAdv, o + k * 16);
      if (k < blocks)
        uniform_block<P, kBottom>(w, t + k * 16 * P::kAdv, d + k * 16 * P::kAdv, o + k * 16);
    } else {
      for (int k = 0; k < blocks; k++) {
        uniform_block<P, kBottom>(w, t, d, o);
        t += 16 * P::kAdv * F::kBytes, d += 16 * P::kAdv * F::kBytes, o += 16 * F::kOut;
      }
    }
    uniform_block<P, kBottom>(w, top + x_last * F::kBytes, bot + x_last * F::kBytes,
                              out + i_last * F::kOut);
  }
  // The same on this row and on row o, whose weights are wo; a flat row beside one
  // that is not goes on its own.
  template <class P>
  TAVO_INLINE void uniform2(const uint8x16_t *w, const RowBlocks &o, const uint8x16_t *wo, int x,
                            int i0, int blocks, int x_last, int i_last) const {
    if (kSkips<P> && (flat() || o.flat())) {
      if (flat() && o.flat())
        return uniform2_with<P, false>(w, o, wo, x, i0, blocks, x_last, i_last);
      uniform<P>(w, x, i0, blocks, x_last, i_last);
      return o.uniform<P>(wo, x, i0, blocks, x_last, i_last);
    }
    uniform2_with<P, true>(w, o, wo, x, i0, blocks, x_last, i_last);
  }
  template <class P, bool kBottom>
  TAVO_INLINE void uniform2_with(const uint8x16_t *w, const RowBlocks &o, const uint8x16_t *wo,
                                 int x, int i0, int blocks, int x_last, int i_last) const {
    constexpr int kStep = 16 * P::kAdv * F::kBytes;
    const uint8_t *t = top + x * F::kBytes, *d = bot + x * F::kBytes;
    const uint8_t *ot = o.top + x * F::kBytes, *od = o.bot + x * F::kBytes;
    uint8_t *p = out + i0 * F::kOut, *op = o.out + i0 * F::kOut;
    for (int k = 0; k < blocks; k++) {
      uniform_block<P, kBottom>(w, t, d, p);
      uniform_block<P, kBottom>(wo, ot, od, op);
      t += kStep, d += kStep, ot += kStep, od += kStep;
      p += 16 * F::kOut, op += 16 * F::kOut;
    }
    const ptrdiff_t xl = x_last * F::kBytes, il = i_last * F::kOut;
    uniform_block<P, kBottom>(w, top + xl, bot + xl, out + il);
    uniform_block<P, kBottom>(wo, o.top + xl, o.bot + xl, o.out + il);
  }
  // The kBytes registers of one uniform block. Where runs skip taps (kSkips), each
  // step of the sums is taken across the registers: a sum is a chain of up to four
  // dependent multiply-adds, and interleaving the registers' chains keeps an
  // in-order core issuing instead of waiting on each product in turn; a row's taps
  // are loaded just before their products, which keeps fewer of them live. The
  // other runs measured no better that way.
  template <class P, bool kBottom, int G = 1>
  static TAVO_INLINE void uniform_block(const uint8x16_t *w, const uint8_t *t, const uint8_t *d,
                                        uint8_t *o) {
    constexpr int Q = F::kBytes * G;
    if constexpr (!kSkips<P> && G == 1) {
      TAVO_UNROLL
      for (int q = 0; q < Q; q++) {
        const int offset = 16 * P::kAdv * q;
        vst1q_u8(o + 16 * q, run_sums(P::template load<F::kBytes>(t + offset),
                                      P::template load<F::kBytes>(d + offset), w));
      }
      return;
    }
    uint16x8_t lo[Q], hi[Q];
    TAVO_UNROLL
    for (int q = 0; q < Q; q++) {
      const uint8x16x2_t x = P::template load<F::kBytes>(t + 16 * P::kAdv * q);
      lo[q] = vmull_u8(vget_low_u8(x.val[0]), vget_low_u8(w[0]));
      hi[q] = vmull_high_u8(x.val[0], w[0]);
      lo[q] = vmlal_u8(lo[q], vget_low_u8(x.val[1]), vget_low_u8(w[1]));
      hi[q] = vmlal_high_u8(hi[q], x.val[1], w[1]);
    }
    if constexpr (kBottom) {
      TAVO_UNROLL
      for (int q = 0; q < Q; q++) {
        const uint8x16x2_t x = P::template load<F::kBytes>(d + 16 * P::kAdv * q);
        lo[q] = vmlal_u8(lo[q], vget_low_u8(x.val[0]), vget_low_u8(w[2]));
        hi[q] = vmlal_high_u8(hi[q], x.val[0], w[2]);
        lo[q] = vmlal_u8(lo[q], vget_low_u8(x.val[1]), vget_low_u8(w[3]));
        hi[q] = vmlal_high_u8(hi[q], x.val[1], w[3]);
      }
    }
    // Each half narrowed on its own and stored as 8 bytes: the second half's
    // narrowing into the upper lanes would take the multiplier's pipeline on some
    // cores.
    TAVO_UNROLL
    for (int q = 0; q < Q; q++) {
      if constexpr (F::kBytes == 1) {  // gray: one narrowing measured faster
        vst1q_u8(o + 16 * q, narrow(uint16x8x2_t{{lo[q], hi[q]}}));
      } else {
        vst1_u8(o + 16 * q, vshrn_n_u16(lo[q], 6));
        vst1_u8(o + 16 * q + 8, vshrn_n_u16(hi[q], 6));
      }
    }
  }

  // A gathered block. A gray window is loaded as it lies, so its registers are
  // consecutive as multi-register table lookups want them; the channel registers of
  // the other layouts come from separate de-interleaving loads and are looked up one
  // by one (split_lookup), which spares the copies that would make them consecutive.
  template <int K>
  TAVO_INLINE void run(const Block &b, int i0) {
    uint16x8x2_t s[F::kCh];
    if constexpr (F::kCh == 1) {
      const uint8_t *t = top + b.base, *d = bot + b.base;
      s[0] = sums(load_window<K>(t), load_window<K>(d), b);
    } else {
      uint8x16_t t[F::kCh][K], d[F::kCh][K];
      F::template load<K>(top + b.base * F::kBytes, t);
      F::template load<K>(bot + b.base * F::kBytes, d);
      uint8x16_t i0s[K], i1s[K];
      split_indices<K>(b.idx0, i0s);
      split_indices<K>(b.idx1, i1s);
      TAVO_UNROLL
      for (int c = 0; c < F::kCh; c++)
        s[c] = sums4(split_lookup<K>(t[c], i0s), split_lookup<K>(t[c], i1s),
                     split_lookup<K>(d[c], i0s), split_lookup<K>(d[c], i1s), b.w);
    }
    F::store(out + i0 * F::kOut, s);
  }
};

// Row j of a whole picture.
template <class F>
struct PictureRows {
  const uint8_t *src;
  ptrdiff_t s_src, s_dst;
  uint8_t *dst;
  Axis ay;
  TAVO_INLINE RowBlocks<F, true> row(int j) const {
    const uint32_t v = static_cast<uint32_t>(j) * static_cast<uint32_t>(ay.step);
    const ptrdiff_t y = sample_of(v, ay.shift);
    return RowBlocks<F, true>{src + y * s_src, src + (y + ay.tap) * s_src, dst + j * s_dst,
                              kWeights.w + 4 * phase_of(v)};
  }
};

// One given row.
template <class F>
struct OneRow {
  RowBlocks<F, false> fn;
  TAVO_INLINE RowBlocks<F, false> row(int) const { return fn; }
};

template <class F, LineFn kRef>
TAVO_INLINE void line(const void *const src[2], const unsigned char *wt, int w, int shift, int tap,
                      int step, void *dst) {
  const Columns c(w, shift, tap, step);
  if (!c.k) return kRef(src, wt, w, shift, tap, step, dst);
  picture(c, 1,
          OneRow<F>{RowBlocks<F, false>{static_cast<const uint8_t *>(src[0]),
                                        static_cast<const uint8_t *>(src[1]),
                                        static_cast<uint8_t *>(dst), wt}});
}

template <class F, LineFn kRef>
TAVO_INLINE void full(const void *src, ptrdiff_t s_src, int w, int h, ptrdiff_t s_dst, void *dst,
                      int xinfo, int yinfo) {
  const Axis ax = unpack_axis(xinfo);
  const Columns c(w, ax.shift, ax.tap, ax.step);
  if (!c.k) return resize::full<kRef>(src, s_src, w, h, s_dst, dst, xinfo, yinfo);
  picture(c, h,
          PictureRows<F>{static_cast<const uint8_t *>(src), s_src, s_dst,
                         static_cast<uint8_t *>(dst), unpack_axis(yinfo)});
}

}  // namespace

void line_8b(const void *const src[2], const unsigned char *wt, int w, int shift, int tap, int step,
             void *dst) {
  line<Gray, ref::line_8b>(src, wt, w, shift, tap, step, dst);
}
void full_8b(const void *src, ptrdiff_t s_src, int w, int h, ptrdiff_t s_dst, void *dst, int xinfo,
             int yinfo) {
  full<Gray, ref::line_8b>(src, s_src, w, h, s_dst, dst, xinfo, yinfo);
}
void line_888(const void *const src[2], const unsigned char *wt, int w, int shift, int tap,
              int step, void *dst) {
  line<Rgb, ref::line_888>(src, wt, w, shift, tap, step, dst);
}
void full_888(const void *src, ptrdiff_t s_src, int w, int h, ptrdiff_t s_dst, void *dst, int xinfo,
              int yinfo) {
  full<Rgb, ref::line_888>(src, s_src, w, h, s_dst, dst, xinfo, yinfo);
}
void line_888_565(const void *const src[2], const unsigned char *wt, int w, int shift, int tap,
                  int step, void *dst) {
  line<RgbTo565, ref::line_888_565>(src, wt, w, shift, tap, step, dst);
}
void full_888_565(const void *src, ptrdiff_t s_src, int w, int h, ptrdiff_t s_dst, void *dst,
                  int xinfo, int yinfo) {
  full<RgbTo565, ref::line_888_565>(src, s_src, w, h, s_dst, dst, xinfo, yinfo);
}
void line_565(const void *const src[2], const unsigned char *wt, int w, int shift, int tap,
              int step, void *dst) {
  line<Rgb565, ref::line_565>(src, wt, w, shift, tap, step, dst);
}
void full_565(const void *src, ptrdiff_t s_src, int w, int h, ptrdiff_t s_dst, void *dst, int xinfo,
              int yinfo) {
  full<Rgb565, ref::line_565>(src, s_src, w, h, s_dst, dst, xinfo, yinfo);
}
void line_8888(const void *const src[2], const unsigned char *wt, int w, int shift, int tap,
               int step, void *dst) {
  line<Rgba, ref::line_8888>(src, wt, w, shift, tap, step, dst);
}
void full_8888(const void *src, ptrdiff_t s_src, int w, int h, ptrdiff_t s_dst, void *dst,
               int xinfo, int yinfo) {
  full<Rgba, ref::line_8888>(src, s_src, w, h, s_dst, dst, xinfo, yinfo);
}

}  // namespace tavo::resize::neon
