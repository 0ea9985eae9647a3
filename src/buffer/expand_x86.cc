// x86-64 row primitives of edge replication. Fills broadcast the edge sample once per
// row and store it in the widest register of the level (32 bytes with AVX2, 16 with
// SSE), the last store overlapping the previous one rather than stepping down to
// narrower ones; the common border widths get fixed 16-byte stores. The row copy loads each
// column of the source row once and stores it into every destination row, so the
// source is read once however many rows it fills. No store reaches outside the extent
// it is given, and each row's edge sample is read after the previous row is written,
// as the reference does.
#include <immintrin.h>
#include <string.h>

#include "base/common.h"
#include "buffer/expand_x86.h"

namespace tavo::buffer::x86 {
namespace {

// Unaligned 16- and 32-byte registers under one interface, so that one template serves
// both levels.
struct V16 {
  using T = __m128i;
  static constexpr size_t kBytes = 16;
  static TAVO_INLINE T load(const unsigned char *p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
  }
  static TAVO_INLINE void store(unsigned char *p, T v) {
    _mm_storeu_si128(reinterpret_cast<__m128i *>(p), v);
  }
};

#if TAVO_X86_LEVEL >= 3
struct V32 {
  using T = __m256i;
  static constexpr size_t kBytes = 32;
  static TAVO_INLINE T load(const unsigned char *p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
  }
  static TAVO_INLINE void store(unsigned char *p, T v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(p), v);
  }
};
using Wide = V32;
TAVO_INLINE __m128i narrow(__m256i v) { return _mm256_castsi256_si128(v); }
#else
using Wide = V16;
TAVO_INLINE __m128i narrow(__m128i v) { return v; }
#endif
constexpr size_t kWide = Wide::kBytes;

// From this row length on, 16-byte SSE stores lose to the C library's memset and
// memcpy, which pick the widest stores of the CPU at run time; with AVX2 ours keep up.
constexpr size_t kLongRow = 64;

// The edge sample in every lane. A 16-bit sample is loaded through load(), which
// allows an odd address.
template <int kSample>
TAVO_INLINE Wide::T broadcast(const unsigned char *s) {
#if TAVO_X86_LEVEL >= 3
  if constexpr (kSample == 1) return _mm256_set1_epi8(static_cast<char>(*s));
  return _mm256_set1_epi16(static_cast<short>(load<uint16_t>(s)));
#else
  if constexpr (kSample == 1) return _mm_set1_epi8(static_cast<char>(*s));
  return _mm_set1_epi16(static_cast<short>(load<uint16_t>(s)));
#endif
}

// Sets n bytes, 0 < n < kWide, as two stores of the widest size that fits, the second
// ending at d + n. For 16-bit fills n is even, so both start at even offsets and the
// two-byte pattern stays in phase.
TAVO_INLINE void fill_short(unsigned char *d, __m128i v, size_t n) {
  if (kWide > 16 && n >= 16) {
    V16::store(d, v);
    V16::store(d + n - 16, v);
  } else if (n >= 8) {
    _mm_storel_epi64(reinterpret_cast<__m128i *>(d), v);
    _mm_storel_epi64(reinterpret_cast<__m128i *>(d + n - 8), v);
  } else if (n >= 4) {
    const uint32_t x = static_cast<uint32_t>(_mm_cvtsi128_si32(v));
    store<uint32_t>(d, x);
    store<uint32_t>(d + n - 4, x);
  } else if (n >= 2) {
    const uint16_t x = static_cast<uint16_t>(_mm_cvtsi128_si32(v));
    store<uint16_t>(d, x);
    store<uint16_t>(d + n - 2, x);
  } else {
    *d = static_cast<unsigned char>(_mm_cvtsi128_si32(v));
  }
}

// Sets n >= kWide bytes; the final store ends exactly at d + n (n - kWide is even
// when n is, which keeps 16-bit patterns in phase).
TAVO_INLINE void fill_long(unsigned char *d, Wide::T v, size_t n) {
  size_t i = 0;
  for (; i + 2 * kWide <= n; i += 2 * kWide) {
    Wide::store(d + i, v);
    Wide::store(d + i + kWide, v);
  }
  if (i + kWide <= n) {
    Wide::store(d + i, v);
    i += kWide;
  }
  if (i < n) Wide::store(d + n - kWide, v);
}

// Stores kBytes (8, or a multiple of 16) of v at d. 16-byte stores even with AVX2: the
// 32-byte ones measured no faster on these short rows and cost a vzeroupper per call.
template <size_t kBytes>
TAVO_INLINE void fill_fixed(unsigned char *d, Wide::T v) {
  if constexpr (kBytes == 8) {
    _mm_storel_epi64(reinterpret_cast<__m128i *>(d), narrow(v));
  } else {
    for (size_t i = 0; i < kBytes; i += 16) V16::store(d + i, narrow(v));
  }
}

// One border column of 'rows' rows: each row's 'n' bytes at dst take the pattern of
// the sample at src. kBytes > 0 fixes n at compile time.
template <int kSample, size_t kBytes>
TAVO_INLINE void fill_row(const unsigned char *s, unsigned char *d, size_t n) {
  const Wide::T v = broadcast<kSample>(s);
  if constexpr (kBytes > 0)
    fill_fixed<kBytes>(d, v);
  else if (kSample == 1 && kWide == 16 && n >= kLongRow)
    memset(d, *s, n);
  else if (n >= kWide)
    fill_long(d, v, n);
  else
    fill_short(d, narrow(v), n);
}

// Two rows per iteration, each row's sample read after the row before it is written.
template <int kSample, size_t kBytes>
void fill_column(const unsigned char *s, unsigned char *d, int rows, ptrdiff_t step, size_t n) {
  int r = 0;
  for (; r + 2 <= rows; r += 2, s += 2 * step, d += 2 * step) {
    fill_row<kSample, kBytes>(s, d, n);
    fill_row<kSample, kBytes>(s + step, d + step, n);
  }
  if (r < rows) fill_row<kSample, kBytes>(s, d, n);
}

template <int kSample>
void fill_columns(const void *src, void *dst, int rows, ptrdiff_t step, size_t n) {
  const unsigned char *s = static_cast<const unsigned char *>(src);
  unsigned char *d = static_cast<unsigned char *>(dst);
  switch (n) {
    case 8: return fill_column<kSample, 8>(s, d, rows, step, n);
    case 16: return fill_column<kSample, 16>(s, d, rows, step, n);
    case 32: return fill_column<kSample, 32>(s, d, rows, step, n);
    case 64: return fill_column<kSample, 64>(s, d, rows, step, n);
    default: return fill_column<kSample, 0>(s, d, rows, step, n);
  }
}

// Stores the source column [at, at + kRegs registers) into 'count' rows 'n' bytes
// apart.
template <typename V, int kRegs>
TAVO_INLINE void copy_column(const unsigned char *s, unsigned char *d, size_t at, size_t n,
                             int count) {
  typename V::T v[kRegs];
  for (int k = 0; k < kRegs; k++) v[k] = V::load(s + at + V::kBytes * k);
  unsigned char *p = d + at;
  for (int c = 0; c < count; c++, p += n)
    for (int k = 0; k < kRegs; k++) V::store(p + V::kBytes * k, v[k]);
}

// Columns of one register over a row of n >= V::kBytes bytes, the last one
// overlapping its neighbour.
template <typename V>
TAVO_INLINE void copy_columns(const unsigned char *s, unsigned char *d, size_t n, int count) {
  for (size_t i = 0; i < n; i += V::kBytes)
    copy_column<V, 1>(s, d, i + V::kBytes <= n ? i : n - V::kBytes, n, count);
}

// Rows below 16 bytes: two loads of the widest integer that fits, the second ending
// at the row's end, stored into every row.
template <typename T>
TAVO_INLINE void copy_pairs(const unsigned char *s, unsigned char *d, size_t n, int count) {
  const T a = load<T>(s), b = load<T>(s + n - sizeof(T));
  for (int c = 0; c < count; c++, d += n) {
    store<T>(d, a);
    store<T>(d + n - sizeof(T), b);
  }
}

}  // namespace

// The vertical expansions, over fill_columns above.
#include "buffer/expand_glue.h"

void expand_hor(const void *src, void *dst, int len, int count) {
  if (len <= 0 || count <= 0) return;
  const unsigned char *s = static_cast<const unsigned char *>(src);
  unsigned char *d = static_cast<unsigned char *>(dst);
  const size_t n = static_cast<size_t>(len);
  constexpr int kRegs = 128 / kWide;  // 128-byte columns
  if (kWide == 16 && n >= kLongRow) {
    for (int c = 0; c < count; c++) memcpy(d + ptrdiff_t{c} * len, s, n);
  } else if (n >= 128) {
    size_t i = 0;
    for (; i + 128 <= n; i += 128) copy_column<Wide, kRegs>(s, d, i, n, count);
    // The rest, below 128 bytes, in columns of 64; the last one overlaps.
    for (; i < n; i += 64) copy_column<Wide, kRegs / 2>(s, d, i + 64 <= n ? i : n - 64, n, count);
  } else if (n >= kWide) {
    copy_columns<Wide>(s, d, n, count);
  } else if (n >= 16) {
    copy_columns<V16>(s, d, n, count);
  } else if (n >= 8) {
    copy_pairs<uint64_t>(s, d, n, count);
  } else if (n >= 4) {
    copy_pairs<uint32_t>(s, d, n, count);
  } else if (n >= 2) {
    copy_pairs<uint16_t>(s, d, n, count);
  } else {
    __builtin_memset(d, *s, static_cast<size_t>(count));
  }
}

}  // namespace tavo::buffer::x86
