// Helpers of the NEON metric kernels. Rows of 2 and 4 bytes are gathered into the
// lanes of one register with lane loads, so that no kernel reads a byte past the end
// of a row, not even past its block's last row.
#ifndef TAVO_SRC_METRIC_COMMON_NEON_H
#define TAVO_SRC_METRIC_COMMON_NEON_H

#include <arm_neon.h>

#include <utility>

#include "base/common.h"
#include "metric/samples.h"

namespace tavo::metric::neon {

// Rows of 4 bytes (4 8-bit or 2 16-bit samples) into the 32-bit lanes, row ri into
// lane i. The first load replicates, so no lane is left unset. The rows may lie at
// any address: memcpy loads into lanes compile to the same LD1R and lane LD1s.
TAVO_INLINE uint32x2_t load4_x2(const void *r0, const void *r1) {
  return vset_lane_u32(load<uint32_t>(r1), vdup_n_u32(load<uint32_t>(r0)), 1);
}
TAVO_INLINE uint32x4_t load4_x4(const void *r0, const void *r1, const void *r2, const void *r3) {
  uint32x4_t v = vdupq_n_u32(load<uint32_t>(r0));
  v = vsetq_lane_u32(load<uint32_t>(r1), v, 1);
  v = vsetq_lane_u32(load<uint32_t>(r2), v, 2);
  return vsetq_lane_u32(load<uint32_t>(r3), v, 3);
}

// Rows of 2 bytes into the 16-bit lanes, row ri into lane i; a pair of rows leaves
// lanes 2 and 3 at 0.
TAVO_INLINE uint16x4_t load2_x2(const void *r0, const void *r1) {
  uint16x4_t v = vdup_n_u16(0);
  v = vset_lane_u16(load<uint16_t>(r0), v, 0);
  return vset_lane_u16(load<uint16_t>(r1), v, 1);
}
TAVO_INLINE uint16x4_t load2_x4(const void *r0, const void *r1, const void *r2, const void *r3) {
  uint16x4_t v = vdup_n_u16(load<uint16_t>(r0));
  v = vset_lane_u16(load<uint16_t>(r1), v, 1);
  v = vset_lane_u16(load<uint16_t>(r2), v, 2);
  return vset_lane_u16(load<uint16_t>(r3), v, 3);
}

// Vectors of 16-bit samples at any address. Blocks are addressed in bytes (see
// samples.h); the byte-element loads and stores are the very instructions of the
// 16-bit ones and assume no alignment.
TAVO_INLINE int16x8_t load_s16x8(const uint8_t *p) { return vreinterpretq_s16_u8(vld1q_u8(p)); }
TAVO_INLINE uint16x8_t load_u16x8(const uint8_t *p) { return vreinterpretq_u16_u8(vld1q_u8(p)); }
TAVO_INLINE int16x4_t load_s16x4(const uint8_t *p) { return vreinterpret_s16_u8(vld1_u8(p)); }
TAVO_INLINE uint16x4_t load_u16x4(const uint8_t *p) { return vreinterpret_u16_u8(vld1_u8(p)); }
TAVO_INLINE void store_16x8(uint8_t *p, uint16x8_t v) { vst1q_u8(p, vreinterpretq_u8_u16(v)); }
TAVO_INLINE void store_16x4(uint8_t *p, uint16x4_t v) { vst1_u8(p, vreinterpret_u8_u16(v)); }

// Calls f(i) for i = 0 .. N-1, each i a compile-time constant (a
// std::integral_constant): straight-line code whatever the compiler's unrolling
// heuristics, with every lane index and register choice resolved.
template <typename F, int... I>
TAVO_INLINE void unrolled_impl(F &f, std::integer_sequence<int, I...>) {
  (f(std::integral_constant<int, I>{}), ...);
}
template <int N, typename F>
TAVO_INLINE void unrolled(F &&f) {
  unrolled_impl(f, std::make_integer_sequence<int, N>{});
}

// Loads 16 bytes at p and advances p by 'stride' bytes in the same instruction, a
// post-indexed LD1 that GCC does not form from intrinsics and address arithmetic:
// it saves the separate add of every row.
TAVO_INLINE uint8x16_t load16_advance(const uint8_t *&p, ptrdiff_t stride) {
  uint8x16_t v;
  __asm__("ld1 {%0.16b}, [%1], %3"
          : "=w"(v), "+r"(p)
          : "m"(*reinterpret_cast<const uint8_t(*)[16]>(p)), "r"(stride));
  return v;
}

// The rows of a block in groups of four: row(k) is the byte address of row k of the
// current group and next() moves on by four rows. B is uint8_t or const uint8_t; the
// stride counts bytes. The addresses are kept as integers: formed from pointers, GCC
// derives each row's address from the previous row's with one addition per row,
// where this form lets every load take its row offset from a register.
template <typename B>
class Rows4 {
 public:
  Rows4(B *p, ptrdiff_t stride)
      : p_(reinterpret_cast<uintptr_t>(p)),
        s1_(static_cast<uintptr_t>(stride)),
        s2_(s1_ << 1),
        s3_(s1_ * 3),
        s4_(s1_ << 2) {}
  TAVO_INLINE B *row(int k) const {
    const uintptr_t off = k == 0 ? 0 : k == 1 ? s1_ : k == 2 ? s2_ : s3_;
    return reinterpret_cast<B *>(p_ + off);
  }
  TAVO_INLINE void next() { p_ += s4_; }
  TAVO_INLINE void next1() { p_ += s1_; }

 private:
  uintptr_t p_;
  const uintptr_t s1_, s2_, s3_, s4_;
};

// Calls f(k) for the rows k = 0 .. 3 of each group of four rows of an H-row block
// and moves every cursor to the next group in between: straight-line code up to 16
// rows, a loop over the groups beyond.
template <int H, typename F, typename... R>
TAVO_INLINE void for_rows4(F &&f, R &...rows) {
  static_assert(H % 4 == 0, "whole groups of four rows");
  const auto group = [&] {
    unrolled<4>(f);
    (rows.next(), ...);
  };
  if constexpr (H <= 16) {
    unrolled<H / 4>([&](auto) { group(); });
  } else {
    for (int g = 0; g < H / 4; g++) group();
  }
}

// abs16(d) of the reference in each lane: (d ^ m) - m with m = d >> 15.
TAVO_INLINE int32x4_t abs16x4(int32x4_t d) {
  const int32x4_t m = vshrq_n_s32(d, 15);
  return vsubq_s32(veorq_s32(d, m), m);
}

// |a - b| of signed 16-bit lanes, exact as an unsigned 16-bit value: SABD takes the
// difference at full precision and keeps its low 16 bits, and |a - b| <= 65535.
TAVO_INLINE uint16x8_t absdiff16(int16x8_t a, int16x8_t b) {
  return vreinterpretq_u16_s16(vabdq_s16(a, b));
}

// The sums of the 16-bit SAD and SSD kernels' fast forms: absdiff16 values u added
// into 32-bit lanes, as pairs of u (kSquares false, two accumulators chosen by the
// caller) or as u * u (the low and the high half into one accumulator each), and the
// OR of all of them. The sums are exact (a square of u fits 32 bits), but they are
// the reference's only while abs16 of every difference is its |a - b|: while every u
// is below 2^15, which total() tells. put(0, u) starts the sums and the OR with
// the first u, put(1, u) the second sum.
template <bool kSquares>
struct AbsSums {
  uint32x4_t sum[2] = {vdupq_n_u32(0), vdupq_n_u32(0)};
  uint16x8_t any = vdupq_n_u16(0);

  TAVO_INLINE void add(int k, uint16x8_t u) {
    if constexpr (kSquares) {
      sum[0] = vmlal_u16(sum[0], vget_low_u16(u), vget_low_u16(u));
      sum[1] = vmlal_high_u16(sum[1], u, u);
    } else {
      sum[k] = vpadalq_u16(sum[k], u);
    }
    any = vorrq_u16(any, u);
  }
  TAVO_INLINE void put(int k, uint16x8_t u) {
    if constexpr (kSquares) {
      sum[0] = vmull_u16(vget_low_u16(u), vget_low_u16(u));
      sum[1] = vmull_high_u16(u, u);
    } else {
      sum[k] = vpaddlq_u16(u);
    }
    any = k == 0 ? u : vorrq_u16(any, u);
  }
  // The sum modulo 2^32, or false when a u reached 2^15.
  TAVO_INLINE bool total(uint32_t &out) const {
    out = vaddvq_u32(vaddq_u32(sum[0], sum[1]));
    return vmaxvq_u16(any) < 0x8000;
  }
};

}  // namespace tavo::metric::neon

#endif  // TAVO_SRC_METRIC_COMMON_NEON_H
