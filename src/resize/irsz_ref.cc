// Reference row kernels: each output pixel from its four taps, as the sampling rule
// states it. On targets without NEON they are also the exported versions.
#include "resize/irsz_ref.h"
#include "common/runs.h"

namespace tavo::resize::ref {

using common::make_runs;
using common::Runs;

namespace {

// A pixel layout of kCh channels: taps() splits the source
// pixel at x into its channels, store() writes output i from the channels' weighted
// sums (each at most 64 times a channel's maximum).
struct Gray {
  static constexpr int kCh = 1;
  static void taps(const uint8_t *row, int x, int *c) { c[0] = row[x]; }
  static void store(uint8_t *dst, int i, const int *s) { dst[i] = static_cast<uint8_t>(s[0] >> 6); }
};

template <int kN>
struct Bytes {
  static constexpr int kCh = kN;
  static void taps(const uint8_t *row, int x, int *c) {
    for (int k = 0; k < kN; k++) c[k] = row[kN * x + k];
  }
  static void store(uint8_t *dst, int i, const int *s) {
    for (int k = 0; k < kN; k++) dst[kN * i + k] = static_cast<uint8_t>(s[k] >> 6);
  }
};

inline void store_le16(uint8_t *p, int v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// Three bytes in, 5-6-5 out: the three 8-bit results, truncated to 5, 6 and 5 bits.
struct Bytes3To565 {
  static constexpr int kCh = 3;
  static void taps(const uint8_t *row, int x, int *c) { Bytes<3>::taps(row, x, c); }
  static void store(uint8_t *dst, int i, const int *s) {
    const int t0 = s[0] >> 6, t1 = s[1] >> 6, t2 = s[2] >> 6;
    store_le16(dst + 2 * i, (t0 >> 3) << 11 | (t1 >> 2) << 5 | (t2 >> 3));
  }
};

// 5-6-5 in and out: each field widened to 8 bits (low bits zero), weighted, and the
// sums cut back to 5, 6 and 5 bits.
struct Rgb565 {
  static constexpr int kCh = 3;
  static void taps(const uint8_t *row, int x, int *c) {
    const int p = row[2 * x] | row[2 * x + 1] << 8;
    c[0] = (p >> 11) << 3;
    c[1] = ((p >> 5) & 63) << 2;
    c[2] = (p & 31) << 3;
  }
  static void store(uint8_t *dst, int i, const int *s) {
    store_le16(dst + 2 * i,
               ((s[0] >> 9) & 31) << 11 | ((s[1] >> 8) & 63) << 5 | ((s[2] >> 9) & 31));
  }
};

// Output i from the taps at x and x + tap of both rows, weighted by wa.
template <class F>
inline void output(const uint8_t *top, const uint8_t *bot, const unsigned char *wa, int x, int tap,
                   uint8_t *out, int i) {
  int p00[4], p01[4], p10[4], p11[4], s[4];
  F::taps(top, x, p00);
  F::taps(top, x + tap, p01);
  F::taps(bot, x, p10);
  F::taps(bot, x + tap, p11);
  for (int c = 0; c < F::kCh; c++)
    s[c] = wa[0] * p00[c] + wa[1] * p01[c] + wa[2] * p10[c] + wa[3] * p11[c];
  F::store(out, i, s);
}

// Outputs i .. i + n - 1 of one run (runs.h): one weight entry, first taps kAdv
// pixels apart. With the distances fixed GCC vectorises the loop.
template <class F, int kAdv, int kTap>
void run(const uint8_t *top, const uint8_t *bot, const unsigned char *wa, int x, int i, int n,
         uint8_t *out) {
  for (int k = 0; k < n; k++) output<F>(top, bot, wa, x + kAdv * k, kTap, out, i + k);
}

// Each output from its four taps at its own position. When the step lies near one or
// two source pixels (runs of 16 outputs and more) the row goes run by run.
template <class F>
void line(const void *const src[2], const unsigned char *wt, int w, int shift, int tap, int step,
          void *dst) {
  const uint8_t *top = static_cast<const uint8_t *>(src[0]);
  const uint8_t *bot = static_cast<const uint8_t *>(src[1]);
  uint8_t *out = static_cast<uint8_t *>(dst);
  const Runs runs = make_runs(step);
  const int adv = runs.adv << shift;
  if (tap == 1 && (adv == 1 || adv == 2) && runs.delta >= -(1 << 11) && runs.delta <= 1 << 11) {
    for (int i = 0; i < w;) {
      const uint32_t u = static_cast<uint32_t>(i) * static_cast<uint32_t>(step);
      const int n = runs.length(u, w - i), x = sample_of(u, shift);
      const unsigned char *wa = wt + 32 * phase_of(u);
      if (adv == 1)
        run<F, 1, 1>(top, bot, wa, x, i, n, out);
      else
        run<F, 2, 1>(top, bot, wa, x, i, n, out);
      i += n;
    }
    return;
  }
  uint32_t u = 0;
  for (int i = 0; i < w; i++, u += static_cast<uint32_t>(step))
    output<F>(top, bot, wt + 32 * phase_of(u), sample_of(u, shift), tap, out, i);
}

}  // namespace

void line_8b(const void *const src[2], const unsigned char *wt, int w, int shift, int tap, int step,
             void *dst) {
  line<Gray>(src, wt, w, shift, tap, step, dst);
}
void full_8b(const void *src, ptrdiff_t s_src, int w, int h, ptrdiff_t s_dst, void *dst, int xinfo,
             int yinfo) {
  full<line_8b>(src, s_src, w, h, s_dst, dst, xinfo, yinfo);
}
void line_888(const void *const src[2], const unsigned char *wt, int w, int shift, int tap,
              int step, void *dst) {
  line<Bytes<3>>(src, wt, w, shift, tap, step, dst);
}
void full_888(const void *src, ptrdiff_t s_src, int w, int h, ptrdiff_t s_dst, void *dst, int xinfo,
              int yinfo) {
  full<line_888>(src, s_src, w, h, s_dst, dst, xinfo, yinfo);
}
void line_888_565(const void *const src[2], const unsigned char *wt, int w, int shift, int tap,
                  int step, void *dst) {
  line<Bytes3To565>(src, wt, w, shift, tap, step, dst);
}
void full_888_565(const void *src, ptrdiff_t s_src, int w, int h, ptrdiff_t s_dst, void *dst,
                  int xinfo, int yinfo) {
  full<line_888_565>(src, s_src, w, h, s_dst, dst, xinfo, yinfo);
}
void line_565(const void *const src[2], const unsigned char *wt, int w, int shift, int tap,
              int step, void *dst) {
  line<Rgb565>(src, wt, w, shift, tap, step, dst);
}
void full_565(const void *src, ptrdiff_t s_src, int w, int h, ptrdiff_t s_dst, void *dst, int xinfo,
              int yinfo) {
  full<line_565>(src, s_src, w, h, s_dst, dst, xinfo, yinfo);
}
void line_8888(const void *const src[2], const unsigned char *wt, int w, int shift, int tap,
               int step, void *dst) {
  line<Bytes<4>>(src, wt, w, shift, tap, step, dst);
}
void full_8888(const void *src, ptrdiff_t s_src, int w, int h, ptrdiff_t s_dst, void *dst,
               int xinfo, int yinfo) {
  full<line_8888>(src, s_src, w, h, s_dst, dst, xinfo, yinfo);
}

}  // namespace tavo::resize::ref
