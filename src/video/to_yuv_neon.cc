// Packed RGB to YUV with NEON, 16 pixels per step, bit-exact with the reference.
//
// The reference's sums S = cR R + cG G + cB B have 15-bit coefficients, wider than the
// 8-bit multipliers of a widening multiply and their products wider than 16-bit lanes.
// Each coefficient is split as c = 128 h + l, so that
//   S = 128 A + L,   A = sum of h times sample,   L = sum of l times sample,
// and floor(S / 128) = A + floor(L / 128) exactly, each part fitting a 16-bit lane.
// The reference's (S + (offset << 15) + 2^14) >> 15 is then
//   offset + ((floor(S / 128) + 128) >> 8),
// floor division distributing over the multiple of 128: one rounding narrow.
//
// Luma: h = floor(c / 128) and 0 <= l < 128 (every luma coefficient is positive), the
// samples multiplied as 8-bit numbers. For every matrix and range the three l add up
// to at most 256 (checked below), so L < 2^16 and floor(S / 128) <= 255 * 256 fit
// unsigned lanes, and the narrow adds offset << 8 as it rounds.
//
// Chroma: the G coefficient is minus the sum of the other two, so S = cR (R - G) +
// cB (B - G), two products of signed 9-bit differences in 16-bit lanes, with h =
// round(c / 128) and |l| <= 64: |L| <= 128 * 255 and |floor(S / 128)| < 2^15 fit signed
// lanes. The multiplies take h and l from lanes of one vector, modulo 2^16 where a sign
// costs nothing, so U and V are one code with other lanes (NV21 swaps them). The clamp
// to 0..255 is a signed saturating narrow around 0 with the sign bit flipped after it.
// 4:2:0 chroma is that of the rounded 2x2 means, in 16-bit lanes from the pairwise
// sums of two rows.
//
// The byte orders cost nothing in the loops: B, G, R sources take the R and B
// coefficients swapped, and an alpha-first 4-byte source is read one byte later, as
// if its pixels were R, G, B, A' (the next pixel's alpha), so that a step must not
// read the row's last pixel that way; the last pixels of a row go through a small
// buffer instead (as do rows narrower than a step and, for 4:2:0, an odd last
// column, which the buffer pairs with itself).
#include "video/to_yuv_neon.h"

#include <arm_neon.h>
#include <stddef.h>
#include <string.h>

#include "base/common.h"
#include "video/matrix.h"
#include "video/to_yuv_coeffs.h"

namespace tavo::video::neon {
namespace {

using namespace to_yuv_fixed;

// ---- The split coefficients ----------------------------------------------------------

struct Split {
  int h, l;
};
constexpr Split floor_split(int c) { return {c >> 7, c & 127}; }
constexpr Split round_split(int c) { return {(c + 64) >> 7, c - ((c + 64) >> 7) * 128}; }

// The split of every sum of one matrix and range stays within the lanes above.
constexpr bool fits(const Coeffs &k) {
  const int y[] = {k.yr, k.yg, k.yb};
  int l = 0;
  for (int c : y) {
    if (floor_split(c).h < 0 || floor_split(c).h > 255) return false;
    l += floor_split(c).l;
  }
  if (l > 256) return false;
  // Chroma's G coefficient is minus the other two; floor(S / 128) over all colours
  // reaches 255 times the sum of the positive (or negative) coefficients, over 128.
  if (k.ug != -k.ur - k.ub || k.vg != -k.vr - k.vb) return false;
  const int c[2][3] = {{k.ur, k.ug, k.ub}, {k.vr, k.vg, k.vb}};
  for (const auto &s : c) {
    int pos = 0, neg = 0;
    for (int v : s) (v > 0 ? pos : neg) += v;
    if (255 * (pos > -neg ? pos : -neg) / 128 > 32767) return false;
    if (round_split(s[0]).l < -64 || round_split(s[0]).l > 64 || round_split(s[2]).l < -64 ||
        round_split(s[2]).l > 64)
      return false;
  }
  return true;
}
static_assert(fits(kCoeffs[0][0]) && fits(kCoeffs[0][1]) && fits(kCoeffs[1][0]) &&
                  fits(kCoeffs[1][1]) && fits(kCoeffs[2][0]) && fits(kCoeffs[2][1]),
              "the split coefficients must fit 16-bit lanes");

// The constants of one call, in the order of the source's byte slots.
struct Consts {
  uint8x16_t yh0, yh1, yh2, yl0, yl1, yl2;  // luma h and l, duplicated
  uint16x8_t offset;                        // luma offset << 8: 16 << 8 (limited) or 0
  uint8x16_t flip;                          // 0x80: signed chroma to unsigned
  // Chroma h and l of slots 0 and 2 (differences with slot 1, G): the first plane's
  // in lanes 0-3, the second's in 4-7.
  int16x8_t chroma;
  uint8x16_t interleave;  // the byte order of two planes' 8 samples, mixed
};

// swap: the source's slots are B, G, R. v_first: the first chroma plane is V.
Consts make_consts(const tavo_vcolor &color, bool swap, bool v_first) {
  const Coeffs &k = kCoeffs[color.matrix][color.range == TAVO_RANGE_FULL];
  const int y[3] = {swap ? k.yb : k.yr, k.yg, swap ? k.yr : k.yb};
  const int u[2] = {swap ? k.ub : k.ur, swap ? k.ur : k.ub};
  const int v[2] = {swap ? k.vb : k.vr, swap ? k.vr : k.vb};
  const int *planes[2] = {v_first ? v : u, v_first ? u : v};
  int16_t lanes[8];
  for (int p = 0; p < 2; p++)
    for (int i = 0; i < 2; i++) {
      lanes[4 * p + i] = static_cast<int16_t>(round_split(planes[p][i]).h);
      lanes[4 * p + 2 + i] = static_cast<int16_t>(round_split(planes[p][i]).l);
    }
  static constexpr uint8_t kInterleave[16] = {0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15};
  auto dup = [](int c) { return vdupq_n_u8(static_cast<uint8_t>(c)); };
  return {dup(floor_split(y[0]).h),
          dup(floor_split(y[1]).h),
          dup(floor_split(y[2]).h),
          dup(floor_split(y[0]).l),
          dup(floor_split(y[1]).l),
          dup(floor_split(y[2]).l),
          vdupq_n_u16(color.range == TAVO_RANGE_FULL ? 0 : 16 << 8),
          dup(0x80),
          vld1q_s16(lanes),
          vld1q_u8(kInterleave)};
}

// ---- Sources: 16 pixels as three vectors of the byte slots --------------------------

struct Rgb16 {
  uint8x16_t c0, c1, c2;
};

// Four bytes per pixel: the first three slots (the caller moves alpha-first sources
// on by one byte).
struct Bytes4 {
  static constexpr int kBytes = 4;
  static TAVO_INLINE Rgb16 load(const uint8_t *p) {
    const uint8x16x4_t v = vld4q_u8(p);
    return {v.val[0], v.val[1], v.val[2]};
  }
};
struct Bytes3 {
  static constexpr int kBytes = 3;
  static TAVO_INLINE Rgb16 load(const uint8_t *p) {
    const uint8x16x3_t v = vld3q_u8(p);
    return {v.val[0], v.val[1], v.val[2]};
  }
};
// 5-6-5 words, each channel widened by repeating its top bits below it: the high
// byte RRRRRGGG keeps R's five bits when the three shifted in from the right are R's
// top three, and likewise G from bits 10-3 and B from the low byte shifted left by 3.
struct Rgb565 {
  static constexpr int kBytes = 2;
  static TAVO_INLINE Rgb16 load(const uint8_t *p) {
    const uint16x8_t a = vreinterpretq_u16_u8(vld1q_u8(p)),
                     b = vreinterpretq_u16_u8(vld1q_u8(p + 16));
    const uint8x16_t r = vshrn_high_n_u16(vshrn_n_u16(a, 8), b, 8);
    const uint8x16_t g = vshrn_high_n_u16(vshrn_n_u16(a, 3), b, 3);
    const uint8x16_t bl = vshlq_n_u8(vmovn_high_u16(vmovn_u16(a), b), 3);
    return {vsriq_n_u8(r, r, 5), vsriq_n_u8(g, g, 6), vsriq_n_u8(bl, bl, 5)};
  }
};

// ---- The arithmetic ------------------------------------------------------------------

// Y of 16 pixels: offset + ((floor(S / 128) + 128) >> 8) in one rounding narrow of
// the sum with offset << 8.
TAVO_INLINE uint8x16_t luma16(const Consts &k, const Rgb16 &p) {
  uint16x8_t a0 = vmull_u8(vget_low_u8(p.c0), vget_low_u8(k.yh0));
  uint16x8_t a1 = vmull_high_u8(p.c0, k.yh0);
  uint16x8_t l0 = vmull_u8(vget_low_u8(p.c0), vget_low_u8(k.yl0));
  uint16x8_t l1 = vmull_high_u8(p.c0, k.yl0);
  a0 = vmlal_u8(a0, vget_low_u8(p.c1), vget_low_u8(k.yh1));
  a1 = vmlal_high_u8(a1, p.c1, k.yh1);
  l0 = vmlal_u8(l0, vget_low_u8(p.c1), vget_low_u8(k.yl1));
  l1 = vmlal_high_u8(l1, p.c1, k.yl1);
  a0 = vmlal_u8(a0, vget_low_u8(p.c2), vget_low_u8(k.yh2));
  a1 = vmlal_high_u8(a1, p.c2, k.yh2);
  l0 = vmlal_u8(l0, vget_low_u8(p.c2), vget_low_u8(k.yl2));
  l1 = vmlal_high_u8(l1, p.c2, k.yl2);
  a0 = vsraq_n_u16(a0, l0, 7);
  a1 = vsraq_n_u16(a1, l1, 7);
  return vraddhn_high_u16(vraddhn_u16(a0, k.offset), a1, k.offset);
}

// One chroma plane of 8 samples from the differences d0 = slot 0 - G and d2 = slot 2
// - G, less 128 and saturated; lanes kL to kL + 3 of c hold h0, h2, l0, l2.
template <int kL>
TAVO_INLINE int8x8_t chroma8(int16x8_t d0, int16x8_t d2, int16x8_t c) {
  int16x8_t a = vmulq_laneq_s16(d0, c, kL);
  int16x8_t l = vmulq_laneq_s16(d0, c, kL + 2);
  a = vmlaq_laneq_s16(a, d2, c, kL + 1);
  l = vmlaq_laneq_s16(l, d2, c, kL + 3);
  return vqrshrn_n_s16(vsraq_n_s16(a, l, 7), 8);
}

// Both planes of 8 samples, unsigned, the first plane's in the low half.
TAVO_INLINE uint8x16_t chroma16(const Consts &k, int16x8_t c, int16x8_t d0, int16x8_t d2) {
  const int8x16_t v = vcombine_s8(chroma8<0>(d0, d2, c), chroma8<4>(d0, d2, c));
  return veorq_u8(vreinterpretq_u8_s8(v), k.flip);
}

// ---- Rows ----------------------------------------------------------------------------

// Where a step reads and writes: the source row or rows, the Y rows, the chroma rows
// (for NV12 and NV21 c0 alone, interleaved). Steps move the pointers on.
struct Cursor {
  const uint8_t *s0, *s1;
  uint8_t *y0, *y1, *c0, *c1;
};

// 4:2:0: 16 pixels of two rows, their Y and 8 chroma samples of each plane.
template <typename Load, bool kPlanar>
TAVO_INLINE void step420(const Consts &k, int16x8_t c, Cursor &p) {
  const Rgb16 a = Load::load(p.s0);
  vst1q_u8(p.y0, luma16(k, a));
  uint16x8_t m0 = vpaddlq_u8(a.c0), m1 = vpaddlq_u8(a.c1), m2 = vpaddlq_u8(a.c2);
  const Rgb16 b = Load::load(p.s1);
  vst1q_u8(p.y1, luma16(k, b));
  m0 = vrshrq_n_u16(vpadalq_u8(m0, b.c0), 2);
  m1 = vrshrq_n_u16(vpadalq_u8(m1, b.c1), 2);
  m2 = vrshrq_n_u16(vpadalq_u8(m2, b.c2), 2);
  const int16x8_t d0 = vreinterpretq_s16_u16(vsubq_u16(m0, m1)),
                  d2 = vreinterpretq_s16_u16(vsubq_u16(m2, m1));
  if constexpr (kPlanar) {
    const uint8x8_t flip = vget_low_u8(k.flip);
    vst1_u8(p.c0, veor_u8(vreinterpret_u8_s8(chroma8<0>(d0, d2, c)), flip));
    vst1_u8(p.c1, veor_u8(vreinterpret_u8_s8(chroma8<4>(d0, d2, c)), flip));
    p.c0 += 8, p.c1 += 8;
  } else {
    vst1q_u8(p.c0, vqtbl1q_u8(chroma16(k, c, d0, d2), k.interleave));
    p.c0 += 16;
  }
  p.s0 += 16 * Load::kBytes, p.s1 += 16 * Load::kBytes, p.y0 += 16, p.y1 += 16;
}

// 4:4:4: 16 pixels of one row.
template <typename Load>
TAVO_INLINE void step444(const Consts &k, int16x8_t c, Cursor &p) {
  const Rgb16 q = Load::load(p.s0);
  vst1q_u8(p.y0, luma16(k, q));
  auto diff = [](uint8x8_t x, uint8x8_t g) { return vreinterpretq_s16_u16(vsubl_u8(x, g)); };
  auto diff_high = [](uint8x16_t x, uint8x16_t g) {
    return vreinterpretq_s16_u16(vsubl_high_u8(x, g));
  };
  const int16x8_t l0 = diff(vget_low_u8(q.c0), vget_low_u8(q.c1)),
                  l2 = diff(vget_low_u8(q.c2), vget_low_u8(q.c1));
  const int16x8_t h0 = diff_high(q.c0, q.c1), h2 = diff_high(q.c2, q.c1);
  const int8x16_t u = vcombine_s8(chroma8<0>(l0, l2, c), chroma8<0>(h0, h2, c));
  const int8x16_t v = vcombine_s8(chroma8<4>(l0, l2, c), chroma8<4>(h0, h2, c));
  vst1q_u8(p.c0, veorq_u8(vreinterpretq_u8_s8(u), k.flip));
  vst1q_u8(p.c1, veorq_u8(vreinterpretq_u8_s8(v), k.flip));
  p.s0 += 16 * Load::kBytes, p.y0 += 16, p.c0 += 16, p.c1 += 16;
}

// Moves every pointer of p back by n pixels.
template <typename Load, int kKind>
TAVO_INLINE void back(Cursor &p, int n) {
  p.s0 -= ptrdiff_t{Load::kBytes} * n, p.s1 -= ptrdiff_t{Load::kBytes} * n;
  p.y0 -= n, p.y1 -= n;
  p.c0 -= kKind == TAVO_VL_I420 ? n / 2 : n, p.c1 -= kKind == TAVO_VL_I420 ? n / 2 : n;
}

// One row (4:4:4) or row pair (4:2:0) of w pixels from the cursor on. Its source
// pointers are moved on by 'skip' bytes (1 for alpha-first sources); steps read whole
// pixels only up to pixel 'usable' (w - skip), and for 4:2:0 start at even pixels. The
// body steps through the row, its last step ending at the last pixel it may read
// (overlapping the one before, whose outputs it writes again with the same values);
// the pixels after it, at most 16, go through a buffer: copied whole, the last one
// twice for an odd 4:2:0 width, converted by one step there and copied out.
template <typename Load, int kKind>
TAVO_NOINLINE void row(const Consts &consts, const Cursor &start, int w, int usable, int skip) {
  // Copies that the stores cannot alias, so that they stay in registers.
  const Consts k = consts;
  Cursor p = start;
  constexpr bool k420 = kKind != TAVO_VL_I444;
  constexpr int kB = Load::kBytes;
  // Loop-carried through an empty asm, so that the optimiser does not hoist a copy of
  // every lane out of the loop (running out of registers): the multiplies take lanes.
  int16x8_t chroma = k.chroma;
  auto step = [&](Cursor &c) {
    __asm__("" : "+w"(chroma));
    if constexpr (k420)
      step420<Load, kKind == TAVO_VL_I420>(k, chroma, c);
    else
      step444<Load>(k, chroma, c);
  };
  const int e = (usable < w ? usable : w) & (k420 ? ~1 : ~0);
  int left = e;
  if (e >= 16) {
    for (;;) {
      step(p);
      left -= 16;
      if (left >= 16) continue;
      if (left <= 0) break;
      back<Load, kKind>(p, 16 - left);
      left = 16;
    }
  }
  const int n = w - e;  // pixels after the body, at most 16
  if (e >= 16 && n == 0) return;
  const int x = e >= 16 ? e : 0, m = w - x;
  if (e < 16) p = start;
  uint8_t in[2][4 * 16 + 16] = {}, tmp[4][16];
  const uint8_t *src[2] = {start.s0 - skip, start.s1 - skip};
  for (int r = 0; r < (k420 ? 2 : 1); r++) {
    memcpy(in[r], src[r] + ptrdiff_t{kB} * x, static_cast<size_t>(kB) * m);
    if (k420 && (m & 1)) memcpy(in[r] + kB * m, in[r] + kB * (m - 1), kB);
  }
  Cursor t = {in[0] + skip, in[1] + skip, tmp[0], tmp[1], tmp[2], tmp[3]};
  step(t);
  const Cursor &o = start;
  memcpy(o.y0 + x, tmp[0], m);
  if constexpr (k420) {
    const int nc = (m + 1) / 2;
    memcpy(o.y1 + x, tmp[1], m);
    if constexpr (kKind == TAVO_VL_I420) {
      memcpy(o.c0 + x / 2, tmp[2], nc);
      memcpy(o.c1 + x / 2, tmp[3], nc);
    } else {
      memcpy(o.c0 + x, tmp[2], 2 * nc);
    }
  } else {
    memcpy(o.c0 + x, tmp[2], m);
    memcpy(o.c1 + x, tmp[3], m);
  }
}

const uint8_t *src_row(const void *plane, int pitch, int y) {
  return static_cast<const uint8_t *>(plane) + ptrdiff_t{pitch} * y;
}
uint8_t *dst_row(void *plane, int pitch, int y) {
  return static_cast<uint8_t *>(plane) + ptrdiff_t{pitch} * y;
}

// ---- Kernels ---------------------------------------------------------------------------

// A source's byte order: the slots of R and B swapped (B first), alpha first.
struct Order {
  bool swap, alpha_first;
};

// kKind: TAVO_VL_I420, TAVO_VL_NV12 (also for NV21, v_first) or TAVO_VL_I444.
template <typename Load, int kKind>
TAVO_NOINLINE void convert(const void *const src[3], const int s_src[3], void *const dst[3],
                           const int s_dst[3], int w, int h, const tavo_vcolor *color, Order order,
                           bool v_first) {
  if (w <= 0 || h <= 0 || !color || !valid(*color)) return;
  const Consts k = make_consts(*color, order.swap, v_first);
  const int skip = order.alpha_first ? 1 : 0, usable = w - skip;
  if constexpr (kKind == TAVO_VL_I444) {
    for (int y = 0; y < h; y++) {
      const uint8_t *s = src_row(src[0], s_src[0], y) + skip;
      const Cursor c = {s,
                        s,
                        dst_row(dst[0], s_dst[0], y),
                        nullptr,
                        dst_row(dst[1], s_dst[1], y),
                        dst_row(dst[2], s_dst[2], y)};
      row<Load, kKind>(k, c, w, usable, skip);
    }
  } else {
    for (int j = 0; j < (h + 1) / 2; j++) {
      const int y0 = 2 * j, y1 = y0 + 1 < h ? y0 + 1 : y0;
      const Cursor c = {src_row(src[0], s_src[0], y0) + skip,
                        src_row(src[0], s_src[0], y1) + skip,
                        dst_row(dst[0], s_dst[0], y0),
                        dst_row(dst[0], s_dst[0], y1),
                        dst_row(dst[1], s_dst[1], j),
                        kKind == TAVO_VL_I420 ? dst_row(dst[2], s_dst[2], j) : nullptr};
      row<Load, kKind>(k, c, w, usable, skip);
    }
  }
}

constexpr Order kRgb = {false, false}, kBgr = {true, false}, kArgb = {false, true},
                kAbgr = {true, true};

}  // namespace

// clang-format off
TAVO_TO_YUV_KERNEL(rgba8888_to_i420) { convert<Bytes4, TAVO_VL_I420>(src, s_src, dst, s_dst, w, h, color, kRgb, false); }
TAVO_TO_YUV_KERNEL(rgba8888_to_nv12) { convert<Bytes4, TAVO_VL_NV12>(src, s_src, dst, s_dst, w, h, color, kRgb, false); }
TAVO_TO_YUV_KERNEL(rgba8888_to_nv21) { convert<Bytes4, TAVO_VL_NV12>(src, s_src, dst, s_dst, w, h, color, kRgb, true); }
TAVO_TO_YUV_KERNEL(rgba8888_to_i444) { convert<Bytes4, TAVO_VL_I444>(src, s_src, dst, s_dst, w, h, color, kRgb, false); }
TAVO_TO_YUV_KERNEL(bgra8888_to_i420) { convert<Bytes4, TAVO_VL_I420>(src, s_src, dst, s_dst, w, h, color, kBgr, false); }
TAVO_TO_YUV_KERNEL(bgra8888_to_nv12) { convert<Bytes4, TAVO_VL_NV12>(src, s_src, dst, s_dst, w, h, color, kBgr, false); }
TAVO_TO_YUV_KERNEL(bgra8888_to_nv21) { convert<Bytes4, TAVO_VL_NV12>(src, s_src, dst, s_dst, w, h, color, kBgr, true); }
TAVO_TO_YUV_KERNEL(bgra8888_to_i444) { convert<Bytes4, TAVO_VL_I444>(src, s_src, dst, s_dst, w, h, color, kBgr, false); }
TAVO_TO_YUV_KERNEL(argb8888_to_i420) { convert<Bytes4, TAVO_VL_I420>(src, s_src, dst, s_dst, w, h, color, kArgb, false); }
TAVO_TO_YUV_KERNEL(argb8888_to_nv12) { convert<Bytes4, TAVO_VL_NV12>(src, s_src, dst, s_dst, w, h, color, kArgb, false); }
TAVO_TO_YUV_KERNEL(argb8888_to_nv21) { convert<Bytes4, TAVO_VL_NV12>(src, s_src, dst, s_dst, w, h, color, kArgb, true); }
TAVO_TO_YUV_KERNEL(argb8888_to_i444) { convert<Bytes4, TAVO_VL_I444>(src, s_src, dst, s_dst, w, h, color, kArgb, false); }
TAVO_TO_YUV_KERNEL(abgr8888_to_i420) { convert<Bytes4, TAVO_VL_I420>(src, s_src, dst, s_dst, w, h, color, kAbgr, false); }
TAVO_TO_YUV_KERNEL(abgr8888_to_nv12) { convert<Bytes4, TAVO_VL_NV12>(src, s_src, dst, s_dst, w, h, color, kAbgr, false); }
TAVO_TO_YUV_KERNEL(abgr8888_to_nv21) { convert<Bytes4, TAVO_VL_NV12>(src, s_src, dst, s_dst, w, h, color, kAbgr, true); }
TAVO_TO_YUV_KERNEL(abgr8888_to_i444) { convert<Bytes4, TAVO_VL_I444>(src, s_src, dst, s_dst, w, h, color, kAbgr, false); }
TAVO_TO_YUV_KERNEL(rgb888_to_i420) { convert<Bytes3, TAVO_VL_I420>(src, s_src, dst, s_dst, w, h, color, kRgb, false); }
TAVO_TO_YUV_KERNEL(rgb888_to_nv12) { convert<Bytes3, TAVO_VL_NV12>(src, s_src, dst, s_dst, w, h, color, kRgb, false); }
TAVO_TO_YUV_KERNEL(rgb888_to_nv21) { convert<Bytes3, TAVO_VL_NV12>(src, s_src, dst, s_dst, w, h, color, kRgb, true); }
TAVO_TO_YUV_KERNEL(rgb888_to_i444) { convert<Bytes3, TAVO_VL_I444>(src, s_src, dst, s_dst, w, h, color, kRgb, false); }
TAVO_TO_YUV_KERNEL(bgr888_to_i420) { convert<Bytes3, TAVO_VL_I420>(src, s_src, dst, s_dst, w, h, color, kBgr, false); }
TAVO_TO_YUV_KERNEL(bgr888_to_nv12) { convert<Bytes3, TAVO_VL_NV12>(src, s_src, dst, s_dst, w, h, color, kBgr, false); }
TAVO_TO_YUV_KERNEL(bgr888_to_nv21) { convert<Bytes3, TAVO_VL_NV12>(src, s_src, dst, s_dst, w, h, color, kBgr, true); }
TAVO_TO_YUV_KERNEL(bgr888_to_i444) { convert<Bytes3, TAVO_VL_I444>(src, s_src, dst, s_dst, w, h, color, kBgr, false); }
TAVO_TO_YUV_KERNEL(rgb565_to_i420) { convert<Rgb565, TAVO_VL_I420>(src, s_src, dst, s_dst, w, h, color, kRgb, false); }
TAVO_TO_YUV_KERNEL(rgb565_to_nv12) { convert<Rgb565, TAVO_VL_NV12>(src, s_src, dst, s_dst, w, h, color, kRgb, false); }
TAVO_TO_YUV_KERNEL(rgb565_to_nv21) { convert<Rgb565, TAVO_VL_NV12>(src, s_src, dst, s_dst, w, h, color, kRgb, true); }
TAVO_TO_YUV_KERNEL(rgb565_to_i444) { convert<Rgb565, TAVO_VL_I444>(src, s_src, dst, s_dst, w, h, color, kRgb, false); }
// clang-format on

}  // namespace tavo::video::neon
