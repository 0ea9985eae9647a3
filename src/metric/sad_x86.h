// x86-64 sums of absolute differences, bit-exact with the references in sad_ref.h.
//
// 8-bit blocks use psadbw, which sums the absolute differences of 8 bytes into each
// 64-bit lane of its result: the lanes of a block of at most 4096 terms of at most
// 255 stay far below 2^32, and the generic kernel adds 64-bit lanes, whose low 32 bits
// are the reference's sum modulo 2^32 whatever the row length. 16-bit and bi blocks
// form their differences exactly in 32-bit lanes and apply the 16-bit sign-mask
// absolute value there. Rows of 32 and 64 bytes, and 16-bit rows of 8 samples, take
// 256-bit steps at level 3.
#ifndef TAVO_SRC_METRIC_SAD_X86_H
#define TAVO_SRC_METRIC_SAD_X86_H

#include <type_traits>

#include "metric/common_x86.h"
#include "metric/sad_ref.h"

namespace tavo::metric::x86 {
using namespace tavo::metric::ref;

// ---- 8-bit samples --------------------------------------------------------------

TAVO_INLINE __m128i sad16(const uint8_t *a, const uint8_t *b) {
  return _mm_sad_epu8(load16(a), load16(b));
}

// Rows of 16 bytes or more: one psadbw per 16 (at level 3, 32) bytes of a row, even
// and odd rows in two accumulators.
template <int W, int H>
TAVO_INLINE uint32_t sad_u8_wide(const uint8_t *a, const uint8_t *b, ptrdiff_t sa, ptrdiff_t sb) {
#if TAVO_X86_LEVEL >= 3
  if constexpr (W >= 32) {
    __m256i acc[2] = {_mm256_setzero_si256(), _mm256_setzero_si256()};
    const auto row = [](__m256i &s, const uint8_t *ra, const uint8_t *rb) {
      for (int x = 0; x < W; x += 32) {
        const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(ra + x));
        const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(rb + x));
        s = _mm256_add_epi32(s, _mm256_sad_epu8(va, vb));
      }
    };
    Rows4 ra(a, sa), rb(b, sb);
#pragma GCC unroll 2
    for (int y = 0; y < H; y += 4, ra.next(), rb.next()) {
      row(acc[0], ra.row(0), rb.row(0));
      row(acc[1], ra.row(1), rb.row(1));
      row(acc[0], ra.row(2), rb.row(2));
      row(acc[1], ra.row(3), rb.row(3));
    }
    return hsum64(fold(_mm256_add_epi32(acc[0], acc[1])));
  }
#endif
  // Even and odd rows in two accumulators.
  __m128i acc[2] = {_mm_setzero_si128(), _mm_setzero_si128()};
  Rows4 ra(a, sa), rb(b, sb);
#pragma GCC unroll 4
  for (int y = 0; y < H; y += 4, ra.next(), rb.next())
#pragma GCC unroll 4
    for (int k = 0; k < 4; k++)
      for (int x = 0; x < W; x += 16)
        acc[k & 1] = _mm_add_epi32(acc[k & 1], sad16(ra.row(k) + x, rb.row(k) + x));
  return hsum64(_mm_add_epi32(acc[0], acc[1]));
}

template <int W, int H>
TAVO_INLINE uint32_t sad_u8(const uint8_t *a, const uint8_t *b, ptrdiff_t sa, ptrdiff_t sb) {
  if constexpr (W == 2) {
    // All rows in the 16-bit lanes of one register; unused lanes are 0 in both.
    __m128i va, vb;
    if constexpr (H == 2) {
      va = load2_x2(a, a + sa);
      vb = load2_x2(b, b + sb);
    } else {
      va = load2_x4(a, a + sa, a + 2 * sa, a + 3 * sa);
      vb = load2_x4(b, b + sb, b + 2 * sb, b + 3 * sb);
    }
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_sad_epu8(va, vb)));
  } else if constexpr (W == 4 && H == 2) {
    return static_cast<uint32_t>(
        _mm_cvtsi128_si32(_mm_sad_epu8(load4_x2(a, a + sa), load4_x2(b, b + sb))));
  } else if constexpr (W == 4) {
    __m128i acc = _mm_setzero_si128();
    for (int y = 0; y < H; y += 4, a += 4 * sa, b += 4 * sb)
      acc = _mm_add_epi32(acc, _mm_sad_epu8(load4_x4(a, a + sa, a + 2 * sa, a + 3 * sa),
                                            load4_x4(b, b + sb, b + 2 * sb, b + 3 * sb)));
    return hsum64(acc);
  } else if constexpr (W == 8) {
    // Two rows per register, the second loaded straight into the upper half (movhps,
    // no shuffle), one psadbw per pair: 34 instructions for 8x8 where a psadbw per
    // row took 39. Pairs of rows in two accumulators.
    __m128i acc[2] = {_mm_setzero_si128(), _mm_setzero_si128()};
    Rows4 ra(a, sa), rb(b, sb);
    const auto pair = [](const uint8_t *r0, const uint8_t *r1) {
      return _mm_castpd_si128(
          _mm_loadh_pd(_mm_castsi128_pd(load8(r0)), reinterpret_cast<const double *>(r1)));
    };
#pragma GCC unroll 4
    for (int y = 0; y < H; y += 4, ra.next(), rb.next())
      for (int k = 0; k < 4; k += 2)
        acc[k >> 1] = _mm_add_epi64(acc[k >> 1], _mm_sad_epu8(pair(ra.row(k), ra.row(k + 1)),
                                                              pair(rb.row(k), rb.row(k + 1))));
    return hsum64(_mm_add_epi64(acc[0], acc[1]));
  } else {
    static_assert(W % 16 == 0, "8-bit SAD rows are 2, 4, 8 or a multiple of 16 wide");
    return sad_u8_wide<W, H>(a, b, sa, sb);
  }
}

// ---- 16-bit and bi samples --------------------------------------------------------
// Blocks addressed in bytes, strides in bytes (samples.h). A term is at most 65537,
// so no 32-bit lane of a block of at most 4096 terms overflows, and the generic
// kernel's lanes wrap as the reference's sum does.
//
// Two forms. The fast one takes |a - b| in 16-bit lanes as max - min, exact as an
// unsigned value, and pmaddwd adds pairs of them into 32-bit lanes; it also keeps
// the OR of all of them. When no difference reaches 2^15 (no top bit in the OR),
// abs16 of each is its |a - b| and pmaddwd's signed lanes hold it, so the sum is the
// reference's; the samples of video (up to 15 bits apart) always are. Otherwise the
// block is summed again by the exact form, which widens every sample to 32 bits
// and applies abs16 there.

TAVO_INLINE __m128i add_abs16(__m128i acc, __m128i va, __m128i vb) {
  return _mm_add_epi32(acc, abs16x4(_mm_sub_epi32(va, vb)));
}

// The first 4 (at level 3, 8) samples of rows at a (16-bit) and b (of T2) added into acc.
template <typename T2>
TAVO_INLINE __m128i sad4_s16(__m128i acc, const uint8_t *a, const uint8_t *b) {
  return add_abs16(acc, widen4_32<int16_t>(a), widen4_32<T2>(b));
}
#if TAVO_X86_LEVEL >= 3
template <typename T2>
TAVO_INLINE __m256i sad8_s16(__m256i acc, const uint8_t *a, const uint8_t *b) {
  return _mm256_add_epi32(acc, abs16x8(_mm256_sub_epi32(widen8_32<int16_t>(a), widen8_32<T2>(b))));
}
#endif

template <int W, int H, typename T2>
TAVO_NOINLINE uint32_t sad_s16_exact(const uint8_t *a, const uint8_t *b, ptrdiff_t sa,
                                     ptrdiff_t sb) {
  constexpr int kB = sizeof(T2);
  __m128i acc[2] = {_mm_setzero_si128(), _mm_setzero_si128()};
  if constexpr (W == 2) {
    static_assert(std::is_same_v<T2, int16_t>, "2-wide rows only for 16-bit blocks");
    // Rows of two samples in the 32-bit lanes of one register.
    for (int y = 0; y < H; y += 2, a += 2 * sa, b += 2 * sb)
      acc[(y >> 1) & 1] = add_abs16(acc[(y >> 1) & 1], _mm_cvtepi16_epi32(load4_x2(a, a + sa)),
                                    _mm_cvtepi16_epi32(load4_x2(b, b + sb)));
  } else if constexpr (W == 4) {
#pragma GCC unroll 8
    for (int y = 0; y < H; y += 2, a += 2 * sa, b += 2 * sb) {
      acc[0] = sad4_s16<T2>(acc[0], a, b);
      acc[1] = sad4_s16<T2>(acc[1], a + sa, b + sb);
    }
  } else {
    static_assert(W % 8 == 0, "16-bit SAD rows are 2, 4 or a multiple of 8 wide");
#if TAVO_X86_LEVEL >= 3
    __m256i acc8[2] = {_mm256_setzero_si256(), _mm256_setzero_si256()};
#pragma GCC unroll 8
    for (int y = 0; y < H; y += 2, a += 2 * sa, b += 2 * sb)
      for (int x = 0; x < W; x += 8) {
        acc8[0] = sad8_s16<T2>(acc8[0], a + 2 * x, b + kB * x);
        acc8[1] = sad8_s16<T2>(acc8[1], a + sa + 2 * x, b + sb + kB * x);
      }
    acc[0] = fold(_mm256_add_epi32(acc8[0], acc8[1]));
#else
#pragma GCC unroll 8
    for (int y = 0; y < H; y++, a += sa, b += sb)
      for (int x = 0; x < W; x += 8) {
        acc[0] = sad4_s16<T2>(acc[0], a + 2 * x, b + kB * x);
        acc[1] = sad4_s16<T2>(acc[1], a + 2 * x + 8, b + kB * (x + 4));
      }
#endif
  }
  return hsum32(_mm_add_epi32(acc[0], acc[1]));
}

// The fast form of a W x H block: two rows of 2 or 4 samples per register, rows of 8
// (at level 3, two of them, and rows of 16) whole.
template <int W, int H, typename T2>
TAVO_INLINE bool sad_s16_fast(const uint8_t *a, const uint8_t *b, ptrdiff_t sa, ptrdiff_t sb,
                              uint32_t &sum) {
  constexpr int kB = sizeof(T2);
  AbsSums<false> f;
  if constexpr (W == 2) {
    static_assert(std::is_same_v<T2, int16_t>, "2-wide rows only for 16-bit blocks");
    for (int y = 0; y < H; y += 2, a += 2 * sa, b += 2 * sb)
      f.add((y >> 1) & 1, absdiff16(load4_x2(a, a + sa), load4_x2(b, b + sb)));
  } else if constexpr (W == 4) {
#pragma GCC unroll 8
    for (int y = 0; y < H; y += 2, a += 2 * sa, b += 2 * sb) {
      const __m128i vb = kB == 1 ? _mm_cvtepu8_epi16(load4_x2(b, b + sb)) : load8_x2(b, b + sb);
      f.add((y >> 1) & 1, absdiff16(load8_x2(a, a + sa), vb));
    }
  } else {
    static_assert(W % 8 == 0, "16-bit SAD rows are 2, 4 or a multiple of 8 wide");
#if TAVO_X86_LEVEL >= 3
    if constexpr (W == 8) {
#pragma GCC unroll 8
      for (int y = 0; y < H; y += 2, a += 2 * sa, b += 2 * sb) {
        const __m256i va =
            _mm256_inserti128_si256(_mm256_castsi128_si256(load16(a)), load16(a + sa), 1);
        const __m256i vb =
            kB == 1 ? _mm256_cvtepu8_epi16(load8_x2(b, b + sb))
                    : _mm256_inserti128_si256(_mm256_castsi128_si256(load16(b)), load16(b + sb), 1);
        f.add((y >> 1) & 1, absdiff16(va, vb));
      }
    } else {
#pragma GCC unroll 8
      for (int y = 0; y < H; y++, a += sa, b += sb)
        for (int x = 0; x < W; x += 16)
          f.add(W == 16 ? y & 1 : (x >> 4) & 1,
                absdiff16(load16_s16<int16_t>(a + 2 * x), load16_s16<T2>(b + kB * x)));
    }
#else
#pragma GCC unroll 8
    for (int y = 0; y < H; y++, a += sa, b += sb)
      for (int x = 0; x < W; x += 8)
        f.add(W == 8 ? y & 1 : (x >> 3) & 1,
              absdiff16(load16(a + 2 * x), load8_s16<T2>(b + kB * x)));
#endif
  }
  return f.total(sum);
}

template <int W, int H, typename T2>
TAVO_INLINE uint32_t sad_s16(const uint8_t *a, const uint8_t *b, ptrdiff_t sa, ptrdiff_t sb) {
  uint32_t sum;
  if (TAVO_LIKELY((sad_s16_fast<W, H, T2>(a, b, sa, sb, sum)))) return sum;
  return sad_s16_exact<W, H, T2>(a, b, sa, sb);
}

// ---- Any size --------------------------------------------------------------------

// The rows of a generic 8-bit SAD: 16 (at level 3, 32) bytes at a time, one step of
// 8 when that many remain, then the last bytes one at a time.
TAVO_NOINLINE inline uint32_t sad_rows_u8(int w, int h, const uint8_t *a, const uint8_t *b,
                                          ptrdiff_t sa, ptrdiff_t sb) {
  __m128i total = _mm_setzero_si128();
  uint32_t tail = 0;
  for (int y = 0; y < h; y++, a += sa, b += sb) {
    int x = 0;
#if TAVO_X86_LEVEL >= 3
    __m256i acc = _mm256_setzero_si256();
    for (; x + 32 <= w; x += 32)
      acc = _mm256_add_epi64(
          acc, _mm256_sad_epu8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(a + x)),
                               _mm256_loadu_si256(reinterpret_cast<const __m256i *>(b + x))));
    total = _mm_add_epi64(
        total, _mm_add_epi64(_mm256_castsi256_si128(acc), _mm256_extracti128_si256(acc, 1)));
    if (w & 16) {
      total = _mm_add_epi64(total, sad16(a + x, b + x));
      x += 16;
    }
#else
    for (; x + 16 <= w; x += 16) total = _mm_add_epi64(total, sad16(a + x, b + x));
#endif
    if (w & 8) {
      total = _mm_add_epi64(total, _mm_sad_epu8(load8(a + x), load8(b + x)));
      x += 8;
    }
    for (; x < w; x++) tail += sad_term(a[x], b[x]);
  }
  return hsum64(total) + tail;
}

// The rows of a generic 16-bit SAD: 4 (at level 3, 8) samples at a time, one step of
// 4 when that many remain, then the last samples one at a time.
TAVO_NOINLINE inline uint32_t sad_rows_s16(int w, int h, const uint8_t *a, const uint8_t *b,
                                           ptrdiff_t sa, ptrdiff_t sb) {
  __m128i acc = _mm_setzero_si128();
  uint32_t tail = 0;
  for (int y = 0; y < h; y++, a += sa, b += sb) {
    int x = 0;
#if TAVO_X86_LEVEL >= 3
    __m256i acc8 = _mm256_setzero_si256();
    for (; x + 8 <= w; x += 8) acc8 = sad8_s16<int16_t>(acc8, a + 2 * x, b + 2 * x);
    acc = _mm_add_epi32(acc, fold(acc8));
#endif
    for (; x + 4 <= w; x += 4) acc = sad4_s16<int16_t>(acc, a + 2 * x, b + 2 * x);
    for (; x < w; x++) tail += sad_term(sample<int16_t>(a, x), sample<int16_t>(b, x));
  }
  return hsum32(acc) + tail;
}

// The rows of a generic SAD whose width W is 8, 16, 32 or 64 bytes: the row body of
// the fixed-size kernels, for any number of rows, two rows a step in two accumulators
// that are summed once at the end, not per row.
template <int W>
TAVO_NOINLINE inline uint32_t sad_rows_u8_w(int h, const uint8_t *a, const uint8_t *b, ptrdiff_t sa,
                                            ptrdiff_t sb) {
#if TAVO_X86_LEVEL >= 3
  if constexpr (W >= 32) {
    const auto row = [](__m256i s, const uint8_t *ra, const uint8_t *rb) {
      for (int x = 0; x < W; x += 32)
        s = _mm256_add_epi32(
            s, _mm256_sad_epu8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(ra + x)),
                               _mm256_loadu_si256(reinterpret_cast<const __m256i *>(rb + x))));
      return s;
    };
    __m256i acc0 = _mm256_setzero_si256(), acc1 = _mm256_setzero_si256();
    int y = 0;
    for (; y + 2 <= h; y += 2, a += 2 * sa, b += 2 * sb) {
      acc0 = row(acc0, a, b);
      acc1 = row(acc1, a + sa, b + sb);
    }
    if (y < h) acc0 = row(acc0, a, b);
    return hsum64(fold(_mm256_add_epi32(acc0, acc1)));
  }
#endif
  const auto row = [](__m128i s, const uint8_t *ra, const uint8_t *rb) {
    if constexpr (W == 8) return _mm_add_epi32(s, _mm_sad_epu8(load8(ra), load8(rb)));
    for (int x = 0; x < W; x += 16) s = _mm_add_epi32(s, sad16(ra + x, rb + x));
    return s;
  };
  __m128i acc0 = _mm_setzero_si128(), acc1 = _mm_setzero_si128();
  int y = 0;
  for (; y + 2 <= h; y += 2, a += 2 * sa, b += 2 * sb) {
    acc0 = row(acc0, a, b);
    acc1 = row(acc1, a + sa, b + sb);
  }
  if (y < h) acc0 = row(acc0, a, b);
  return hsum64(_mm_add_epi32(acc0, acc1));
}

// The same for 16-bit rows of W samples, W a multiple of 8.
template <int W>
TAVO_NOINLINE inline uint32_t sad_rows_s16_w(int h, const uint8_t *a, const uint8_t *b,
                                             ptrdiff_t sa, ptrdiff_t sb) {
#if TAVO_X86_LEVEL >= 3
  const auto row = [](__m256i s, const uint8_t *ra, const uint8_t *rb) {
    for (int x = 0; x < W; x += 8) s = sad8_s16<int16_t>(s, ra + 2 * x, rb + 2 * x);
    return s;
  };
  __m256i acc0 = _mm256_setzero_si256(), acc1 = _mm256_setzero_si256();
#else
  const auto row = [](__m128i s, const uint8_t *ra, const uint8_t *rb) {
    for (int x = 0; x < W; x += 4) s = sad4_s16<int16_t>(s, ra + 2 * x, rb + 2 * x);
    return s;
  };
  __m128i acc0 = _mm_setzero_si128(), acc1 = _mm_setzero_si128();
#endif
  int y = 0;
  for (; y + 2 <= h; y += 2, a += 2 * sa, b += 2 * sb) {
    acc0 = row(acc0, a, b);
    acc1 = row(acc1, a + sa, b + sb);
  }
  if (y < h) acc0 = row(acc0, a, b);
#if TAVO_X86_LEVEL >= 3
  return hsum32(fold(_mm256_add_epi32(acc0, acc1)));
#else
  return hsum32(_mm_add_epi32(acc0, acc1));
#endif
}

// The rows of a generic SAD of T samples: the widths of the fixed-size kernels take
// their row bodies, any other width the strip-and-tail loops above; 16-bit rows the
// fast form first.
template <typename T>
TAVO_INLINE uint32_t sad_rows(int w, int h, const uint8_t *a, const uint8_t *b, ptrdiff_t sa,
                              ptrdiff_t sb) {
  if constexpr (std::is_same_v<T, uint8_t>) {
    switch (w) {
      case 8: return sad_rows_u8_w<8>(h, a, b, sa, sb);
      case 16: return sad_rows_u8_w<16>(h, a, b, sa, sb);
      case 32: return sad_rows_u8_w<32>(h, a, b, sa, sb);
      case 64: return sad_rows_u8_w<64>(h, a, b, sa, sb);
      default: return sad_rows_u8(w, h, a, b, sa, sb);
    }
  } else {
    uint32_t sum;
    bool fast;
    switch (w) {
      case 8: fast = abs_rows_s16_fast<false, 8>(w, h, a, b, sa, sb, sum); break;
      case 16: fast = abs_rows_s16_fast<false, 16>(w, h, a, b, sa, sb, sum); break;
      case 32: fast = abs_rows_s16_fast<false, 32>(w, h, a, b, sa, sb, sum); break;
      case 64: fast = abs_rows_s16_fast<false, 64>(w, h, a, b, sa, sb, sum); break;
      default: fast = abs_rows_s16_fast<false, 0>(w, h, a, b, sa, sb, sum);
    }
    if (TAVO_LIKELY(fast)) return sum;
    switch (w) {
      case 8: return sad_rows_s16_w<8>(h, a, b, sa, sb);
      case 16: return sad_rows_s16_w<16>(h, a, b, sa, sb);
      case 32: return sad_rows_s16_w<32>(h, a, b, sa, sb);
      case 64: return sad_rows_s16_w<64>(h, a, b, sa, sb);
      default: return sad_rows_s16(w, h, a, b, sa, sb);
    }
  }
}

// The kernels, over the blocks and rows above.
#include "metric/sad_glue.h"

}  // namespace tavo::metric::x86

#endif  // TAVO_SRC_METRIC_SAD_X86_H
