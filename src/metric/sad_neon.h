// NEON sums of absolute differences, bit-exact with the references in sad_ref.h.
//
// 8-bit blocks take absolute differences of 16 (or 8) bytes at once and accumulate
// them in 16-bit lanes, widening once at the end; every kernel states how many
// terms of at most 255 a lane receives, and 257 of them fit.
//
// 16-bit and bi blocks take two forms. The fast one takes |a - b| of 16-bit lanes
// with SABD, exact as an unsigned value, adds pairs of them into 32-bit lanes
// (UADALP) and keeps the OR of all of them. When no difference reaches 2^15, abs16
// of each is its |a - b| and the sum is the reference's; the samples of video (up
// to 15 bits apart) always are. Otherwise the block is summed again by the exact
// form, which widens every difference to 32 bits and applies the 16-bit sign-mask
// absolute value there.
#ifndef TAVO_SRC_METRIC_SAD_NEON_H
#define TAVO_SRC_METRIC_SAD_NEON_H

#include <arm_neon.h>

#include <type_traits>

#include "metric/common_neon.h"
#include "metric/sad_ref.h"

namespace tavo::metric::neon {

// ---- 8-bit samples --------------------------------------------------------------

// The total of K accumulators of 16-bit lanes that each hold at most kLaneMax.
template <int kLaneMax, int K>
TAVO_INLINE uint32_t sum_u16(const uint16x8_t (&acc)[K]) {
  if constexpr (K * kLaneMax <= 65535) {
    uint16x8_t s = acc[0];
    for (int k = 1; k < K; k++) s = vaddq_u16(s, acc[k]);
    return vaddlvq_u16(s);
  }
  uint32x4_t s = vpaddlq_u16(acc[0]);
  for (int k = 1; k < K; k++) s = vpadalq_u16(s, acc[k]);
  return vaddvq_u32(s);
}

// A row of 32 or 64 bytes.
template <int W>
TAVO_INLINE void load_row(const uint8_t *p, uint8x16_t (&v)[W / 16]) {
  if constexpr (W == 32) {
    const uint8x16x2_t r = vld1q_u8_x2(p);
    v[0] = r.val[0];
    v[1] = r.val[1];
  } else {
    const uint8x16x4_t r = vld1q_u8_x4(p);
    for (int g = 0; g < 4; g++) v[g] = r.val[g];
  }
}

template <int W, int H>
TAVO_INLINE uint32_t sad_u8(const uint8_t *a, const uint8_t *b, ptrdiff_t sa, ptrdiff_t sb) {
  if constexpr (W == 2) {
    // All rows in the 16-bit lanes of one register; unused lanes are 0 in both.
    uint16x4_t va, vb;
    if constexpr (H == 2) {
      va = load2_x2(a, a + sa);
      vb = load2_x2(b, b + sb);
    } else {
      va = load2_x4(a, a + sa, a + 2 * sa, a + 3 * sa);
      vb = load2_x4(b, b + sb, b + 2 * sb, b + 3 * sb);
    }
    return vaddlv_u8(vabd_u8(vreinterpret_u8_u16(va), vreinterpret_u8_u16(vb)));
  } else if constexpr (W == 4 && H == 2) {
    const uint8x8_t va = vreinterpret_u8_u32(load4_x2(a, a + sa));
    const uint8x8_t vb = vreinterpret_u8_u32(load4_x2(b, b + sb));
    return vaddlv_u8(vabd_u8(va, vb));
  } else if constexpr (W == 4) {
    // Four rows per register; a lane of the widened sum adds at most 4 terms.
    uint8x16_t d[H / 4];
    for (int y = 0; y < H; y += 4) {
      const uint32x4_t va =
          load4_x4(a + y * sa, a + (y + 1) * sa, a + (y + 2) * sa, a + (y + 3) * sa);
      const uint32x4_t vb =
          load4_x4(b + y * sb, b + (y + 1) * sb, b + (y + 2) * sb, b + (y + 3) * sb);
      d[y / 4] = vabdq_u8(vreinterpretq_u8_u32(va), vreinterpretq_u8_u32(vb));
    }
    if constexpr (H == 4) return vaddlvq_u8(d[0]);
    return vaddlvq_u16(vpadalq_u8(vpaddlq_u8(d[0]), d[1]));
  } else if constexpr (W == 8) {
    // Even and odd rows in two accumulators; a lane adds H / 2 terms.
    Rows4<const uint8_t> ra(a, sa), rb(b, sb);
    uint16x8_t acc[2];
    unrolled<H / 4>([&](auto g) {
      unrolled<4>([&](auto k) {
        const uint8x8_t va = vld1_u8(ra.row(k)), vb = vld1_u8(rb.row(k));
        acc[k & 1] = g == 0 && k < 2 ? vabdl_u8(va, vb) : vabal_u8(acc[k & 1], va, vb);
      });
      ra.next();
      rb.next();
    });
    return sum_u16<H / 2 * 255>(acc);
  } else if constexpr (W == 16) {
    // Even and odd rows in two accumulators; a pairwise add puts 2 terms per row into
    // a lane: at most H = 32 terms. The first two rows start the accumulators.
    uint16x8_t acc[2];
    unrolled<H>([&](auto y) {
      const uint8x16_t d = vabdq_u8(load16_advance(a, sa), load16_advance(b, sb));
      acc[y & 1] = y < 2 ? vpaddlq_u8(d) : vpadalq_u8(acc[y & 1], d);
    });
    return sum_u16<H * 255>(acc);
  } else {
    static_assert(W == 32 || W == 64, "8-bit SAD rows are 2, 4, 8, 16, 32 or 64 wide");
    // A row in one multi-register load per block; one accumulator per 16 columns,
    // each taking 2 terms per row: at most 2 * H = 128.
    constexpr int kGroups = W / 16;
    uint16x8_t acc[kGroups];
    for (int g = 0; g < kGroups; g++) acc[g] = vdupq_n_u16(0);
#pragma GCC unroll 4
    for (int y = 0; y < H; y++, a += sa, b += sb) {
      uint8x16_t va[kGroups], vb[kGroups];
      load_row<W>(a, va);
      load_row<W>(b, vb);
      for (int g = 0; g < kGroups; g++) acc[g] = vpadalq_u8(acc[g], vabdq_u8(va[g], vb[g]));
    }
    return sum_u16<2 * H * 255>(acc);
  }
}

// ---- 16-bit and bi samples --------------------------------------------------------
// Blocks addressed in bytes, strides in bytes (samples.h).

TAVO_INLINE int32x4_t add_abs16(int32x4_t acc, int32x4_t d) { return vaddq_s32(acc, abs16x4(d)); }

// 8 and 4 samples of a second block as signed 16-bit values: 16-bit samples as they
// are, 8-bit ones zero-extended.
template <typename T>
TAVO_INLINE int16x8_t load_b_s16x8(const uint8_t *p) {
  if constexpr (std::is_same_v<T, uint8_t>)
    return vreinterpretq_s16_u16(vmovl_u8(vld1_u8(p)));
  else
    return load_s16x8(p);
}
template <typename T>
TAVO_INLINE int16x4_t load_b_s16x4(const uint8_t *p) {
  if constexpr (std::is_same_v<T, uint8_t>)
    return vreinterpret_s16_u16(
        vget_low_u16(vmovl_u8(vreinterpret_u8_u32(vdup_n_u32(load<uint32_t>(p))))));
  else
    return load_s16x4(p);
}

// Differences widened exactly to 32 bits and their abs16 summed in 32-bit lanes: a
// term is at most 65537, so no lane of a block of at most 4096 terms overflows.
template <int W, int H, typename T2>
TAVO_INLINE uint32_t sad_s16_wide(const uint8_t *a, const uint8_t *b, ptrdiff_t sa, ptrdiff_t sb) {
  constexpr int kB = sizeof(T2);
  int32x4_t acc[2] = {vdupq_n_s32(0), vdupq_n_s32(0)};
  if constexpr (W == 2) {
    static_assert(std::is_same_v<T2, int16_t>, "2-wide rows only for 16-bit blocks");
    // Rows of two 16-bit samples in the 32-bit lanes of one register.
    if constexpr (H == 2) {
      const int16x4_t va = vreinterpret_s16_u32(load4_x2(a, a + sa));
      const int16x4_t vb = vreinterpret_s16_u32(load4_x2(b, b + sb));
      acc[0] = add_abs16(acc[0], vsubl_s16(va, vb));
    } else {
      const int16x8_t va = vreinterpretq_s16_u32(load4_x4(a, a + sa, a + 2 * sa, a + 3 * sa));
      const int16x8_t vb = vreinterpretq_s16_u32(load4_x4(b, b + sb, b + 2 * sb, b + 3 * sb));
      acc[0] = add_abs16(acc[0], vsubl_s16(vget_low_s16(va), vget_low_s16(vb)));
      acc[1] = add_abs16(acc[1], vsubl_high_s16(va, vb));
    }
  } else if constexpr (W == 4) {
    for (int y = 0; y < H; y++)
      acc[y & 1] =
          add_abs16(acc[y & 1], vsubl_s16(load_s16x4(a + y * sa), load_b_s16x4<T2>(b + y * sb)));
  } else {
    static_assert(W % 8 == 0, "16-bit SAD rows are 2, 4 or a multiple of 8 wide");
    for (int y = 0; y < H; y++, a += sa, b += sb) {
      for (int x = 0; x < W; x += 8) {
        const int16x8_t va = load_s16x8(a + 2 * x), vb = load_b_s16x8<T2>(b + kB * x);
        acc[0] = add_abs16(acc[0], vsubl_s16(vget_low_s16(va), vget_low_s16(vb)));
        acc[1] = add_abs16(acc[1], vsubl_high_s16(va, vb));
      }
    }
  }
  return static_cast<uint32_t>(vaddvq_s32(vaddq_s32(acc[0], acc[1])));
}

template <int W, int H, typename T2>
TAVO_NOINLINE uint32_t sad_s16_exact(const uint8_t *a, const uint8_t *b, ptrdiff_t sa,
                                     ptrdiff_t sb) {
  return sad_s16_wide<W, H, T2>(a, b, sa, sb);
}

// The fast form: absdiff16 and AbsSums (common_neon.h), true when the sum is the
// reference's. Rows of 4 samples go in pairs into one register, 2-wide rows in fours.
template <int W, int H, typename T2>
TAVO_INLINE bool sad_s16_fast(const uint8_t *a, const uint8_t *b, ptrdiff_t sa, ptrdiff_t sb,
                              uint32_t &sum) {
  constexpr int kB = sizeof(T2);
  AbsSums<false> f;
  if constexpr (W == 2) {
    static_assert(std::is_same_v<T2, int16_t>, "2-wide rows only for 16-bit blocks");
    static_assert(H == 4, "2 x 2 takes the exact form");
    f.put(0, absdiff16(vreinterpretq_s16_u32(load4_x4(a, a + sa, a + 2 * sa, a + 3 * sa)),
                       vreinterpretq_s16_u32(load4_x4(b, b + sb, b + 2 * sb, b + 3 * sb))));
  } else if constexpr (W == 4) {
    unrolled<H / 2>([&](auto i) {
      const int y = 2 * i;
      const int16x8_t va = vcombine_s16(load_s16x4(a + y * sa), load_s16x4(a + (y + 1) * sa));
      int16x8_t vb;
      if constexpr (kB == 1)
        vb = vreinterpretq_s16_u16(
            vmovl_u8(vreinterpret_u8_u32(load4_x2(b + y * sb, b + (y + 1) * sb))));
      else
        vb = vcombine_s16(load_s16x4(b + y * sb), load_s16x4(b + (y + 1) * sb));
      if constexpr (i < 2)
        f.put(i & 1, absdiff16(va, vb));
      else
        f.add(i & 1, absdiff16(va, vb));
    });
  } else {
    static_assert(W % 8 == 0, "16-bit SAD rows are 2, 4 or a multiple of 8 wide");
    // Even and odd rows in the two sums for rows of 8, even and odd steps otherwise.
    const auto row = [&](auto first, const uint8_t *ra, const uint8_t *rb, int y) {
      for (int x = 0; x < W; x += 8) {
        const int k = W == 8 ? y & 1 : (x >> 3) & 1;
        const uint16x8_t u = absdiff16(load_s16x8(ra + 2 * x), load_b_s16x8<T2>(rb + kB * x));
        if (first && (W == 8 ? y < 2 : x < 16))
          f.put(k, u);
        else
          f.add(k, u);
      }
    };
    if constexpr (H <= 16) {
      unrolled<H>([&](auto y) {
        row(std::integral_constant < bool, W == 8 ? y < 2 : y == 0 > {}, a + y * sa, b + y * sb, y);
      });
    } else {
#pragma GCC unroll 4
      for (int y = 0; y < H; y++, a += sa, b += sb) row(std::false_type{}, a, b, y);
    }
  }
  return f.total(sum);
}

template <int W, int H, typename T2>
TAVO_INLINE uint32_t sad_s16(const uint8_t *a, const uint8_t *b, ptrdiff_t sa, ptrdiff_t sb) {
  // Four samples take fewer instructions widened than with the test of the fast form.
  if constexpr (W == 2 && H == 2) {
    return sad_s16_wide<W, H, T2>(a, b, sa, sb);
  } else {
    uint32_t sum;
    if (TAVO_LIKELY((sad_s16_fast<W, H, T2>(a, b, sa, sb, sum)))) return sum;
    return sad_s16_exact<W, H, T2>(a, b, sa, sb);
  }
}

// ---- Any size --------------------------------------------------------------------

// The rows of a generic 16-bit SAD in the exact form: differences widened to 32 bits.
TAVO_NOINLINE inline uint32_t sad_rows_s16_exact(int w, int h, const uint8_t *a, const uint8_t *b,
                                                 ptrdiff_t sa, ptrdiff_t sb) {
  uint32_t tail = 0;
  int32x4_t acc[2] = {vdupq_n_s32(0), vdupq_n_s32(0)};
  for (int y = 0; y < h; y++, a += sa, b += sb) {
    int x = 0;
    for (; x + 8 <= w; x += 8) {
      const int16x8_t va = load_s16x8(a + 2 * x), vb = load_s16x8(b + 2 * x);
      acc[0] = add_abs16(acc[0], vsubl_s16(vget_low_s16(va), vget_low_s16(vb)));
      acc[1] = add_abs16(acc[1], vsubl_high_s16(va, vb));
    }
    if (w & 4) acc[0] = add_abs16(acc[0], vsubl_s16(load_s16x4(a + 2 * x), load_s16x4(b + 2 * x)));
    const int x1 = w & ~3;
    for (int i = 0; i < (w & 3); i++)
      tail += ref::sad_term(sample<int16_t>(a, x1 + i), sample<int16_t>(b, x1 + i));
  }
  return static_cast<uint32_t>(vaddvq_s32(vaddq_s32(acc[0], acc[1]))) + tail;
}

// The same in the fast form, true when the sum is the reference's; the single samples
// of the tail are exact either way.
TAVO_INLINE bool sad_rows_s16_fast(int w, int h, const uint8_t *a, const uint8_t *b, ptrdiff_t sa,
                                   ptrdiff_t sb, uint32_t &sum) {
  AbsSums<false> f;
  uint32_t tail = 0;
  for (int y = 0; y < h; y++, a += sa, b += sb) {
    int x = 0;
    for (; x + 8 <= w; x += 8)
      f.add((x >> 3) & 1, absdiff16(load_s16x8(a + 2 * x), load_s16x8(b + 2 * x)));
    // Four samples in the low half, the high half 0 in both.
    if (w & 4)
      f.add(1, absdiff16(vcombine_s16(load_s16x4(a + 2 * x), vdup_n_s16(0)),
                         vcombine_s16(load_s16x4(b + 2 * x), vdup_n_s16(0))));
    const int x1 = w & ~3;
    for (int i = 0; i < (w & 3); i++)
      tail += ref::sad_term(sample<int16_t>(a, x1 + i), sample<int16_t>(b, x1 + i));
  }
  if (!f.total(sum)) return false;
  sum += tail;
  return true;
}

// The rows of a generic SAD: steps of 16 bytes (8 16-bit samples), then one step of 8
// (4) if that many remain, then the last samples one at a time. Sums wrap modulo
// 2^32 like the reference's; within the caller's bound they are exact.
template <typename T>
TAVO_INLINE uint32_t sad_rows(int w, int h, const uint8_t *a, const uint8_t *b, ptrdiff_t sa,
                              ptrdiff_t sb) {
  if constexpr (std::is_same_v<T, uint8_t>) {
    uint32_t tail = 0;
    uint32x4_t total = vdupq_n_u32(0);
    for (int y = 0; y < h; y++, a += sa, b += sb) {
      // A step adds 2 terms to a 16-bit lane: runs of at most 128 steps, then the
      // lanes are widened into the total. Rows up to 2047 samples are one run.
      int x = 0;
      const auto run = [&](int steps) {
        uint16x8_t acc = vdupq_n_u16(0);
        for (int i = 0; i < steps; i++, x += 16)
          acc = vpadalq_u8(acc, vabdq_u8(vld1q_u8(a + x), vld1q_u8(b + x)));
        total = vpadalq_u16(total, acc);
      };
      if (TAVO_LIKELY(w < 16 * 128)) {
        if (w >= 16) run(w >> 4);
      } else {
        for (int steps = w >> 4; steps > 0; steps -= 128) run(steps < 128 ? steps : 128);
      }
      if (w & 8) total = vpadalq_u16(total, vabdl_u8(vld1_u8(a + x), vld1_u8(b + x)));
      const int x1 = w & ~7;
      for (int i = 0; i < (w & 7); i++) tail += ref::sad_term(a[x1 + i], b[x1 + i]);
    }
    return vaddvq_u32(total) + tail;
  } else {
    uint32_t sum;
    if (TAVO_LIKELY(sad_rows_s16_fast(w, h, a, b, sa, sb, sum))) return sum;
    return sad_rows_s16_exact(w, h, a, b, sa, sb);
  }
}

// The kernels, over the blocks and rows above.
#include "metric/sad_glue.h"

}  // namespace tavo::metric::neon

#endif  // TAVO_SRC_METRIC_SAD_NEON_H
