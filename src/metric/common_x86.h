// Helpers of the x86-64 metric kernels (SSSE3 and SSE4.1; AVX2 where the level has
// it). Rows of 2, 4 and 8 bytes are loaded with loads of exactly that size and
// gathered into the lanes of one register, so that no kernel reads a byte past the
// end of a row, not even past its block's last row. Every load assumes no alignment.
#ifndef TAVO_SRC_METRIC_COMMON_X86_H
#define TAVO_SRC_METRIC_COMMON_X86_H

#include <immintrin.h>

#include "base/common.h"
#include "metric/sad_ref.h"
#include "metric/samples.h"

namespace tavo::metric::x86 {

TAVO_INLINE __m128i load16(const uint8_t *p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
}
TAVO_INLINE __m128i load8(const uint8_t *p) {
  return _mm_loadl_epi64(reinterpret_cast<const __m128i *>(p));
}
TAVO_INLINE __m128i load4(const uint8_t *p) { return _mm_cvtsi32_si128(load<int32_t>(p)); }
TAVO_INLINE void store16(uint8_t *p, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i *>(p), v);
}
TAVO_INLINE void store8(uint8_t *p, __m128i v) {
  _mm_storel_epi64(reinterpret_cast<__m128i *>(p), v);
}

// Two rows of 8 bytes, r0 in the low half.
TAVO_INLINE __m128i load8_x2(const uint8_t *r0, const uint8_t *r1) {
  return _mm_unpacklo_epi64(load8(r0), load8(r1));
}
// Rows of 4 bytes into the 32-bit lanes, row ri into lane i (lanes 2 and 3 of a pair
// are 0).
TAVO_INLINE __m128i load4_x2(const uint8_t *r0, const uint8_t *r1) {
  return _mm_unpacklo_epi32(load4(r0), load4(r1));
}
TAVO_INLINE __m128i load4_x4(const uint8_t *r0, const uint8_t *r1, const uint8_t *r2,
                             const uint8_t *r3) {
  __m128i v = load4(r0);
  v = _mm_insert_epi32(v, load<int32_t>(r1), 1);
  v = _mm_insert_epi32(v, load<int32_t>(r2), 2);
  return _mm_insert_epi32(v, load<int32_t>(r3), 3);
}
// Rows of 2 bytes into the 16-bit lanes, row ri into lane i, the other lanes 0.
TAVO_INLINE __m128i load2_x2(const uint8_t *r0, const uint8_t *r1) {
  return _mm_cvtsi32_si128(load<uint16_t>(r0) | uint32_t{load<uint16_t>(r1)} << 16);
}
TAVO_INLINE __m128i load2_x4(const uint8_t *r0, const uint8_t *r1, const uint8_t *r2,
                             const uint8_t *r3) {
  const uint64_t lo = load<uint16_t>(r0) | uint32_t{load<uint16_t>(r1)} << 16;
  const uint64_t hi = load<uint16_t>(r2) | uint32_t{load<uint16_t>(r3)} << 16;
  return _mm_cvtsi64_si128(static_cast<long long>(lo | hi << 32));
}

// The rows of a block in groups of four: row(k) is the byte address of row k of the
// current group and next() moves on by four rows; the stride counts bytes. The
// addresses are kept as integers: formed from pointers, GCC derives each row's
// address from the previous row's with one addition per row, where this form lets
// every load take its row offset from a register (base + index, base + 2 * index).
class Rows4 {
 public:
  Rows4(const uint8_t *p, ptrdiff_t stride)
      : p_(reinterpret_cast<uintptr_t>(p)),
        s1_(static_cast<uintptr_t>(stride)),
        s3_(s1_ * 3),
        s4_(s1_ << 2) {}
  TAVO_INLINE const uint8_t *row(int k) const {
    const uintptr_t off = k == 0 ? 0 : k == 1 ? s1_ : k == 2 ? s1_ << 1 : s3_;
    return reinterpret_cast<const uint8_t *>(p_ + off);
  }
  TAVO_INLINE void next() { p_ += s4_; }

 private:
  uintptr_t p_;
  const uintptr_t s1_, s3_, s4_;
};

// Sample widening: 4 or 8 samples of T (at byte address p) as 32-bit lanes, zero- or
// sign-extended by T.
template <typename T>
TAVO_INLINE __m128i widen4_32(const uint8_t *p) {
  if constexpr (sizeof(T) == 1)
    return _mm_cvtepu8_epi32(load4(p));
  else if constexpr (static_cast<T>(-1) < 0)
    return _mm_cvtepi16_epi32(load8(p));
  else
    return _mm_cvtepu16_epi32(load8(p));
}
#if TAVO_X86_LEVEL >= 3
template <typename T>
TAVO_INLINE __m256i widen8_32(const uint8_t *p) {
  if constexpr (sizeof(T) == 1)
    return _mm256_cvtepu8_epi32(load8(p));
  else if constexpr (static_cast<T>(-1) < 0)
    return _mm256_cvtepi16_epi32(load16(p));
  else
    return _mm256_cvtepu16_epi32(load16(p));
}
#endif

// 8 (or 4, in the low half) samples of T at p as signed 16-bit lanes: 16-bit samples
// as they are, 8-bit ones zero-extended.
template <typename T>
TAVO_INLINE __m128i load8_s16(const uint8_t *p) {
  if constexpr (sizeof(T) == 1)
    return _mm_cvtepu8_epi16(load8(p));
  else
    return load16(p);
}
template <typename T>
TAVO_INLINE __m128i load4_s16(const uint8_t *p) {
  if constexpr (sizeof(T) == 1)
    return _mm_cvtepu8_epi16(load4(p));
  else
    return load8(p);
}
#if TAVO_X86_LEVEL >= 3
template <typename T>
TAVO_INLINE __m256i load16_s16(const uint8_t *p) {
  if constexpr (sizeof(T) == 1)
    return _mm256_cvtepu8_epi16(load16(p));
  else
    return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
}
#endif

// |a - b| of signed 16-bit lanes as the larger minus the smaller: exact as an
// unsigned 16-bit value (at most 65535).
TAVO_INLINE __m128i absdiff16(__m128i a, __m128i b) {
  return _mm_sub_epi16(_mm_max_epi16(a, b), _mm_min_epi16(a, b));
}
#if TAVO_X86_LEVEL >= 3
TAVO_INLINE __m256i absdiff16(__m256i a, __m256i b) {
  return _mm256_sub_epi16(_mm256_max_epi16(a, b), _mm256_min_epi16(a, b));
}
#endif
// Whether no 16-bit lane of v has its top bit set: for the OR of absdiff16 values,
// whether every difference was below 2^15.
TAVO_INLINE bool below_2_15(__m128i v) { return (_mm_movemask_epi8(v) & 0xAAAA) == 0; }

// abs16(d) of the reference in each 32-bit lane: (d ^ m) - m with m = d >> 15.
TAVO_INLINE __m128i abs16x4(__m128i d) {
  const __m128i m = _mm_srai_epi32(d, 15);
  return _mm_sub_epi32(_mm_xor_si128(d, m), m);
}
#if TAVO_X86_LEVEL >= 3
TAVO_INLINE __m256i abs16x8(__m256i d) {
  const __m256i m = _mm256_srai_epi32(d, 15);
  return _mm256_sub_epi32(_mm256_xor_si256(d, m), m);
}
// The two 128-bit halves added.
TAVO_INLINE __m128i fold(__m256i v) {
  return _mm_add_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
}
#endif

// The sum of the four 32-bit lanes, modulo 2^32.
TAVO_INLINE uint32_t hsum32(__m128i v) {
  v = _mm_add_epi32(v, _mm_unpackhi_epi64(v, v));
  v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 1, 1, 1)));
  return static_cast<uint32_t>(_mm_cvtsi128_si32(v));
}
// The sum of the two 64-bit lanes of a psadbw accumulator, modulo 2^32.
TAVO_INLINE uint32_t hsum64(__m128i v) {
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_add_epi64(v, _mm_unpackhi_epi64(v, v))));
}
// The sum of eight signed 16-bit lanes, exact.
TAVO_INLINE uint32_t hsum16(__m128i v) { return hsum32(_mm_madd_epi16(v, _mm_set1_epi16(1))); }

// The sums of the 16-bit SAD and SSD kernels' fast forms (sad_x86.h): absdiff16
// values u added into 32-bit lanes by pmaddwd, as pairs of u (kSquares false) or of
// u * u, in two accumulators, and the OR of all of them. pmaddwd takes u as signed:
// the sums hold only while every u is below 2^15, which total() tells.
template <bool kSquares>
struct AbsSums {
  __m128i sum[2] = {_mm_setzero_si128(), _mm_setzero_si128()};
  __m128i any = _mm_setzero_si128();
#if TAVO_X86_LEVEL >= 3
  __m256i sum8[2] = {_mm256_setzero_si256(), _mm256_setzero_si256()};
  __m256i any8 = _mm256_setzero_si256();
  TAVO_INLINE void add(int k, __m256i u) {
    sum8[k] = _mm256_add_epi32(sum8[k], _mm256_madd_epi16(u, kSquares ? u : _mm256_set1_epi16(1)));
    any8 = _mm256_or_si256(any8, u);
  }
#endif
  TAVO_INLINE void add(int k, __m128i u) {
    sum[k] = _mm_add_epi32(sum[k], _mm_madd_epi16(u, kSquares ? u : _mm_set1_epi16(1)));
    any = _mm_or_si128(any, u);
  }
  // The sum modulo 2^32, or false when a u reached 2^15.
  TAVO_INLINE bool total(uint32_t &out) const {
    __m128i s = _mm_add_epi32(sum[0], sum[1]), a = any;
#if TAVO_X86_LEVEL >= 3
    s = _mm_add_epi32(s, fold(_mm256_add_epi32(sum8[0], sum8[1])));
    a = _mm_or_si128(a,
                     _mm_or_si128(_mm256_castsi256_si128(any8), _mm256_extracti128_si256(any8, 1)));
#endif
    out = hsum32(s);
    return below_2_15(a);
  }
};

// The fast form of a generic 16-bit SAD (kSquares false) or SSD (true) of rows of kW
// samples (any w for kW = 0): 8 (at level 3, 16) samples a step, one step of 8 and of
// 4 when that many remain, then the last samples one at a time, exactly. False when a
// difference reached 2^15: the caller takes the widened form.
template <bool kSquares, int kW = 0>
TAVO_NOINLINE inline bool abs_rows_s16_fast(int w_, int h, const uint8_t *a, const uint8_t *b,
                                            ptrdiff_t sa, ptrdiff_t sb, uint32_t &sum) {
  const int w = kW ? kW : w_;
  AbsSums<kSquares> f;
  uint32_t tail = 0;
  for (int y = 0; y < h; y++, a += sa, b += sb) {
    int x = 0;
#if TAVO_X86_LEVEL >= 3
    for (; x + 16 <= w; x += 16)
      f.add((x >> 4) & 1,
            absdiff16(load16_s16<int16_t>(a + 2 * x), load16_s16<int16_t>(b + 2 * x)));
    if (w & 8) {
      f.add(y & 1, absdiff16(load16(a + 2 * x), load16(b + 2 * x)));
      x += 8;
    }
#else
    for (; x + 8 <= w; x += 8) f.add((x >> 3) & 1, absdiff16(load16(a + 2 * x), load16(b + 2 * x)));
#endif
    if (w & 4) {
      f.add(1, absdiff16(load8(a + 2 * x), load8(b + 2 * x)));
      x += 4;
    }
    for (; x < w; x++) {
      const uint32_t t = static_cast<uint32_t>(
          ref::abs16(int{sample<int16_t>(a, x)} - int{sample<int16_t>(b, x)}));
      tail += kSquares ? t * t : t;
    }
  }
  if (!f.total(sum)) return false;
  sum += tail;
  return true;
}

}  // namespace tavo::metric::x86

#endif  // TAVO_SRC_METRIC_COMMON_X86_H
