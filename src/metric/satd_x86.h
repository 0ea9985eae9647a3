// x86-64 Hadamard transforms and SATD, bit-exact with the references in satd_ref.h.
//
// The transforms are Walsh-Hadamard butterfly stages, which commute: the kernels run
// them across registers (rows) first and within registers (columns) after. The last
// stage is never computed: its pairs (a, b) would give |a + b| + |a - b|, which is
// 2 * max(|a|, |b|), so the maximum of absolute values of two registers that hold
// the partners in the same lanes yields half the sum of the absolute coefficients
// directly. That half is the 4x4 result; the 8x8 result (S + 2) >> 2 is
// (half + 1) >> 1.
//
// 8-bit differences are at most 255 in magnitude and a coefficient before the last
// stage at most 8 * 255 (4x4) or 32 * 255 (8x8), so 16-bit lanes hold them. 16-bit
// differences use 32-bit lanes.
#ifndef TAVO_SRC_METRIC_SATD_X86_H
#define TAVO_SRC_METRIC_SATD_X86_H

#include <type_traits>

#include "metric/common_x86.h"
#include "metric/satd_ref.h"

namespace tavo::metric::x86 {
using namespace tavo::metric::ref;

// x + y and x - y in each lane.
TAVO_INLINE void butterfly16(__m128i &x, __m128i &y) {
  const __m128i s = _mm_add_epi16(x, y);
  y = _mm_sub_epi16(x, y);
  x = s;
}
TAVO_INLINE void butterfly32(__m128i &x, __m128i &y) {
  const __m128i s = _mm_add_epi32(x, y);
  y = _mm_sub_epi32(x, y);
  x = s;
}

// The 32-bit lanes (i, j, k, l) of x, y as shufps picks them: x_i, x_j, y_k, y_l.
template <int I, int J, int K, int L>
TAVO_INLINE __m128i pick32(__m128i x, __m128i y) {
  return _mm_castps_si128(
      _mm_shuffle_ps(_mm_castsi128_ps(x), _mm_castsi128_ps(y), _MM_SHUFFLE(L, K, J, I)));
}

// The column stages of two registers whose 64-bit halves are rows of 4 transformed
// 16-bit values: columns (0, 2) and (1, 3), then the last stage on the pairs (0, 1)
// and (2, 3) by the maximum. The 8 lanes returned add up to half the absolute sum of
// the 16 coefficients.
TAVO_INLINE __m128i columns4_s16(__m128i x, __m128i y) {
  __m128i p = pick32<0, 2, 0, 2>(x, y), q = pick32<1, 3, 1, 3>(x, y);
  butterfly16(p, q);  // 32-bit lanes of (c0 + c2, c1 + c3) and of (c0 - c2, c1 - c3)
  // The partners of the last stage into the same lanes of two registers.
  const __m128i l = _mm_blend_epi16(p, _mm_slli_epi32(q, 16), 0xaa);
  const __m128i m = _mm_blend_epi16(_mm_srli_epi32(p, 16), q, 0xaa);
  return _mm_max_epi16(_mm_abs_epi16(l), _mm_abs_epi16(m));
}
// The same for two rows of 4 values in 32-bit lanes each: 4 lanes returned.
TAVO_INLINE __m128i columns4_s32(__m128i x, __m128i y) {
  __m128i p = _mm_unpacklo_epi64(x, y), q = _mm_unpackhi_epi64(x, y);
  butterfly32(p, q);
  return _mm_max_epu32(_mm_abs_epi32(pick32<0, 2, 0, 2>(p, q)),
                       _mm_abs_epi32(pick32<1, 3, 1, 3>(p, q)));
}

// ---- 4x4 ------------------------------------------------------------------------

// A 4x4 residual of magnitudes up to 255, rows [r0 | r1] and [r2 | r3]: 8 lanes, each
// at most 8 * 255, that add up to its halved SATD.
TAVO_INLINE __m128i hadamard4x4_small(__m128i r01, __m128i r23) {
  butterfly16(r01, r23);  // [r0 + r2 | r1 + r3], [r0 - r2 | r1 - r3]
  __m128i x = _mm_unpacklo_epi64(r01, r23), y = _mm_unpackhi_epi64(r01, r23);
  butterfly16(x, y);
  return columns4_s16(x, y);
}

// Two 4x4 residuals side by side, row y of both in d[y] (left tile in the low half):
// 8 lanes, each at most 2 * 8 * 255, that add up to the sum of their halved SATDs.
TAVO_INLINE __m128i hadamard4x4_pair_small(__m128i d0, __m128i d1, __m128i d2, __m128i d3) {
  butterfly16(d0, d2);
  butterfly16(d1, d3);
  butterfly16(d0, d1);
  butterfly16(d2, d3);
  return _mm_add_epi16(columns4_s16(d0, d1), columns4_s16(d2, d3));
}

// Any 4x4 residual of 16-bit values, rows [r0 | r1] and [r2 | r3]; the first stage
// widens to 32 bits, where every coefficient (at most 16 * 32768) fits. 4 lanes that
// add up to the halved SATD.
TAVO_INLINE __m128i hadamard4x4_wide(__m128i r01, __m128i r23) {
  const __m128i a0 = _mm_cvtepi16_epi32(r01), a1 = _mm_cvtepi16_epi32(_mm_srli_si128(r01, 8));
  const __m128i b0 = _mm_cvtepi16_epi32(r23), b1 = _mm_cvtepi16_epi32(_mm_srli_si128(r23, 8));
  __m128i e0 = _mm_add_epi32(a0, b0), e1 = _mm_add_epi32(a1, b1);
  __m128i e2 = _mm_sub_epi32(a0, b0), e3 = _mm_sub_epi32(a1, b1);
  butterfly32(e0, e1);
  butterfly32(e2, e3);
  return _mm_add_epi32(columns4_s32(e0, e1), columns4_s32(e2, e3));
}

// blk at any address.
TAVO_INLINE int hadamard4x4(const int16_t *blk) {
  const uint8_t *p = bytes_of(blk);
  return static_cast<int>(hsum32(hadamard4x4_wide(load16(p), load16(p + 16))));
}

// The 8-bit rows of a 4x4 tile widened to 16 bits, rows [r0 | r1] and [r2 | r3].
TAVO_INLINE void widen_rows4x4_u8(const uint8_t *p, ptrdiff_t s, __m128i &r01, __m128i &r23) {
  const __m128i v = load4_x4(p, p + s, p + 2 * s, p + 3 * s);
  r01 = _mm_cvtepu8_epi16(v);
  r23 = _mm_cvtepu8_epi16(_mm_srli_si128(v, 8));
}
// Rows 0 .. 3 of a 4x4 block of 16-bit samples, two rows per register.
TAVO_INLINE void load_rows4x4(const uint8_t *p, ptrdiff_t s, __m128i &r01, __m128i &r23) {
  r01 = load8_x2(p, p + s);
  r23 = load8_x2(p + 2 * s, p + 3 * s);
}

// What satd_glue.h builds on.
using Residual = __m128i;
using Total = __m128i;
TAVO_INLINE __m128i residual8_u8(const uint8_t *a, const uint8_t *b) {
  return _mm_sub_epi16(_mm_cvtepu8_epi16(load8(a)), _mm_cvtepu8_epi16(load8(b)));
}
// 8-bit samples zero-extended; 16-bit differences modulo 2^16.
template <typename T1, typename T2>
TAVO_INLINE void residual4x4(const uint8_t *a, const uint8_t *b, ptrdiff_t sa, ptrdiff_t sb,
                             __m128i &r01, __m128i &r23) {
  __m128i a01, a23, b01, b23;
  if constexpr (std::is_same_v<T1, uint8_t>)
    widen_rows4x4_u8(a, sa, a01, a23);
  else
    load_rows4x4(a, sa, a01, a23);
  if constexpr (std::is_same_v<T2, uint8_t>)
    widen_rows4x4_u8(b, sb, b01, b23);
  else
    load_rows4x4(b, sb, b01, b23);
  r01 = _mm_sub_epi16(a01, b01);
  r23 = _mm_sub_epi16(a23, b23);
}
TAVO_INLINE uint32_t sum_small(__m128i v) { return hsum16(v); }
TAVO_INLINE uint32_t sum_wide(__m128i v) { return hsum32(v); }
TAVO_INLINE __m128i total_zero() { return _mm_setzero_si128(); }
TAVO_INLINE __m128i add_small(__m128i t, __m128i v) {
  return _mm_add_epi32(t, _mm_madd_epi16(v, _mm_set1_epi16(1)));
}
TAVO_INLINE __m128i add_wide(__m128i t, __m128i v) { return _mm_add_epi32(t, v); }

// ---- 8x8 ------------------------------------------------------------------------

// Row y of T samples at p widened exactly to 32 bits, in two registers.
template <typename T>
TAVO_INLINE void widen_row8(const uint8_t *p, __m128i &lo, __m128i &hi) {
  lo = widen4_32<T>(p);
  hi = widen4_32<T>(p + 4 * sizeof(T));
}

#if TAVO_X86_LEVEL >= 3
// A whole row of 8 differences in 32-bit lanes takes one 256-bit register, which
// halves the row stages of the 16-bit 8x8 transform; the column stage at distance 4
// pairs the 128-bit halves of two rows, and each half is then a row of 4 for the
// 4-wide column stages, run on both halves at once.
TAVO_INLINE void butterfly32(__m256i &x, __m256i &y) {
  const __m256i s = _mm256_add_epi32(x, y);
  y = _mm256_sub_epi32(x, y);
  x = s;
}
TAVO_INLINE __m256i columns4_s32(__m256i x, __m256i y) {
  __m256i p = _mm256_unpacklo_epi64(x, y), q = _mm256_unpackhi_epi64(x, y);
  butterfly32(p, q);
  const auto pick = [](__m256i u, __m256i v, int odd) {
    const __m256 fu = _mm256_castsi256_ps(u), fv = _mm256_castsi256_ps(v);
    return _mm256_castps_si256(odd ? _mm256_shuffle_ps(fu, fv, _MM_SHUFFLE(3, 1, 3, 1))
                                   : _mm256_shuffle_ps(fu, fv, _MM_SHUFFLE(2, 0, 2, 0)));
  };
  return _mm256_max_epu32(_mm256_abs_epi32(pick(p, q, 0)), _mm256_abs_epi32(pick(p, q, 1)));
}

template <typename T1, typename T2>
TAVO_INLINE int satd8x8_wide(const uint8_t *a, const uint8_t *b, ptrdiff_t sa, ptrdiff_t sb) {
  __m256i d[8];
  for (int y = 0; y < 8; y++)
    d[y] = _mm256_sub_epi32(widen8_32<T1>(a + y * sa), widen8_32<T2>(b + y * sb));
  for (int k = 4; k > 0; k >>= 1)
    for (int y = 0; y < 8; y++)
      if ((y & k) == 0) butterfly32(d[y], d[y + k]);
  __m256i m = _mm256_setzero_si256();
  for (int y = 0; y < 8; y += 2) {
    __m256i lo = _mm256_permute2x128_si256(d[y], d[y + 1], 0x20);
    __m256i hi = _mm256_permute2x128_si256(d[y], d[y + 1], 0x31);
    butterfly32(lo, hi);
    m = _mm256_add_epi32(m, columns4_s32(lo, hi));
  }
  return static_cast<int>((hsum32(fold(m)) + 1) >> 1);
}
#endif

template <typename T1, typename T2>
TAVO_INLINE int satd8x8(const void *src1, const void *src2, int s_src1, int s_src2) {
  const uint8_t *a = bytes_of(src1), *b = bytes_of(src2);
  const ptrdiff_t sa = stride_bytes<T1>(s_src1), sb = stride_bytes<T2>(s_src2);
  if constexpr (std::is_same_v<T1, uint8_t>) {
    __m128i d[8];
    for (int y = 0; y < 8; y++) d[y] = residual8_u8(a + y * sa, b + y * sb);
    // Rows: distances 4, 2, 1.
    for (int k = 4; k > 0; k >>= 1)
      for (int y = 0; y < 8; y++)
        if ((y & k) == 0) butterfly16(d[y], d[y + k]);
    // Columns at distance 4 (the register halves), then 2 and the last stage.
    for (int y = 0; y < 8; y += 2) {
      __m128i lo = _mm_unpacklo_epi64(d[y], d[y + 1]), hi = _mm_unpackhi_epi64(d[y], d[y + 1]);
      butterfly16(lo, hi);
      d[y] = lo;
      d[y + 1] = hi;
    }
    // Each lane of a maximum is at most 8160; four of them fit a signed 16-bit lane.
    __m128i m = columns4_s16(d[0], d[1]);
    for (int y = 2; y < 8; y += 2) m = _mm_add_epi16(m, columns4_s16(d[y], d[y + 1]));
    return static_cast<int>((hsum16(m) + 1) >> 1);
  } else {
#if TAVO_X86_LEVEL >= 3
    return satd8x8_wide<T1, T2>(a, b, sa, sb);
#else
    // Exact 32-bit differences: 16-bit samples zero-extended when unsigned and
    // sign-extended when signed, 8-bit ones zero-extended.
    __m128i lo[8], hi[8];
    for (int y = 0; y < 8; y++) {
      __m128i alo, ahi, blo, bhi;
      widen_row8<T1>(a + y * sa, alo, ahi);
      widen_row8<T2>(b + y * sb, blo, bhi);
      lo[y] = _mm_sub_epi32(alo, blo);
      hi[y] = _mm_sub_epi32(ahi, bhi);
    }
    for (int k = 4; k > 0; k >>= 1)
      for (int y = 0; y < 8; y++)
        if ((y & k) == 0) {
          butterfly32(lo[y], lo[y + k]);
          butterfly32(hi[y], hi[y + k]);
        }
    __m128i m = _mm_setzero_si128();
    for (int y = 0; y < 8; y++) {
      butterfly32(lo[y], hi[y]);
      m = _mm_add_epi32(m, columns4_s32(lo[y], hi[y]));
    }
    return static_cast<int>((hsum32(m) + 1) >> 1);
#endif
  }
}

// ---- The 4x4 and generic kernels ----------------------------------------------------

#include "metric/satd_glue.h"

}  // namespace tavo::metric::x86

#endif  // TAVO_SRC_METRIC_SATD_X86_H
