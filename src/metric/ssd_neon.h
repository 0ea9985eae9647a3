// NEON sums of squared differences, bit-exact with the reference in ssd_ref.h. Every
// lane accumulates modulo 2^32, and so does the final sum of the lanes: the result
// is the reference's sum modulo 2^32 whatever the order of the additions. 16-bit
// samples first take the fast form of the 16-bit SAD (sad_neon.h) with UMLAL
// squaring the differences, and the exact 32-bit form when a difference reaches 2^15.
#ifndef TAVO_SRC_METRIC_SSD_NEON_H
#define TAVO_SRC_METRIC_SSD_NEON_H

#include <arm_neon.h>

#include <type_traits>

#include "metric/common_neon.h"
#include "metric/ssd_ref.h"

namespace tavo::metric::neon {

// 16 (or 8) 8-bit samples per step: the absolute difference in bytes, its square in
// 16-bit lanes (at most 65025), pairs of squares added into 32-bit lanes.
TAVO_INLINE uint32x4_t ssd_row_u8(uint32x4_t acc, const uint8_t *a, const uint8_t *b, int w,
                                  uint32_t &tail) {
  int x = 0;
  for (; x + 16 <= w; x += 16) {
    const uint8x16_t d = vabdq_u8(vld1q_u8(a + x), vld1q_u8(b + x));
    acc = vpadalq_u16(acc, vmull_u8(vget_low_u8(d), vget_low_u8(d)));
    acc = vpadalq_u16(acc, vmull_high_u8(d, d));
  }
  if (w & 8) {
    const uint8x8_t d = vabd_u8(vld1_u8(a + x), vld1_u8(b + x));
    acc = vpadalq_u16(acc, vmull_u8(d, d));
  }
  for (int i = w & ~7; i < w; i++) {
    const uint32_t t = static_cast<uint32_t>(ref::abs16(int{a[i]} - int{b[i]}));
    tail += t * t;
  }
  return acc;
}

// Adds the squared differences of 16 bytes.
TAVO_INLINE uint32x4_t ssd16_u8(uint32x4_t acc, const uint8_t *a, const uint8_t *b) {
  const uint8x16_t d = vabdq_u8(vld1q_u8(a), vld1q_u8(b));
  acc = vpadalq_u16(acc, vmull_u8(vget_low_u8(d), vget_low_u8(d)));
  return vpadalq_u16(acc, vmull_high_u8(d, d));
}

// The common block sizes with rows of 8 or 16 bytes as straight-line code: no loop
// over rows or columns and no tail.
template <int W, int H>
TAVO_INLINE uint32_t ssd_block_u8(const uint8_t *a, const uint8_t *b, ptrdiff_t sa, ptrdiff_t sb) {
  Rows4<const uint8_t> ra(a, sa), rb(b, sb);
  uint32x4_t acc = vdupq_n_u32(0);
  unrolled<H / 4>([&](auto) {
    unrolled<4>([&](auto k) {
      if constexpr (W == 16) {
        acc = ssd16_u8(acc, ra.row(k), rb.row(k));
      } else {
        const uint8x8_t d = vabd_u8(vld1_u8(ra.row(k)), vld1_u8(rb.row(k)));
        acc = vpadalq_u16(acc, vmull_u8(d, d));
      }
    });
    ra.next();
    rb.next();
  });
  return vaddvq_u32(acc);
}

TAVO_INLINE uint32x4_t square_acc(uint32x4_t acc, int32x4_t d) {
  const uint32x4_t t = vreinterpretq_u32_s32(abs16x4(d));
  return vmlaq_u32(acc, t, t);
}

// 8 (or 4) 16-bit samples per step from rows at any address: exact 32-bit
// differences, abs16, and squares multiplied and added modulo 2^32.
TAVO_INLINE uint32x4_t ssd_row_s16(uint32x4_t acc, const uint8_t *a, const uint8_t *b, int w,
                                   uint32_t &tail) {
  int x = 0;
  for (; x + 8 <= w; x += 8) {
    const int16x8_t va = load_s16x8(a + 2 * x), vb = load_s16x8(b + 2 * x);
    acc = square_acc(acc, vsubl_s16(vget_low_s16(va), vget_low_s16(vb)));
    acc = square_acc(acc, vsubl_high_s16(va, vb));
  }
  if (w & 4) acc = square_acc(acc, vsubl_s16(load_s16x4(a + 2 * x), load_s16x4(b + 2 * x)));
  for (int i = w & ~3; i < w; i++) {
    const uint32_t t =
        static_cast<uint32_t>(ref::abs16(int{sample<int16_t>(a, i)} - int{sample<int16_t>(b, i)}));
    tail += t * t;
  }
  return acc;
}

// The fast form of 16-bit rows: absdiff16 and its squares (AbsSums, common_neon.h),
// true when the sum is the reference's; the single samples of the tail are exact
// either way.
TAVO_INLINE bool ssd_rows_s16_fast(int w, int h, const uint8_t *a, const uint8_t *b, ptrdiff_t sa,
                                   ptrdiff_t sb, uint32_t &sum) {
  AbsSums<true> f;
  uint32_t tail = 0;
  for (int y = 0; y < h; y++, a += sa, b += sb) {
    int x = 0;
    for (; x + 8 <= w; x += 8) f.add(0, absdiff16(load_s16x8(a + 2 * x), load_s16x8(b + 2 * x)));
    // Four samples in the low half, the high half 0 in both.
    if (w & 4)
      f.add(0, absdiff16(vcombine_s16(load_s16x4(a + 2 * x), vdup_n_s16(0)),
                         vcombine_s16(load_s16x4(b + 2 * x), vdup_n_s16(0))));
    for (int i = w & ~3; i < w; i++) {
      const uint32_t t = static_cast<uint32_t>(
          ref::abs16(int{sample<int16_t>(a, i)} - int{sample<int16_t>(b, i)}));
      tail += t * t;
    }
  }
  if (!f.total(sum)) return false;
  sum += tail;
  return true;
}

// Any width: rows in steps of 16 (8) samples, one step of 8 (4) when that many
// remain, then single samples. Rows are addressed in bytes, strides in bytes. 16-bit
// rows take the fast form first, and this exact one when a difference reaches 2^15.
template <typename T>
TAVO_NOINLINE uint32_t ssd_rows(int w, int h, const uint8_t *a, const uint8_t *b, ptrdiff_t sa,
                                ptrdiff_t sb) {
  uint32x4_t acc = vdupq_n_u32(0);
  uint32_t tail = 0;
  for (int y = 0; y < h; y++, a += sa, b += sb) {
    if constexpr (std::is_same_v<T, uint8_t>)
      acc = ssd_row_u8(acc, a, b, w, tail);
    else
      acc = ssd_row_s16(acc, a, b, w, tail);
  }
  return vaddvq_u32(acc) + tail;
}

template <typename T>
TAVO_INLINE uint32_t ssd_any(int w, int h, const void *src1, const void *src2, int s_src1,
                             int s_src2) {
  const uint8_t *a = bytes_of(src1), *b = bytes_of(src2);
  if constexpr (std::is_same_v<T, uint8_t>) {
    if (w == 16) {
      if (h == 16) return ssd_block_u8<16, 16>(a, b, s_src1, s_src2);
      if (h == 8) return ssd_block_u8<16, 8>(a, b, s_src1, s_src2);
    } else if (w == 8) {
      if (h == 8) return ssd_block_u8<8, 8>(a, b, s_src1, s_src2);
      if (h == 16) return ssd_block_u8<8, 16>(a, b, s_src1, s_src2);
    }
  }
  if (w <= 0 || h <= 0) return 0;
  const ptrdiff_t sa = stride_bytes<T>(s_src1), sb = stride_bytes<T>(s_src2);
  if constexpr (!std::is_same_v<T, uint8_t>) {
    uint32_t sum;
    if (TAVO_LIKELY(ssd_rows_s16_fast(w, h, a, b, sa, sb, sum))) return sum;
  }
  return ssd_rows<T>(w, h, a, b, sa, sb);
}

}  // namespace tavo::metric::neon

#endif  // TAVO_SRC_METRIC_SSD_NEON_H
