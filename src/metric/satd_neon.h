// NEON Hadamard transforms and SATD, bit-exact with the references in satd_ref.h.
//
// The transforms are Walsh-Hadamard butterfly stages, which commute: the kernels
// run them across registers (rows) first and within registers (columns) after. The
// last stage is never computed: its pairs (a, b) would give |a + b| + |a - b|, which
// is 2 * max(|a|, |b|), so a pairwise maximum of absolute values yields half the sum
// of the absolute coefficients directly. That half is the 4x4 result; the 8x8 result
// (S + 2) >> 2 is (half + 1) >> 1.
//
// 8-bit differences are at most 255 in magnitude and a coefficient before the last
// stage at most 8 * 255 (4x4) or 32 * 255 (8x8), so 16-bit lanes hold them. 16-bit
// differences use 32-bit lanes.
#ifndef TAVO_SRC_METRIC_SATD_NEON_H
#define TAVO_SRC_METRIC_SATD_NEON_H

#include <arm_neon.h>

#include <type_traits>

#include "metric/common_neon.h"
#include "metric/satd_ref.h"

namespace tavo::metric::neon {

// x + y and x - y in each lane.
TAVO_INLINE void butterfly(int16x8_t &x, int16x8_t &y) {
  const int16x8_t s = vaddq_s16(x, y);
  y = vsubq_s16(x, y);
  x = s;
}
TAVO_INLINE void butterfly(int32x4_t &x, int32x4_t &y) {
  const int32x4_t s = vaddq_s32(x, y);
  y = vsubq_s32(x, y);
  x = s;
}

TAVO_INLINE int16x8_t zip1_64(int16x8_t x, int16x8_t y) {
  return vreinterpretq_s16_s64(vzip1q_s64(vreinterpretq_s64_s16(x), vreinterpretq_s64_s16(y)));
}
TAVO_INLINE int16x8_t zip2_64(int16x8_t x, int16x8_t y) {
  return vreinterpretq_s16_s64(vzip2q_s64(vreinterpretq_s64_s16(x), vreinterpretq_s64_s16(y)));
}
TAVO_INLINE int32x4_t zip1_64(int32x4_t x, int32x4_t y) {
  return vreinterpretq_s32_s64(vzip1q_s64(vreinterpretq_s64_s32(x), vreinterpretq_s64_s32(y)));
}
TAVO_INLINE int32x4_t zip2_64(int32x4_t x, int32x4_t y) {
  return vreinterpretq_s32_s64(vzip2q_s64(vreinterpretq_s64_s32(x), vreinterpretq_s64_s32(y)));
}
TAVO_INLINE int16x8_t trn1_32(int16x8_t x, int16x8_t y) {
  return vreinterpretq_s16_s32(vtrn1q_s32(vreinterpretq_s32_s16(x), vreinterpretq_s32_s16(y)));
}
TAVO_INLINE int16x8_t trn2_32(int16x8_t x, int16x8_t y) {
  return vreinterpretq_s16_s32(vtrn2q_s32(vreinterpretq_s32_s16(x), vreinterpretq_s32_s16(y)));
}

// The column stages of two registers whose 64-bit halves are rows of 4 transformed
// values: columns (0, 2) and (1, 3), then the maximum of each adjacent pair. The 8
// lanes returned add up to half the absolute sum of the 16 coefficients.
TAVO_INLINE uint16x8_t columns4_s16(int16x8_t x, int16x8_t y) {
  int16x8_t p = trn1_32(x, y), q = trn2_32(x, y);
  butterfly(p, q);
  return vpmaxq_u16(vreinterpretq_u16_s16(vabsq_s16(p)), vreinterpretq_u16_s16(vabsq_s16(q)));
}
// The same for two rows of 4 values in 32-bit lanes each: 4 lanes returned.
TAVO_INLINE uint32x4_t columns4_s32(int32x4_t x, int32x4_t y) {
  int32x4_t p = zip1_64(x, y), q = zip2_64(x, y);
  butterfly(p, q);
  return vpmaxq_u32(vreinterpretq_u32_s32(vabsq_s32(p)), vreinterpretq_u32_s32(vabsq_s32(q)));
}

// ---- 4x4 ------------------------------------------------------------------------

// A 4x4 residual of magnitudes up to 255, rows [r0 | r1] and [r2 | r3]: 8 lanes, each
// at most 8 * 255, that add up to its halved SATD.
TAVO_INLINE uint16x8_t hadamard4x4_small(int16x8_t r01, int16x8_t r23) {
  butterfly(r01, r23);  // [r0 + r2 | r1 + r3], [r0 - r2 | r1 - r3]
  int16x8_t x = zip1_64(r01, r23), y = zip2_64(r01, r23);
  butterfly(x, y);
  return columns4_s16(x, y);
}

// Two 4x4 residuals side by side, row y of both in d[y] (left tile in the low half):
// 8 lanes, each at most 2 * 8 * 255, that add up to the sum of their halved SATDs.
TAVO_INLINE uint16x8_t hadamard4x4_pair_small(int16x8_t d0, int16x8_t d1, int16x8_t d2,
                                              int16x8_t d3) {
  butterfly(d0, d2);
  butterfly(d1, d3);
  butterfly(d0, d1);
  butterfly(d2, d3);
  return vaddq_u16(columns4_s16(d0, d1), columns4_s16(d2, d3));
}

// Any 4x4 residual of 16-bit values, rows [r0 | r1] and [r2 | r3]; the first stage
// widens to 32 bits, where every coefficient (at most 16 * 32768) fits. 4 lanes that
// add up to the halved SATD.
TAVO_INLINE uint32x4_t hadamard4x4_wide(int16x8_t r01, int16x8_t r23) {
  int32x4_t e0 = vaddl_s16(vget_low_s16(r01), vget_low_s16(r23));
  int32x4_t e1 = vaddl_high_s16(r01, r23);
  int32x4_t e2 = vsubl_s16(vget_low_s16(r01), vget_low_s16(r23));
  int32x4_t e3 = vsubl_high_s16(r01, r23);
  butterfly(e0, e1);
  butterfly(e2, e3);
  return vaddq_u32(columns4_s32(e0, e1), columns4_s32(e2, e3));
}

// blk at any address.
TAVO_INLINE int hadamard4x4(const int16_t *blk) {
  const uint8_t *p = bytes_of(blk);
  return static_cast<int>(vaddvq_u32(hadamard4x4_wide(load_s16x8(p), load_s16x8(p + 16))));
}

// Rows 0 .. 3 of a 4x4 block of 16-bit samples at byte address p, stride s in bytes,
// two rows per register.
TAVO_INLINE void load_rows4x4(const uint8_t *p, ptrdiff_t s, uint16x8_t &r01, uint16x8_t &r23) {
  r01 = vcombine_u16(load_u16x4(p), load_u16x4(p + s));
  r23 = vcombine_u16(load_u16x4(p + 2 * s), load_u16x4(p + 3 * s));
}

// What satd_glue.h builds on.
using Residual = int16x8_t;
using Total = uint32x4_t;
TAVO_INLINE int16x8_t residual8_u8(const uint8_t *a, const uint8_t *b) {
  return vreinterpretq_s16_u16(vsubl_u8(vld1_u8(a), vld1_u8(b)));
}
// 8-bit samples zero-extended; 16-bit differences modulo 2^16.
template <typename T1, typename T2>
TAVO_INLINE void residual4x4(const uint8_t *a, const uint8_t *b, ptrdiff_t sa, ptrdiff_t sb,
                             int16x8_t &r01, int16x8_t &r23) {
  if constexpr (std::is_same_v<T1, uint8_t>) {
    const uint8x16_t va = vreinterpretq_u8_u32(load4_x4(a, a + sa, a + 2 * sa, a + 3 * sa));
    const uint8x16_t vb = vreinterpretq_u8_u32(load4_x4(b, b + sb, b + 2 * sb, b + 3 * sb));
    r01 = vreinterpretq_s16_u16(vsubl_u8(vget_low_u8(va), vget_low_u8(vb)));
    r23 = vreinterpretq_s16_u16(vsubl_high_u8(va, vb));
  } else {
    uint16x8_t a01, a23, b01, b23;
    load_rows4x4(a, sa, a01, a23);
    if constexpr (std::is_same_v<T2, uint8_t>) {
      const uint8x16_t vb = vreinterpretq_u8_u32(load4_x4(b, b + sb, b + 2 * sb, b + 3 * sb));
      b01 = vmovl_u8(vget_low_u8(vb));
      b23 = vmovl_high_u8(vb);
    } else {
      load_rows4x4(b, sb, b01, b23);
    }
    r01 = vreinterpretq_s16_u16(vsubq_u16(a01, b01));
    r23 = vreinterpretq_s16_u16(vsubq_u16(a23, b23));
  }
}
TAVO_INLINE uint32_t sum_small(uint16x8_t v) { return vaddlvq_u16(v); }
TAVO_INLINE uint32_t sum_wide(uint32x4_t v) { return vaddvq_u32(v); }
TAVO_INLINE uint32x4_t total_zero() { return vdupq_n_u32(0); }
TAVO_INLINE uint32x4_t add_small(uint32x4_t t, uint16x8_t v) { return vpadalq_u16(t, v); }
TAVO_INLINE uint32x4_t add_wide(uint32x4_t t, uint32x4_t v) { return vaddq_u32(t, v); }

// ---- 8x8 ------------------------------------------------------------------------

template <typename T1, typename T2>
TAVO_INLINE int satd8x8(const void *src1, const void *src2, int s_src1, int s_src2) {
  const uint8_t *a = bytes_of(src1), *b = bytes_of(src2);
  const ptrdiff_t sa = stride_bytes<T1>(s_src1), sb = stride_bytes<T2>(s_src2);
  if constexpr (std::is_same_v<T1, uint8_t>) {
    int16x8_t d[8];
    for (int y = 0; y < 8; y++) d[y] = residual8_u8(a + y * sa, b + y * sb);
    // Rows: distances 4, 2, 1.
    for (int k = 4; k > 0; k >>= 1)
      for (int y = 0; y < 8; y++)
        if ((y & k) == 0) butterfly(d[y], d[y + k]);
    // Columns at distance 4 (the register halves), then 2 and the last stage.
    for (int y = 0; y < 8; y += 2) {
      int16x8_t lo = zip1_64(d[y], d[y + 1]), hi = zip2_64(d[y], d[y + 1]);
      butterfly(lo, hi);
      d[y] = lo;
      d[y + 1] = hi;
    }
    uint16x8_t m = vdupq_n_u16(0);
    // Each lane of a maximum is at most 8160; four of them fit 16 bits.
    for (int y = 0; y < 8; y += 2) m = vaddq_u16(m, columns4_s16(d[y], d[y + 1]));
    return static_cast<int>((vaddlvq_u16(m) + 1) >> 1);
  } else {
    // Exact 32-bit differences: 16-bit samples zero-extended when unsigned and
    // sign-extended when signed, 8-bit ones zero-extended.
    int32x4_t lo[8], hi[8];
    for (int y = 0; y < 8; y++) {
      const uint8_t *ra = a + y * sa, *rb = b + y * sb;
      uint16x8_t vb;
      if constexpr (std::is_same_v<T2, uint8_t>)
        vb = vmovl_u8(vld1_u8(rb));
      else
        vb = load_u16x8(rb);
      uint32x4_t wa_lo, wa_hi;
      if constexpr (std::is_same_v<T1, int16_t>) {
        const int16x8_t va = load_s16x8(ra);
        wa_lo = vreinterpretq_u32_s32(vmovl_s16(vget_low_s16(va)));
        wa_hi = vreinterpretq_u32_s32(vmovl_high_s16(va));
      } else {
        const uint16x8_t va = load_u16x8(ra);
        wa_lo = vmovl_u16(vget_low_u16(va));
        wa_hi = vmovl_high_u16(va);
      }
      // Modulo 2^32 the difference of the widened values, which is exact.
      lo[y] = vreinterpretq_s32_u32(vsubw_u16(wa_lo, vget_low_u16(vb)));
      hi[y] = vreinterpretq_s32_u32(vsubw_high_u16(wa_hi, vb));
    }
    for (int k = 4; k > 0; k >>= 1)
      for (int y = 0; y < 8; y++)
        if ((y & k) == 0) {
          butterfly(lo[y], lo[y + k]);
          butterfly(hi[y], hi[y + k]);
        }
    uint32x4_t m = vdupq_n_u32(0);
    for (int y = 0; y < 8; y++) {
      butterfly(lo[y], hi[y]);
      m = vaddq_u32(m, columns4_s32(lo[y], hi[y]));
    }
    return static_cast<int>((vaddvq_u32(m) + 1) >> 1);
  }
}

// ---- The 4x4 and generic kernels ----------------------------------------------------

#include "metric/satd_glue.h"

}  // namespace tavo::metric::neon

#endif  // TAVO_SRC_METRIC_SATD_NEON_H
