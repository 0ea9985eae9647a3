// NEON row kernels: 16 outputs per step through the gathering of gather_neon.h. Each
// layout loads its window de-interleaved into channel planes and stores the
// channels' results re-interleaved or packed. Rows too short for a window, and
// reductions whose blocks span more than 64 source pixels, take the reference.
#include "resize/gather_neon.h"
#include "resize/irsz_kernels.h"

namespace tavo::rsz::neon {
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

struct Gray {
  static constexpr int kBytes = 1, kOut = 1, kCh = 1;
  template <int K>
  static TAVO_INLINE void load(const uint8_t *p, Window<K> *c) {
    c[0] = load_window<K>(p);
  }
  static TAVO_INLINE void store(uint8_t *p, const uint16x8x2_t *s) { vst1q_u8(p, narrow(s[0])); }
};

struct Rgb {
  static constexpr int kBytes = 3, kOut = 3, kCh = 3;
  template <int K>
  static TAVO_INLINE void load(const uint8_t *p, Window<K> *c) {
    uint8x16_t v[3][K];
    TAVO_UNROLL
    for (int k = 0; k < K; k++) {
      const uint8x16x3_t x = vld3q_u8(p + 48 * k);
      TAVO_UNROLL
      for (int j = 0; j < 3; j++) v[j][k] = x.val[j];
    }
    TAVO_UNROLL
    for (int j = 0; j < 3; j++) c[j] = make_window<K>(v[j]);
  }
  static TAVO_INLINE void store(uint8_t *p, const uint16x8x2_t *s) {
    vst3q_u8(p, (uint8x16x3_t{{narrow(s[0]), narrow(s[1]), narrow(s[2])}}));
  }
};

struct RgbTo565 : Rgb {
  static constexpr int kOut = 2;
  static TAVO_INLINE void store(uint8_t *p, const uint16x8x2_t *s) { store565(p, s); }
};

struct Rgba {
  static constexpr int kBytes = 4, kOut = 4, kCh = 4;
  template <int K>
  static TAVO_INLINE void load(const uint8_t *p, Window<K> *c) {
    uint8x16_t v[4][K];
    TAVO_UNROLL
    for (int k = 0; k < K; k++) {
      const uint8x16x4_t x = vld4q_u8(p + 64 * k);
      TAVO_UNROLL
      for (int j = 0; j < 4; j++) v[j][k] = x.val[j];
    }
    TAVO_UNROLL
    for (int j = 0; j < 4; j++) c[j] = make_window<K>(v[j]);
  }
  static TAVO_INLINE void store(uint8_t *p, const uint16x8x2_t *s) {
    vst4q_u8(p, (uint8x16x4_t{{narrow(s[0]), narrow(s[1]), narrow(s[2]), narrow(s[3])}}));
  }
};

// 5-6-5 fields widened to bytes with zero low bits: (p >> 11) << 3 is the high byte
// masked, ((p >> 5) & 63) << 2 the byte of p >> 3 masked, (p & 31) << 3 the low byte
// of p << 3.
struct Rgb565 {
  static constexpr int kBytes = 2, kOut = 2, kCh = 3;
  template <int K>
  static TAVO_INLINE void load(const uint8_t *p, Window<K> *c) {
    uint8x16_t v[3][K];
    TAVO_UNROLL
    for (int k = 0; k < K; k++) {
      const uint16x8_t a = vreinterpretq_u16_u8(vld1q_u8(p + 32 * k));
      const uint16x8_t b = vreinterpretq_u16_u8(vld1q_u8(p + 32 * k + 16));
      v[0][k] = vandq_u8(vshrn_high_n_u16(vshrn_n_u16(a, 8), b, 8), vdupq_n_u8(0xF8));
      v[1][k] = vandq_u8(vshrn_high_n_u16(vshrn_n_u16(a, 3), b, 3), vdupq_n_u8(0xFC));
      v[2][k] = vmovn_high_u16(vmovn_u16(vshlq_n_u16(a, 3)), vshlq_n_u16(b, 3));
    }
    TAVO_UNROLL
    for (int j = 0; j < 3; j++) c[j] = make_window<K>(v[j]);
  }
  static TAVO_INLINE void store(uint8_t *p, const uint16x8x2_t *s) { store565(p, s); }
};

template <class F>
struct RowBlocks {
  const uint8_t *top, *bot;
  uint8_t *out;
  template <int K>
  TAVO_INLINE void run(const Block &b, int i0) {
    Window<K> t[F::kCh], d[F::kCh];
    F::template load<K>(top + b.base * F::kBytes, t);
    F::template load<K>(bot + b.base * F::kBytes, d);
    uint16x8x2_t s[F::kCh];
    TAVO_UNROLL
    for (int c = 0; c < F::kCh; c++) s[c] = sums(t[c], d[c], b);
    F::store(out + i0 * F::kOut, s);
  }
};

template <class F>
TAVO_INLINE bool line(const void *const src[2], const unsigned char *wt, int w, int shift, int tap,
                      int step, void *dst) {
  if (w < 16) return false;
  const RowGrid g(wt, w, shift, tap, step);
  if (!g.k) return false;
  dispatch_blocks(g, w,
                  RowBlocks<F>{static_cast<const uint8_t *>(src[0]),
                               static_cast<const uint8_t *>(src[1]), static_cast<uint8_t *>(dst)});
  return true;
}

}  // namespace

void line_8b(const void *const src[2], const unsigned char *wt, int w, int shift, int tap, int step,
             void *dst) {
  if (!line<Gray>(src, wt, w, shift, tap, step, dst))
    ref::line_8b(src, wt, w, shift, tap, step, dst);
}
void line_888(const void *const src[2], const unsigned char *wt, int w, int shift, int tap,
              int step, void *dst) {
  if (!line<Rgb>(src, wt, w, shift, tap, step, dst))
    ref::line_888(src, wt, w, shift, tap, step, dst);
}
void line_888_565(const void *const src[2], const unsigned char *wt, int w, int shift, int tap,
                  int step, void *dst) {
  if (!line<RgbTo565>(src, wt, w, shift, tap, step, dst))
    ref::line_888_565(src, wt, w, shift, tap, step, dst);
}
void line_565(const void *const src[2], const unsigned char *wt, int w, int shift, int tap,
              int step, void *dst) {
  if (!line<Rgb565>(src, wt, w, shift, tap, step, dst))
    ref::line_565(src, wt, w, shift, tap, step, dst);
}
void line_8888(const void *const src[2], const unsigned char *wt, int w, int shift, int tap,
               int step, void *dst) {
  if (!line<Rgba>(src, wt, w, shift, tap, step, dst))
    ref::line_8888(src, wt, w, shift, tap, step, dst);
}

}  // namespace tavo::rsz::neon
