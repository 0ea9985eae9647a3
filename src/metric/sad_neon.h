// NEON sums of absolute differences, bit-exact with the references in sad.h.
//
// 8-bit blocks take absolute differences of 16 (or 8) bytes at once and accumulate
// them in 16-bit lanes, widening once at the end; every kernel states how many
// terms of at most 255 a lane receives, and 257 of them fit. 16-bit and bi blocks
// form their differences exactly in 32-bit lanes and apply the 16-bit sign-mask
// absolute value there.
#ifndef TAVO_SRC_METRIC_SAD_NEON_H
#define TAVO_SRC_METRIC_SAD_NEON_H

#include <arm_neon.h>

#include <type_traits>

#include "metric/common_neon.h"
#include "metric/sad.h"

namespace tavo {
namespace neon {

// ---- 8-bit samples --------------------------------------------------------------

// The total of K accumulators of 16-bit lanes that each hold at most 'lane_max'.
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
    uint16x8_t acc[2] = {vabdl_u8(vld1_u8(a), vld1_u8(b)),
                         vabdl_u8(vld1_u8(a + sa), vld1_u8(b + sb))};
    for (int y = 2; y < H; y++)
      acc[y & 1] = vabal_u8(acc[y & 1], vld1_u8(a + y * sa), vld1_u8(b + y * sb));
    return sum_u16<H / 2 * 255>(acc);
  } else {
    static_assert(W % 16 == 0, "8-bit SAD rows are 2, 4, 8 or a multiple of 16 wide");
    // One accumulator per 16 columns, two for a single column of 16 (even and odd
    // rows). A pairwise add puts 2 terms per row into a lane: at most 2 * H = 128.
    constexpr int kGroups = W / 16, kAcc = kGroups < 2 ? 2 : kGroups;
    constexpr int kLaneMax = 2 * H * kGroups / kAcc * 255;
    static_assert(kLaneMax <= 65535, "a 16-bit lane would overflow");
    uint16x8_t acc[kAcc];
    for (int k = 0; k < kAcc; k++) acc[k] = vdupq_n_u16(0);
    for (int y = 0; y < H; y++, a += sa, b += sb) {
      for (int g = 0; g < kGroups; g++) {
        uint16x8_t &s = acc[kGroups == 1 ? (y & 1) : g];
        s = vpadalq_u8(s, vabdq_u8(vld1q_u8(a + 16 * g), vld1q_u8(b + 16 * g)));
      }
    }
    return sum_u16<kLaneMax>(acc);
  }
}

// ---- 16-bit and bi samples --------------------------------------------------------

TAVO_INLINE int32x4_t add_abs16(int32x4_t acc, int32x4_t d) { return vaddq_s32(acc, abs16x4(d)); }

// 8 and 4 samples of a second block as signed 16-bit values: 16-bit samples as they
// are, 8-bit ones zero-extended.
template <typename T>
TAVO_INLINE int16x8_t load_s16x8(const T *p) {
  if constexpr (std::is_same_v<T, uint8_t>)
    return vreinterpretq_s16_u16(vmovl_u8(vld1_u8(p)));
  else
    return vld1q_s16(p);
}
template <typename T>
TAVO_INLINE int16x4_t load_s16x4(const T *p) {
  if constexpr (std::is_same_v<T, uint8_t>)
    return vreinterpret_s16_u16(vget_low_u16(
        vmovl_u8(vreinterpret_u8_u32(vld1_dup_u32(reinterpret_cast<const uint32_t *>(p))))));
  else
    return vld1_s16(p);
}

// Differences widened exactly to 32 bits and their abs16 summed in 32-bit lanes: a
// term is at most 65537, so no lane of a block of at most 4096 terms overflows.
template <int W, int H, typename T2>
TAVO_INLINE uint32_t sad_s16(const int16_t *a, const T2 *b, ptrdiff_t sa, ptrdiff_t sb) {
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
      acc[y & 1] = add_abs16(acc[y & 1], vsubl_s16(vld1_s16(a + y * sa), load_s16x4(b + y * sb)));
  } else {
    static_assert(W % 8 == 0, "16-bit SAD rows are 2, 4 or a multiple of 8 wide");
    for (int y = 0; y < H; y++, a += sa, b += sb) {
      for (int x = 0; x < W; x += 8) {
        const int16x8_t va = vld1q_s16(a + x), vb = load_s16x8(b + x);
        acc[0] = add_abs16(acc[0], vsubl_s16(vget_low_s16(va), vget_low_s16(vb)));
        acc[1] = add_abs16(acc[1], vsubl_high_s16(va, vb));
      }
    }
  }
  return static_cast<uint32_t>(vaddvq_s32(vaddq_s32(acc[0], acc[1])));
}

// ---- The kernels ------------------------------------------------------------------

template <int W, int H, typename T1, typename T2>
TAVO_INLINE int sad(const void *src1, const void *src2, int s_src1, int s_src2) {
  const T1 *a = static_cast<const T1 *>(src1);
  const T2 *b = static_cast<const T2 *>(src2);
  if constexpr (std::is_same_v<T1, uint8_t>)
    return static_cast<int>(sad_u8<W, H>(a, b, s_src1, s_src2));
  else
    return static_cast<int>(sad_s16<W, H>(a, b, s_src1, s_src2));
}

// Generic SAD: rows in steps of 16 bytes (8 16-bit samples), then one step of 8 (4)
// if that many remain, then single samples. Sums wrap modulo 2^32 like the
// reference's; within the caller's bound they are exact.
template <typename T>
TAVO_INLINE int sad_any(int w, int h, const void *src1, const void *src2, int s_src1, int s_src2) {
  if (w <= 0 || h <= 0) return 0;
  const T *a = static_cast<const T *>(src1), *b = static_cast<const T *>(src2);
  uint32_t tail = 0;
  if constexpr (std::is_same_v<T, uint8_t>) {
    uint32x4_t total = vdupq_n_u32(0);
    for (int y = 0; y < h; y++, a += s_src1, b += s_src2) {
      int x = 0;
      while (x + 16 <= w) {
        // A lane takes 2 terms per step: 128 steps, then it is widened.
        const int last = w - 16 < x + 16 * 127 ? w - 16 : x + 16 * 127;
        uint16x8_t acc = vdupq_n_u16(0);
        for (; x <= last; x += 16)
          acc = vpadalq_u8(acc, vabdq_u8(vld1q_u8(a + x), vld1q_u8(b + x)));
        total = vpadalq_u16(total, acc);
      }
      if (x + 8 <= w) {
        total = vpadalq_u16(total, vabdl_u8(vld1_u8(a + x), vld1_u8(b + x)));
        x += 8;
      }
      for (; x < w; x++) tail += ref::sad_term(a[x], b[x]);
    }
    return static_cast<int>(vaddvq_u32(total) + tail);
  } else {
    int32x4_t acc[2] = {vdupq_n_s32(0), vdupq_n_s32(0)};
    for (int y = 0; y < h; y++, a += s_src1, b += s_src2) {
      int x = 0;
      for (; x + 8 <= w; x += 8) {
        const int16x8_t va = vld1q_s16(a + x), vb = vld1q_s16(b + x);
        acc[0] = add_abs16(acc[0], vsubl_s16(vget_low_s16(va), vget_low_s16(vb)));
        acc[1] = add_abs16(acc[1], vsubl_high_s16(va, vb));
      }
      if (x + 4 <= w) {
        acc[0] = add_abs16(acc[0], vsubl_s16(vld1_s16(a + x), vld1_s16(b + x)));
        x += 4;
      }
      for (; x < w; x++) tail += ref::sad_term(a[x], b[x]);
    }
    return static_cast<int>(static_cast<uint32_t>(vaddvq_s32(vaddq_s32(acc[0], acc[1]))) + tail);
  }
}

}  // namespace neon
}  // namespace tavo

#endif  // TAVO_SRC_METRIC_SAD_NEON_H
