// x86-64 residual blocks, bit-exact with the references in diff_ref.h. 8-bit rows are
// zero-extended to 16-bit lanes and subtracted there, which is exact; 16-bit rows are
// subtracted in 16-bit lanes, which is the modulo-2^16 difference. Only the W values
// of each output row are stored: 2-wide rows as 32-bit stores, 4-wide rows as 64-bit
// ones. Level 3 forms 16 8-bit differences a step in one 256-bit register.
#ifndef TAVO_SRC_METRIC_DIFF_X86_H
#define TAVO_SRC_METRIC_DIFF_X86_H

#include <type_traits>

#include "metric/common_x86.h"
#include "metric/diff_ref.h"

namespace tavo::metric::x86 {
using namespace tavo::metric::ref;

// Blocks and outputs are addressed in bytes, strides in bytes (samples.h).

// 8 8-bit samples of a and b: their 8 differences.
TAVO_INLINE __m128i diff8_u8(const uint8_t *a, const uint8_t *b) {
  return _mm_sub_epi16(_mm_cvtepu8_epi16(load8(a)), _mm_cvtepu8_epi16(load8(b)));
}
// 16 8-bit samples of a and b: their differences stored at d (32 bytes).
TAVO_INLINE void diff16_u8(const uint8_t *a, const uint8_t *b, uint8_t *d) {
#if TAVO_X86_LEVEL >= 3
  const __m256i v =
      _mm256_sub_epi16(_mm256_cvtepu8_epi16(load16(a)), _mm256_cvtepu8_epi16(load16(b)));
  _mm256_storeu_si256(reinterpret_cast<__m256i *>(d), v);
#else
  const __m128i va = load16(a), vb = load16(b), z = _mm_setzero_si128();
  store16(d, _mm_sub_epi16(_mm_unpacklo_epi8(va, z), _mm_unpacklo_epi8(vb, z)));
  store16(d + 16, _mm_sub_epi16(_mm_unpackhi_epi8(va, z), _mm_unpackhi_epi8(vb, z)));
#endif
}
// 8 16-bit samples: their wrapping differences stored at d.
TAVO_INLINE void diff8_u16(const uint8_t *a, const uint8_t *b, uint8_t *d) {
  store16(d, _mm_sub_epi16(load16(a), load16(b)));
}
// 8 8-bit samples: their differences stored at d.
TAVO_INLINE void diff8_u8_to(const uint8_t *a, const uint8_t *b, uint8_t *d) {
  store16(d, diff8_u8(a, b));
}
// 4 16-bit samples.
TAVO_INLINE void diff4_u16(const uint8_t *a, const uint8_t *b, uint8_t *d) {
  store8(d, _mm_sub_epi16(load8(a), load8(b)));
}

// The 32-bit lanes of v, one each, as 2-value rows 0 .. N-1.
template <int N>
TAVO_INLINE void store_w2(uint8_t *d, ptrdiff_t sd, __m128i v) {
  store<int32_t>(d, _mm_cvtsi128_si32(v));
  store<int32_t>(d + sd, _mm_extract_epi32(v, 1));
  if constexpr (N == 4) {
    store<int32_t>(d + 2 * sd, _mm_extract_epi32(v, 2));
    store<int32_t>(d + 3 * sd, _mm_extract_epi32(v, 3));
  }
}
// 2 rows of 4 values, the first in the low half of v.
TAVO_INLINE void store_w4_x2(uint8_t *d, ptrdiff_t sd, __m128i v) {
  store8(d, v);
  store<int64_t>(d + sd, _mm_extract_epi64(v, 1));
}

// 8-bit samples: exact differences.
template <int W, int H>
TAVO_INLINE void diff_u8(const uint8_t *a, const uint8_t *b, ptrdiff_t sa, ptrdiff_t sb,
                         ptrdiff_t sd, uint8_t *d) {
  if constexpr (W == 2) {
    __m128i va, vb;
    if constexpr (H == 2) {
      va = load2_x2(a, a + sa);
      vb = load2_x2(b, b + sb);
    } else {
      static_assert(H == 4, "2-wide 8-bit residuals are 2 or 4 rows tall");
      va = load2_x4(a, a + sa, a + 2 * sa, a + 3 * sa);
      vb = load2_x4(b, b + sb, b + 2 * sb, b + 3 * sb);
    }
    store_w2<H>(d, sd, _mm_sub_epi16(_mm_cvtepu8_epi16(va), _mm_cvtepu8_epi16(vb)));
  } else if constexpr (W == 4) {
    for (int y = 0; y < H; y += 2, a += 2 * sa, b += 2 * sb, d += 2 * sd)
      store_w4_x2(d, sd,
                  _mm_sub_epi16(_mm_cvtepu8_epi16(load4_x2(a, a + sa)),
                                _mm_cvtepu8_epi16(load4_x2(b, b + sb))));
  } else if constexpr (W == 8) {
#pragma GCC unroll 16
    for (int y = 0; y < H; y++, a += sa, b += sb, d += sd) store16(d, diff8_u8(a, b));
  } else {
    static_assert(W % 16 == 0, "8-bit residual rows are 2, 4, 8 or a multiple of 16 wide");
#pragma GCC unroll 8
    for (int y = 0; y < H; y++, a += sa, b += sb, d += sd)
      for (int x = 0; x < W; x += 16) diff16_u8(a + x, b + x, d + 2 * x);
  }
}

// 16-bit samples: the wrapping 16-bit subtraction.
template <int W, int H>
TAVO_INLINE void diff_u16(const uint8_t *a, const uint8_t *b, ptrdiff_t sa, ptrdiff_t sb,
                          ptrdiff_t sd, uint8_t *d) {
  if constexpr (W == 2) {
    for (int y = 0; y < H; y += 2, a += 2 * sa, b += 2 * sb, d += 2 * sd)
      store_w2<2>(d, sd, _mm_sub_epi16(load4_x2(a, a + sa), load4_x2(b, b + sb)));
  } else if constexpr (W == 4) {
#pragma GCC unroll 16
    for (int y = 0; y < H; y++, a += sa, b += sb, d += sd) diff4_u16(a, b, d);
  } else {
    static_assert(W % 8 == 0, "16-bit residual rows are 2, 4 or a multiple of 8 wide");
#pragma GCC unroll 8
    for (int y = 0; y < H; y++, a += sa, b += sb, d += sd)
      for (int x = 0; x < W; x += 8) diff8_u16(a + 2 * x, b + 2 * x, d + 2 * x);
  }
}

// Signed 16-bit against 8-bit samples (4x4 only): the 8-bit row is zero-extended and
// the subtraction wraps in 16 bits.
template <int W, int H>
TAVO_INLINE void diff_bi(const uint8_t *a, const uint8_t *b, ptrdiff_t sa, ptrdiff_t sb,
                         ptrdiff_t sd, uint8_t *d) {
  static_assert(W == 4 && H == 4, "the bi residual is 4x4");
  for (int y = 0; y < 4; y += 2, a += 2 * sa, b += 2 * sb, d += 2 * sd)
    store_w4_x2(d, sd, _mm_sub_epi16(load8_x2(a, a + sa), _mm_cvtepu8_epi16(load4_x2(b, b + sb))));
}

// The kernels, over the blocks and steps above.
#include "metric/diff_glue.h"

}  // namespace tavo::metric::x86

#endif  // TAVO_SRC_METRIC_DIFF_X86_H
