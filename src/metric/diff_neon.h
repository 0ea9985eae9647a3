// NEON residual blocks, bit-exact with the references in diff_ref.h. 8-bit rows are
// widened and subtracted in one step into 16-bit lanes; 16-bit rows are subtracted
// in 16-bit lanes, which is the modulo-2^16 difference. Only the W values of each
// output row are stored: 2-wide rows as 32-bit lanes, 4-wide rows as 64-bit halves.
#ifndef TAVO_SRC_METRIC_DIFF_NEON_H
#define TAVO_SRC_METRIC_DIFF_NEON_H

#include <arm_neon.h>

#include <type_traits>

#include "metric/common_neon.h"
#include "metric/diff_ref.h"

namespace tavo::metric::neon {

// Blocks and outputs are addressed in bytes, strides in bytes (samples.h).

// 4 rows of 2 values held in the 32-bit lanes of v (row i in lane i).
TAVO_INLINE void store_w2_x4(uint8_t *d, ptrdiff_t sd, uint16x8_t v) {
  const uint32x4_t w = vreinterpretq_u32_u16(v);
  store<uint32_t>(d, vgetq_lane_u32(w, 0));
  store<uint32_t>(d + sd, vgetq_lane_u32(w, 1));
  store<uint32_t>(d + 2 * sd, vgetq_lane_u32(w, 2));
  store<uint32_t>(d + 3 * sd, vgetq_lane_u32(w, 3));
}

// 2 rows of 4 values, the first in the low half of v.
TAVO_INLINE void store_w4_x2(uint8_t *d, ptrdiff_t sd, uint16x8_t v) {
  store_16x4(d, vget_low_u16(v));
  store_16x4(d + sd, vget_high_u16(v));
}

// Row steps of the generic loop, each storing the differences of a and b at d:
// 16 and 8 8-bit samples, 8 and 4 16-bit samples.
TAVO_INLINE void diff16_u8(const uint8_t *a, const uint8_t *b, uint8_t *d) {
  const uint8x16_t va = vld1q_u8(a), vb = vld1q_u8(b);
  store_16x8(d, vsubl_u8(vget_low_u8(va), vget_low_u8(vb)));
  store_16x8(d + 16, vsubl_high_u8(va, vb));
}
TAVO_INLINE void diff8_u8_to(const uint8_t *a, const uint8_t *b, uint8_t *d) {
  store_16x8(d, vsubl_u8(vld1_u8(a), vld1_u8(b)));
}
TAVO_INLINE void diff8_u16(const uint8_t *a, const uint8_t *b, uint8_t *d) {
  store_16x8(d, vsubq_u16(load_u16x8(a), load_u16x8(b)));
}
TAVO_INLINE void diff4_u16(const uint8_t *a, const uint8_t *b, uint8_t *d) {
  store_16x4(d, vsub_u16(load_u16x4(a), load_u16x4(b)));
}

// 8-bit samples: exact differences.
template <int W, int H>
TAVO_INLINE void diff_u8(const uint8_t *a, const uint8_t *b, ptrdiff_t sa, ptrdiff_t sb,
                         ptrdiff_t sd, uint8_t *d) {
  if constexpr (W == 2 && H == 2) {
    const uint16x8_t v = vsubl_u8(vreinterpret_u8_u16(load2_x2(a, a + sa)),
                                  vreinterpret_u8_u16(load2_x2(b, b + sb)));
    const uint32x4_t w = vreinterpretq_u32_u16(v);
    store<uint32_t>(d, vgetq_lane_u32(w, 0));
    store<uint32_t>(d + sd, vgetq_lane_u32(w, 1));
  } else if constexpr (W == 2) {
    static_assert(H == 4, "2-wide 8-bit residuals are 2 or 4 rows tall");
    store_w2_x4(d, sd,
                vsubl_u8(vreinterpret_u8_u16(load2_x4(a, a + sa, a + 2 * sa, a + 3 * sa)),
                         vreinterpret_u8_u16(load2_x4(b, b + sb, b + 2 * sb, b + 3 * sb))));
  } else if constexpr (W == 4 && H == 2) {
    store_w4_x2(d, sd,
                vsubl_u8(vreinterpret_u8_u32(load4_x2(a, a + sa)),
                         vreinterpret_u8_u32(load4_x2(b, b + sb))));
  } else if constexpr (W == 4) {
    for (int y = 0; y < H; y += 4, a += 4 * sa, b += 4 * sb, d += 4 * sd) {
      const uint8x16_t va = vreinterpretq_u8_u32(load4_x4(a, a + sa, a + 2 * sa, a + 3 * sa));
      const uint8x16_t vb = vreinterpretq_u8_u32(load4_x4(b, b + sb, b + 2 * sb, b + 3 * sb));
      store_w4_x2(d, sd, vsubl_u8(vget_low_u8(va), vget_low_u8(vb)));
      store_w4_x2(d + 2 * sd, sd, vsubl_high_u8(va, vb));
    }
  } else if constexpr (W == 8 || W == 16) {
    Rows4<const uint8_t> ra(a, sa), rb(b, sb);
    Rows4<uint8_t> rd(d, sd);
    for_rows4<H>(
        [&](auto k) {
          if constexpr (W == 8) {
            store_16x8(rd.row(k), vsubl_u8(vld1_u8(ra.row(k)), vld1_u8(rb.row(k))));
          } else {
            const uint8x16_t va = vld1q_u8(ra.row(k)), vb = vld1q_u8(rb.row(k));
            store_16x8(rd.row(k), vsubl_u8(vget_low_u8(va), vget_low_u8(vb)));
            store_16x8(rd.row(k) + 16, vsubl_high_u8(va, vb));
          }
        },
        ra, rb, rd);
  } else {
    static_assert(W % 16 == 0, "8-bit residual rows are 2, 4, 8 or a multiple of 16 wide");
    for (int y = 0; y < H; y++, a += sa, b += sb, d += sd) {
      for (int x = 0; x < W; x += 16) {
        const uint8x16_t va = vld1q_u8(a + x), vb = vld1q_u8(b + x);
        store_16x8(d + 2 * x, vsubl_u8(vget_low_u8(va), vget_low_u8(vb)));
        store_16x8(d + 2 * x + 16, vsubl_high_u8(va, vb));
      }
    }
  }
}

// 16-bit samples: the wrapping 16-bit subtraction.
template <int W, int H>
TAVO_INLINE void diff_u16(const uint8_t *a, const uint8_t *b, ptrdiff_t sa, ptrdiff_t sb,
                          ptrdiff_t sd, uint8_t *d) {
  if constexpr (W == 2 && H == 2) {
    const uint16x4_t v = vsub_u16(vreinterpret_u16_u32(load4_x2(a, a + sa)),
                                  vreinterpret_u16_u32(load4_x2(b, b + sb)));
    const uint32x2_t w = vreinterpret_u32_u16(v);
    store<uint32_t>(d, vget_lane_u32(w, 0));
    store<uint32_t>(d + sd, vget_lane_u32(w, 1));
  } else if constexpr (W == 2) {
    for (int y = 0; y < H; y += 4, a += 4 * sa, b += 4 * sb, d += 4 * sd)
      store_w2_x4(d, sd,
                  vsubq_u16(vreinterpretq_u16_u32(load4_x4(a, a + sa, a + 2 * sa, a + 3 * sa)),
                            vreinterpretq_u16_u32(load4_x4(b, b + sb, b + 2 * sb, b + 3 * sb))));
  } else if constexpr (W == 4 && H == 2) {
    store_16x4(d, vsub_u16(load_u16x4(a), load_u16x4(b)));
    store_16x4(d + sd, vsub_u16(load_u16x4(a + sa), load_u16x4(b + sb)));
  } else if constexpr (W == 4 || W == 8) {
    Rows4<const uint8_t> ra(a, sa), rb(b, sb);
    Rows4<uint8_t> rd(d, sd);
    for_rows4<H>(
        [&](auto k) {
          if constexpr (W == 4)
            store_16x4(rd.row(k), vsub_u16(load_u16x4(ra.row(k)), load_u16x4(rb.row(k))));
          else
            store_16x8(rd.row(k), vsubq_u16(load_u16x8(ra.row(k)), load_u16x8(rb.row(k))));
        },
        ra, rb, rd);
  } else {
    static_assert(W % 8 == 0, "16-bit residual rows are 2, 4 or a multiple of 8 wide");
    for (int y = 0; y < H; y++, a += sa, b += sb, d += sd)
      for (int x = 0; x < W; x += 8)
        store_16x8(d + 2 * x, vsubq_u16(load_u16x8(a + 2 * x), load_u16x8(b + 2 * x)));
  }
}

// Signed 16-bit against 8-bit samples (4x4 only): the 8-bit row is zero-extended and
// the subtraction wraps in 16 bits.
template <int W, int H>
TAVO_INLINE void diff_bi(const uint8_t *a, const uint8_t *b, ptrdiff_t sa, ptrdiff_t sb,
                         ptrdiff_t sd, uint8_t *d) {
  static_assert(W == 4 && H == 4, "the bi residual is 4x4");
  const uint8x16_t vb = vreinterpretq_u8_u32(load4_x4(b, b + sb, b + 2 * sb, b + 3 * sb));
  const uint16x8_t b01 = vmovl_u8(vget_low_u8(vb)), b23 = vmovl_high_u8(vb);
  const uint16x8_t a01 = vcombine_u16(load_u16x4(a), load_u16x4(a + sa));
  const uint16x8_t a23 = vcombine_u16(load_u16x4(a + 2 * sa), load_u16x4(a + 3 * sa));
  store_w4_x2(d, sd, vsubq_u16(a01, b01));
  store_w4_x2(d + 2 * sd, sd, vsubq_u16(a23, b23));
}

// The kernels, over the blocks and steps above.
#include "metric/diff_glue.h"

}  // namespace tavo::metric::neon

#endif  // TAVO_SRC_METRIC_DIFF_NEON_H
