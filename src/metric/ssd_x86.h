// x86-64 sums of squared differences, bit-exact with the reference in ssd_ref.h.
// Every lane accumulates modulo 2^32, and so does the final sum of the lanes: the
// result is the reference's sum modulo 2^32 whatever the order of the additions.
//
// 8-bit samples: the absolute difference in bytes (two saturating subtractions), its
// bytes widened to 16-bit lanes and pmaddwd squaring them and adding pairs of squares
// (at most 2 * 65025) into 32-bit lanes. 16-bit samples: first the fast form of the
// 16-bit SAD (sad_x86.h) with pmaddwd squaring the differences, which is exact while
// every difference is below 2^15 (pairs of squares below 2^31); otherwise exact
// 32-bit differences, abs16, and the squares multiplied modulo 2^32. Level 3 takes
// 32 bytes (8 16-bit samples, 16 in the fast form) a step.
#ifndef TAVO_SRC_METRIC_SSD_X86_H
#define TAVO_SRC_METRIC_SSD_X86_H

#include <type_traits>

#include "metric/common_x86.h"
#include "metric/ssd_ref.h"

namespace tavo::metric::x86 {
using namespace tavo::metric::ref;

// ---- 8-bit samples --------------------------------------------------------------

TAVO_INLINE __m128i square_acc_u8(__m128i acc, __m128i va, __m128i vb) {
  const __m128i d = _mm_or_si128(_mm_subs_epu8(va, vb), _mm_subs_epu8(vb, va));
  const __m128i z = _mm_setzero_si128();
  const __m128i lo = _mm_unpacklo_epi8(d, z), hi = _mm_unpackhi_epi8(d, z);
  return _mm_add_epi32(acc, _mm_add_epi32(_mm_madd_epi16(lo, lo), _mm_madd_epi16(hi, hi)));
}
#if TAVO_X86_LEVEL >= 3
TAVO_INLINE __m256i square_acc_u8(__m256i acc, const uint8_t *a, const uint8_t *b) {
  const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(a));
  const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(b));
  const __m256i d = _mm256_or_si256(_mm256_subs_epu8(va, vb), _mm256_subs_epu8(vb, va));
  const __m256i z = _mm256_setzero_si256();
  const __m256i lo = _mm256_unpacklo_epi8(d, z), hi = _mm256_unpackhi_epi8(d, z);
  return _mm256_add_epi32(acc,
                          _mm256_add_epi32(_mm256_madd_epi16(lo, lo), _mm256_madd_epi16(hi, hi)));
}
#endif

// Rows of exactly W = 8, 16, 32 or 64 bytes: a straight row body, no tail; even and
// odd rows in two accumulators.
template <int W>
TAVO_NOINLINE uint32_t ssd_cols_u8(int h, const uint8_t *a, const uint8_t *b, ptrdiff_t sa,
                                   ptrdiff_t sb) {
#if TAVO_X86_LEVEL >= 3
  if constexpr (W >= 32) {
    __m256i acc[2] = {_mm256_setzero_si256(), _mm256_setzero_si256()};
    int y = 0;
    for (; y + 2 <= h; y += 2, a += 2 * sa, b += 2 * sb)
      for (int x = 0; x < W; x += 32) {
        acc[0] = square_acc_u8(acc[0], a + x, b + x);
        acc[1] = square_acc_u8(acc[1], a + sa + x, b + sb + x);
      }
    if (y < h)
      for (int x = 0; x < W; x += 32) acc[0] = square_acc_u8(acc[0], a + x, b + x);
    return hsum32(fold(_mm256_add_epi32(acc[0], acc[1])));
  }
#endif
  __m128i acc[2] = {_mm_setzero_si128(), _mm_setzero_si128()};
  const auto row = [&](__m128i &s, const uint8_t *ra, const uint8_t *rb) {
    if constexpr (W == 8) {
      s = square_acc_u8(s, load8(ra), load8(rb));
    } else {
#pragma GCC unroll 4
      for (int x = 0; x < W; x += 16) s = square_acc_u8(s, load16(ra + x), load16(rb + x));
    }
  };
  int y = 0;
  for (; y + 2 <= h; y += 2, a += 2 * sa, b += 2 * sb) {
    row(acc[0], a, b);
    row(acc[1], a + sa, b + sb);
  }
  if (y < h) row(acc[0], a, b);
  return hsum32(_mm_add_epi32(acc[0], acc[1]));
}

// Any width: 16 (at level 3, 32) bytes a step, one step of 16 and of 8 when that many
// remain, then single samples.
TAVO_NOINLINE inline uint32_t ssd_rows_u8(int w, int h, const uint8_t *a, const uint8_t *b,
                                          ptrdiff_t sa, ptrdiff_t sb) {
  __m128i acc = _mm_setzero_si128();
  uint32_t tail = 0;
  for (int y = 0; y < h; y++, a += sa, b += sb) {
    int x = 0;
#if TAVO_X86_LEVEL >= 3
    if (w >= 32) {
      __m256i acc32 = _mm256_setzero_si256();
      for (; x + 32 <= w; x += 32) acc32 = square_acc_u8(acc32, a + x, b + x);
      acc = _mm_add_epi32(acc, fold(acc32));
    }
    if (w & 16) {
      acc = square_acc_u8(acc, load16(a + x), load16(b + x));
      x += 16;
    }
#else
    for (; x + 16 <= w; x += 16) acc = square_acc_u8(acc, load16(a + x), load16(b + x));
#endif
    if (w & 8) {
      acc = square_acc_u8(acc, load8(a + x), load8(b + x));
      x += 8;
    }
    for (; x < w; x++) {
      const uint32_t t = static_cast<uint32_t>(abs16(int{a[x]} - int{b[x]}));
      tail += t * t;
    }
  }
  return hsum32(acc) + tail;
}

// ---- 16-bit samples ---------------------------------------------------------------

TAVO_INLINE __m128i square_acc_s16(__m128i acc, const uint8_t *a, const uint8_t *b) {
  const __m128i t = abs16x4(_mm_sub_epi32(widen4_32<int16_t>(a), widen4_32<int16_t>(b)));
  return _mm_add_epi32(acc, _mm_mullo_epi32(t, t));
}
#if TAVO_X86_LEVEL >= 3
TAVO_INLINE __m256i square_acc_s16(__m256i acc, const uint8_t *a, const uint8_t *b) {
  const __m256i t = abs16x8(_mm256_sub_epi32(widen8_32<int16_t>(a), widen8_32<int16_t>(b)));
  return _mm256_add_epi32(acc, _mm256_mullo_epi32(t, t));
}
#endif

// Any width, rows addressed in bytes: 4 (at level 3, 8) samples a step, one step of 4
// when that many remain, then single samples.
TAVO_NOINLINE inline uint32_t ssd_rows_s16(int w, int h, const uint8_t *a, const uint8_t *b,
                                           ptrdiff_t sa, ptrdiff_t sb) {
  __m128i acc[2] = {_mm_setzero_si128(), _mm_setzero_si128()};
  uint32_t tail = 0;
  for (int y = 0; y < h; y++, a += sa, b += sb) {
    int x = 0;
#if TAVO_X86_LEVEL >= 3
    if (w >= 8) {
      __m256i acc8 = _mm256_setzero_si256();
      for (; x + 8 <= w; x += 8) acc8 = square_acc_s16(acc8, a + 2 * x, b + 2 * x);
      acc[0] = _mm_add_epi32(acc[0], fold(acc8));
    }
#else
    for (; x + 8 <= w; x += 8) {
      acc[0] = square_acc_s16(acc[0], a + 2 * x, b + 2 * x);
      acc[1] = square_acc_s16(acc[1], a + 2 * x + 8, b + 2 * x + 8);
    }
#endif
    if (w & 4) {
      acc[1] = square_acc_s16(acc[1], a + 2 * x, b + 2 * x);
      x += 4;
    }
    for (; x < w; x++) {
      const uint32_t t =
          static_cast<uint32_t>(abs16(int{sample<int16_t>(a, x)} - int{sample<int16_t>(b, x)}));
      tail += t * t;
    }
  }
  return hsum32(_mm_add_epi32(acc[0], acc[1])) + tail;
}

template <typename T>
TAVO_INLINE uint32_t ssd_any(int w, int h, const void *src1, const void *src2, int s_src1,
                             int s_src2) {
  if (w <= 0 || h <= 0) return 0;
  const uint8_t *a = bytes_of(src1), *b = bytes_of(src2);
  const ptrdiff_t sa = stride_bytes<T>(s_src1), sb = stride_bytes<T>(s_src2);
  if constexpr (std::is_same_v<T, uint8_t>) {
    // The block widths of the codecs take row bodies without loops or tails.
    switch (w) {
      case 8: return ssd_cols_u8<8>(h, a, b, sa, sb);
      case 16: return ssd_cols_u8<16>(h, a, b, sa, sb);
      case 32: return ssd_cols_u8<32>(h, a, b, sa, sb);
      case 64: return ssd_cols_u8<64>(h, a, b, sa, sb);
      default: return ssd_rows_u8(w, h, a, b, sa, sb);
    }
  } else {
    uint32_t sum;
    if (TAVO_LIKELY(abs_rows_s16_fast<true>(w, h, a, b, sa, sb, sum))) return sum;
    return ssd_rows_s16(w, h, a, b, sa, sb);
  }
}

}  // namespace tavo::metric::x86

#endif  // TAVO_SRC_METRIC_SSD_X86_H
