// Packed RGB to YUV for x86-64, bit-exact with the reference. Each result is the
// reference's 32-bit sum T = cR R + cG G + cB B, taken as two pmaddwd: a group of
// pixels is read into two vectors of 16-bit words, P holding bytes 0 and 2 of each
// pixel and Q bytes 1 and 3 (one pixel per 32-bit lane), and the madd weights are
// the coefficients of the channels those bytes hold (0 for alpha or an absent
// byte), so one row loop serves every byte order. T is exact in 32-bit lanes (each
// product of a sample below 2^10 and a coefficient of 16 bits). The bias of the
// reference, (offset << 15) + 2^14, is split off: since
//   (T + 2^14) >> 15 = ((T >> 14) + 1) >> 1
// the lanes take T >> 14 (within -2^9..2^9) and a signed pack makes them words.
// Luma's T is never negative: pavgw with twice the offset gives
// ((T >> 14) + 2 offset + 1) >> 1, the offset added, for 16 lanes at once, and the
// result (at most 235 limited, 255 full) needs no clamp. Chroma is one pmulhrsw by
// 2^14, ((T >> 14) + 1) >> 1, a signed pack to bytes, the clamp to -128..127, and
// an exclusive or with 0x80 that adds 128.
//
// The 4:2:0 chroma takes the same sums of the 2x2 means: the words of two rows
// added, the pixels of a pair added as 32-bit lanes (even plus odd lanes; no sum
// leaves its 16-bit half), and (s + 2) >> 2 as one pmulhrsw by 2^13, which is
// exactly that for 0 <= s < 2^15. NV21 is NV12 with the U and V weights exchanged.
#include "video/to_yuv_x86.h"

#include <immintrin.h>
#include <string.h>

#include <type_traits>

#include "base/common.h"
#include "csc/rows_x86.h"
#include "video/to_yuv_coeffs.h"

namespace tavo::video::x86 {
namespace {

using namespace to_yuv_fixed;

using csc::x86::V128;
#if TAVO_X86_LEVEL >= 3
using csc::x86::V256;
#endif

// How a source is read: 4-byte pixels, 3-byte pixels or little-endian RGB565 words.
enum class Kind { k4, k3, k565 };

constexpr Kind kind_of(int layout) {
  return layout == TAVO_VL_RGB888 || layout == TAVO_VL_BGR888 ? Kind::k3
         : layout == TAVO_VL_RGB565                           ? Kind::k565
                                                              : Kind::k4;
}
template <Kind K>
constexpr int kBpp = K == Kind::k4   ? 4
                     : K == Kind::k3 ? 3
                                     : 2;

// The channel (0 R, 1 G, 2 B, -1 none) in the low and high word of P and of Q.
struct Slots {
  int p_lo, p_hi, q_lo, q_hi;
};
constexpr Slots slots_of(int layout) {
  switch (layout) {
    case TAVO_VL_BGRA8888:
    case TAVO_VL_BGR888: return {2, 0, 1, -1};  // bytes B, G, R (, A)
    case TAVO_VL_ARGB8888: return {-1, 1, 0, 2};
    case TAVO_VL_ABGR8888: return {-1, 1, 2, 0};
    default: return {0, 2, 1, -1};  // R, G, B (, A); RGB565 reads as P (R, B), Q (G, 0)
  }
}

// The operations the V128 and V256 of rows_x86.h leave out.
TAVO_INLINE __m128i packs32(__m128i a, __m128i b) { return _mm_packs_epi32(a, b); }
TAVO_INLINE __m128i avg_u16(__m128i a, __m128i b) { return _mm_avg_epu16(a, b); }
TAVO_INLINE __m128i mulhi_u16(__m128i a, __m128i b) { return _mm_mulhi_epu16(a, b); }
// The sums of 32-bit lanes 0 + 1, 2 + 3 of a, then of b (within each 128-bit half).
TAVO_INLINE __m128i hadd32(__m128i a, __m128i b) { return _mm_hadd_epi32(a, b); }
// The bytes of a pack to bytes of packs32(a, b) and packs32(c, d), in the order of
// a, b, c, d.
TAVO_INLINE __m128i in_order32(__m128i v) { return v; }
#if TAVO_X86_LEVEL >= 3
TAVO_INLINE __m256i packs32(__m256i a, __m256i b) { return _mm256_packs_epi32(a, b); }
TAVO_INLINE __m256i avg_u16(__m256i a, __m256i b) { return _mm256_avg_epu16(a, b); }
TAVO_INLINE __m256i mulhi_u16(__m256i a, __m256i b) { return _mm256_mulhi_epu16(a, b); }
TAVO_INLINE __m256i hadd32(__m256i a, __m256i b) { return _mm256_hadd_epi32(a, b); }
// The packs work within each half: the 32-bit lanes hold four pixels each, as
// a0 b0 c0 d0 | a1 b1 c1 d1 (x0 the low half of x, x1 its high half).
TAVO_INLINE __m256i in_order32(__m256i v) {
  return _mm256_permutevar8x32_epi32(v, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
}
#endif

// The madd weights of Y, U and V (k 0, 1, 2) for the words of P and of Q, and
// twice the luma offset in words.
template <typename V>
struct Weights {
  typename V::T p[3], q[3], y_offset;
};

template <typename V>
Weights<V> weights(const Coeffs &k, Slots s, bool swap_uv) {
  const int c[3][3] = {{k.yr, k.yg, k.yb}, {k.ur, k.ug, k.ub}, {k.vr, k.vg, k.vb}};
  auto pair = [&](int plane, int lo, int hi) {
    const int wl = lo < 0 ? 0 : c[plane][lo], wh = hi < 0 ? 0 : c[plane][hi];
    return V::set32(static_cast<int>(static_cast<uint32_t>(wh) << 16 | static_cast<uint16_t>(wl)));
  };
  Weights<V> w;
  for (int plane = 0; plane < 3; plane++) {
    const int from = swap_uv && plane > 0 ? 3 - plane : plane;
    w.p[plane] = pair(from, s.p_lo, s.p_hi);
    w.q[plane] = pair(from, s.q_lo, s.q_hi);
  }
  w.y_offset = V::set16(2 * (k.y_bias >> kShift));
  return w;
}

// The byte gathers of P and Q from four 3-byte pixels at the start of a 16-byte
// part (offset 0) or at its byte 4 (offset 4, for the last group of a step, which
// must read no byte after the step's pixels).
struct Gather3 {
  int8_t p[2][16], q[2][16];  // [offset 0 or 4][byte]
};
constexpr Gather3 gather3() {
  Gather3 g{};
  for (int o = 0; o < 2; o++)
    for (int j = 0; j < 4; j++) {
      const int b = 4 * o + 3 * j;
      const int8_t p[4] = {static_cast<int8_t>(b), -1, static_cast<int8_t>(b + 2), -1};
      const int8_t q[4] = {static_cast<int8_t>(b + 1), -1, -1, -1};
      for (int i = 0; i < 4; i++) g.p[o][4 * j + i] = p[i], g.q[o][4 * j + i] = q[i];
    }
  return g;
}
alignas(16) constexpr Gather3 kGather3 = gather3();

TAVO_INLINE __m128i idx128(const int8_t *p) {
  return _mm_load_si128(reinterpret_cast<const __m128i *>(p));
}

// The fields of RGB565 words held twice per lane (d) widened to 8 bits as the
// reference does, as P (R, B) and Q (G, 0): each field masked at its place and
// scaled by a high multiply, with B first moved to the top bits:
//   (r << 11) * 264 >> 16 = (r << 3) | (r >> 2), and the same for b;
//   (g << 5) * 8320 >> 16 = (g << 2) | (g >> 4).
template <typename V>
TAVO_INLINE void fields565(typename V::T d, typename V::T &p, typename V::T &q) {
  const typename V::T rb = V::mullo16(V::and_(d, V::set32(0x001FF800)), V::set32(0x08000001));
  p = mulhi_u16(rb, V::set16(264));
  q = mulhi_u16(V::and_(d, V::set32(0x07E0)), V::set16(8320));
}

// P and Q of the V::kBytes / 4 pixels at pixel x of a row. kLast: the group ends
// the data a step may read, so a 3-byte source reads no byte after it.
template <Kind K, bool kLast>
TAVO_INLINE void read(V128, const uint8_t *row, int x, __m128i &p, __m128i &q) {
  if constexpr (K == Kind::k4) {
    const __m128i v = V128::load(row + 4 * x);
    p = _mm_and_si128(v, _mm_set1_epi32(0x00FF00FF));
    q = _mm_srli_epi16(v, 8);
  } else if constexpr (K == Kind::k3) {
    constexpr int o = kLast ? 1 : 0;
    const __m128i v = V128::load(row + 3 * x - 4 * o);
    p = _mm_shuffle_epi8(v, idx128(kGather3.p[o]));
    q = _mm_shuffle_epi8(v, idx128(kGather3.q[o]));
  } else {
    const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(row + 2 * x));
    fields565<V128>(_mm_unpacklo_epi16(v, v), p, q);
  }
}

#if TAVO_X86_LEVEL >= 3
// Each RGB565 word twice, in the two words of its pixel's 32-bit lane: pixels 0-3 of
// a 16-byte part for the low half of a 256-bit vector, 4-7 for the high half.
alignas(16) constexpr int8_t kDup565[2][16] = {
    {0, 1, 0, 1, 2, 3, 2, 3, 4, 5, 4, 5, 6, 7, 6, 7},
    {8, 9, 8, 9, 10, 11, 10, 11, 12, 13, 12, 13, 14, 15, 14, 15}};

template <Kind K, bool kLast>
TAVO_INLINE void read(V256, const uint8_t *row, int x, __m256i &p, __m256i &q) {
  if constexpr (K == Kind::k4) {
    const __m256i v = V256::load(row + 4 * x);
    p = _mm256_and_si256(v, _mm256_set1_epi32(0x00FF00FF));
    q = _mm256_srli_epi16(v, 8);
  } else if constexpr (K == Kind::k3) {
    // Pixels 0-3 (bytes 0-11) to the low half and 4-7 (bytes 12-23) to the high
    // one; the last group loads 8 bytes early.
    const __m256i v = kLast
                          ? _mm256_permutevar8x32_epi32(V256::load(row + 3 * x - 8),
                                                        _mm256_setr_epi32(2, 3, 4, 5, 5, 6, 7, 7))
                          : _mm256_permutevar8x32_epi32(V256::load(row + 3 * x),
                                                        _mm256_setr_epi32(0, 1, 2, 3, 3, 4, 5, 6));
    p = _mm256_shuffle_epi8(v, _mm256_broadcastsi128_si256(idx128(kGather3.p[0])));
    q = _mm256_shuffle_epi8(v, _mm256_broadcastsi128_si256(idx128(kGather3.q[0])));
  } else {
    const __m256i v = _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + 2 * x)));
    const __m256i dup = _mm256_setr_m128i(idx128(kDup565[0]), idx128(kDup565[1]));
    fields565<V256>(_mm256_shuffle_epi8(v, dup), p, q);
  }
}
#endif

// T >> 14 of one output sample per 32-bit lane.
template <typename V>
TAVO_INLINE typename V::T dot(typename V::T p, typename V::T q, typename V::T wp,
                              typename V::T wq) {
  return V::template sra32<kShift - 1>(V::add32(V::madd16(p, wp), V::madd16(q, wq)));
}

// (T + 2^14) >> 15 of two vectors of dot(), as words.
template <typename V>
TAVO_INLINE typename V::T round16(typename V::T a, typename V::T b) {
  return V::mulhrs16(packs32(a, b), V::set16(1 << 14));
}
// The same plus the luma offset, for luma's dot(), which is never negative.
template <typename V>
TAVO_INLINE typename V::T luma16(typename V::T a, typename V::T b, const Weights<V> &w) {
  return avg_u16(packs32(a, b), w.y_offset);
}

// Luma bytes of four vectors of dot() in order.
template <typename V>
TAVO_INLINE typename V::T luma(typename V::T a, typename V::T b, typename V::T c, typename V::T d,
                               const Weights<V> &w) {
  return in_order32(V::packus16(luma16<V>(a, b, w), luma16<V>(c, d, w)));
}

// Chroma bytes of two pairs of vectors of dot(), each pair's clamped to 0..255.
template <typename V>
TAVO_INLINE typename V::T chroma(typename V::T a, typename V::T b, typename V::T c,
                                 typename V::T d) {
  return V::xor_(V::packs16(round16<V>(a, b), round16<V>(c, d)), V::set8(0x80));
}

// I444: V::kBytes pixels of one row.
template <Kind K, typename V>
TAVO_INLINE void step444(V v, const uint8_t *s, uint8_t *dy, uint8_t *du, uint8_t *dv,
                         const Weights<V> &w) {
  constexpr int kG = V::kBytes / 4;
  typename V::T y[4], u[4], c[4];
  auto group = [&](auto last, int g) {
    typename V::T p, q;
    read<K, decltype(last)::value>(v, s, kG * g, p, q);
    y[g] = dot<V>(p, q, w.p[0], w.q[0]);
    u[g] = dot<V>(p, q, w.p[1], w.q[1]);
    c[g] = dot<V>(p, q, w.p[2], w.q[2]);
  };
  for (int g = 0; g < 3; g++) group(std::false_type{}, g);
  group(std::true_type{}, 3);
  V::store(dy, luma(y[0], y[1], y[2], y[3], w));
  V::store(du, in_order32(chroma<V>(u[0], u[1], u[2], u[3])));
  V::store(dv, in_order32(chroma<V>(c[0], c[1], c[2], c[3])));
}

// The chroma of a step, U bytes then V bytes as chroma() leaves them, to I420
// planes or an interleaved plane.
template <bool kInterleaved>
TAVO_INLINE void store_chroma(V128, __m128i uv, uint8_t *c0, uint8_t *c1) {
  if constexpr (kInterleaved) {
    V128::store(c0, _mm_unpacklo_epi8(uv, _mm_srli_si128(uv, 8)));
  } else {
    _mm_storel_epi64(reinterpret_cast<__m128i *>(c0), uv);
    _mm_storel_epi64(reinterpret_cast<__m128i *>(c1), _mm_srli_si128(uv, 8));
  }
}
#if TAVO_X86_LEVEL >= 3
// Each half holds U then V of samples 0-1, 4-5, 8-9, 12-13 (low) and 2-3, 6-7,
// 10-11, 14-15 (high): interleaving the halves' 16-bit units puts them in order.
template <bool kInterleaved>
TAVO_INLINE void store_chroma(V256, __m256i uv, uint8_t *c0, uint8_t *c1) {
  const __m128i lo = _mm256_castsi256_si128(uv), hi = _mm256_extracti128_si256(uv, 1);
  const __m128i u = _mm_unpacklo_epi16(lo, hi), v = _mm_unpackhi_epi16(lo, hi);
  if constexpr (kInterleaved) {
    V128::store(c0, _mm_unpacklo_epi8(u, v));
    V128::store(c0 + 16, _mm_unpackhi_epi8(u, v));
  } else {
    V128::store(c0, u);
    V128::store(c1, v);
  }
}
#endif

// 4:2:0: V::kBytes pixels (an even column first) of two rows, and their chroma, in
// two halves of two groups each, so that few vectors stay live.
template <Kind K, bool kInterleaved, typename V>
TAVO_INLINE void step420(V v, const uint8_t *s0, const uint8_t *s1, uint8_t *y0, uint8_t *y1,
                         uint8_t *c0, uint8_t *c1, const Weights<V> &w) {
  using T = typename V::T;
  constexpr int kG = V::kBytes / 4;
  T ya[2], yb[2], u[2], c[2];
  auto half = [&](auto last, int h) {
    constexpr bool kLast = decltype(last)::value;
    T p0, q0, p1, q1, p2, q2, p3, q3;
    read<K, false>(v, s0, kG * 2 * h, p0, q0);
    read<K, false>(v, s1, kG * 2 * h, p1, q1);
    read<K, kLast>(v, s0, kG * (2 * h + 1), p2, q2);
    read<K, kLast>(v, s1, kG * (2 * h + 1), p3, q3);
    ya[h] = luma16<V>(dot<V>(p0, q0, w.p[0], w.q[0]), dot<V>(p2, q2, w.p[0], w.q[0]), w);
    yb[h] = luma16<V>(dot<V>(p1, q1, w.p[0], w.q[0]), dot<V>(p3, q3, w.p[0], w.q[0]), w);
    const T quarter = V::set16(1 << 13);
    const T sa = V::add16(p0, p1), sb = V::add16(p2, p3), ta = V::add16(q0, q1),
            tb = V::add16(q2, q3);
    const T mp = V::mulhrs16(hadd32(sa, sb), quarter);
    const T mq = V::mulhrs16(hadd32(ta, tb), quarter);
    u[h] = dot<V>(mp, mq, w.p[1], w.q[1]);
    c[h] = dot<V>(mp, mq, w.p[2], w.q[2]);
  };
  half(std::false_type{}, 0);
  half(std::true_type{}, 1);
  V::store(y0, in_order32(V::packus16(ya[0], ya[1])));
  V::store(y1, in_order32(V::packus16(yb[0], yb[1])));
  store_chroma<kInterleaved>(v, chroma<V>(u[0], u[1], c[0], c[1]), c0, c1);
}

const uint8_t *row_of(const void *plane, int pitch, int y) {
  return static_cast<const uint8_t *>(plane) + ptrdiff_t{pitch} * y;
}
uint8_t *row_of(void *plane, int pitch, int y) {
  return static_cast<uint8_t *>(plane) + ptrdiff_t{pitch} * y;
}

// One I444 row of n >= V::kBytes pixels in steps of V::kBytes, the last one
// overlapping the one before.
template <Kind K, typename V>
TAVO_INLINE void row444(V v, const uint8_t *s, uint8_t *dy, uint8_t *du, uint8_t *dv, int n,
                        const Weights<V> &w) {
  constexpr int kN = V::kBytes, kB = kBpp<K>;
  for (int x = 0;; x += kN) {
    if (x + kN > n) x = n - kN;
    step444<K>(v, s + kB * x, dy + x, du + x, dv + x, w);
    if (x + kN >= n) return;
  }
}

template <Kind K>
TAVO_NOINLINE void to_i444(const void *const src[3], const int s_src[3], void *const dst[3],
                           const int s_dst[3], int w, int h, const Coeffs &k, Slots sl) {
  constexpr int kB = kBpp<K>;
  const Weights<V128> w128 = weights<V128>(k, sl, false);
#if TAVO_X86_LEVEL >= 3
  const Weights<V256> w256 = weights<V256>(k, sl, false);
#endif
  for (int y = 0; y < h; y++) {
    const uint8_t *s = row_of(src[0], s_src[0], y);
    uint8_t *dy = row_of(dst[0], s_dst[0], y), *du = row_of(dst[1], s_dst[1], y),
            *dv = row_of(dst[2], s_dst[2], y);
#if TAVO_X86_LEVEL >= 3
    if (w >= 32) {
      row444<K>(V256{}, s, dy, du, dv, w, w256);
      continue;
    }
#endif
    if (w >= 16) {
      row444<K>(V128{}, s, dy, du, dv, w, w128);
      continue;
    }
    // A short row through a buffer of one step.
    uint8_t t[16 * kB] = {}, ty[16], tu[16], tv[16];
    memcpy(t, s, static_cast<size_t>(kB) * w);
    step444<K>(V128{}, t, ty, tu, tv, w128);
    memcpy(dy, ty, w), memcpy(du, tu, w), memcpy(dv, tv, w);
  }
}

// Two 4:2:0 rows of n >= V::kBytes pixels (n even) in steps of V::kBytes, the last
// one overlapping the one before. kC: chroma bytes per pair of columns.
template <Kind K, bool kInterleaved, typename V>
TAVO_INLINE void row420(V v, const uint8_t *s0, const uint8_t *s1, uint8_t *y0, uint8_t *y1,
                        uint8_t *c0, uint8_t *c1, int n, const Weights<V> &w) {
  constexpr int kN = V::kBytes, kB = kBpp<K>, kC = kInterleaved ? 2 : 1;
  for (int x = 0;; x += kN) {
    if (x + kN > n) x = n - kN;
    step420<K, kInterleaved>(v, s0 + kB * x, s1 + kB * x, y0 + x, y1 + x, c0 + kC * (x / 2),
                             kInterleaved ? nullptr : c1 + x / 2, w);
    if (x + kN >= n) return;
  }
}

// Columns x0 .. x0 + n - 1 (x0 even, n <= 16) of two 4:2:0 rows through buffers of
// one step, where the partner of an odd last column is a copy of its pixel.
template <Kind K, bool kInterleaved>
TAVO_NOINLINE void buffered420(const uint8_t *s0, const uint8_t *s1, uint8_t *y0, uint8_t *y1,
                               uint8_t *c0, uint8_t *c1, int x0, int n, const Weights<V128> &w) {
  constexpr int kB = kBpp<K>, kC = kInterleaved ? 2 : 1;
  uint8_t t0[16 * kB] = {}, t1[16 * kB] = {}, ty0[16], ty1[16], tc0[16], tc1[16];
  memcpy(t0, s0 + kB * x0, static_cast<size_t>(kB) * n);
  memcpy(t1, s1 + kB * x0, static_cast<size_t>(kB) * n);
  if (n & 1) {
    memcpy(t0 + kB * n, t0 + kB * (n - 1), kB);
    memcpy(t1 + kB * n, t1 + kB * (n - 1), kB);
  }
  step420<K, kInterleaved>(V128{}, t0, t1, ty0, ty1, tc0, tc1, w);
  const int nc = (n + 1) / 2;
  memcpy(y0 + x0, ty0, n);
  memcpy(y1 + x0, ty1, n);
  memcpy(c0 + kC * (x0 / 2), tc0, static_cast<size_t>(kC) * nc);
  if (!kInterleaved) memcpy(c1 + x0 / 2, tc1, nc);
}

// The rows of 4:2:0 come in pairs (the last row of an odd height pairs with
// itself); columns 0 .. w - 1 rounded down to even take vector steps, and a last
// odd column or a row shorter than a step goes through buffers.
template <Kind K, bool kInterleaved>
TAVO_NOINLINE void to_420(const void *const src[3], const int s_src[3], void *const dst[3],
                          const int s_dst[3], int w, int h, const Coeffs &k, Slots sl,
                          bool swap_uv) {
  const Weights<V128> w128 = weights<V128>(k, sl, swap_uv);
#if TAVO_X86_LEVEL >= 3
  const Weights<V256> w256 = weights<V256>(k, sl, swap_uv);
#endif
  const int even = w & ~1;
  for (int j = 0; j < (h + 1) / 2; j++) {
    const int r0 = 2 * j, r1 = r0 + 1 < h ? r0 + 1 : r0;
    const uint8_t *s0 = row_of(src[0], s_src[0], r0), *s1 = row_of(src[0], s_src[0], r1);
    uint8_t *y0 = row_of(dst[0], s_dst[0], r0), *y1 = row_of(dst[0], s_dst[0], r1);
    uint8_t *c0 = row_of(dst[1], s_dst[1], j);
    uint8_t *c1 = kInterleaved ? nullptr : row_of(dst[2], s_dst[2], j);
#if TAVO_X86_LEVEL >= 3
    if (even >= 32)
      row420<K, kInterleaved>(V256{}, s0, s1, y0, y1, c0, c1, even, w256);
    else
#endif
        if (even >= 16)
      row420<K, kInterleaved>(V128{}, s0, s1, y0, y1, c0, c1, even, w128);
    else {
      buffered420<K, kInterleaved>(s0, s1, y0, y1, c0, c1, 0, w, w128);
      continue;
    }
    if (w & 1) buffered420<K, kInterleaved>(s0, s1, y0, y1, c0, c1, w - 1, 1, w128);
  }
}

template <int kSrc, int kDst>
void to_yuv(const void *const src[3], const int s_src[3], void *const dst[3], const int s_dst[3],
            int w, int h, const tavo_vcolor *color) {
  if (w <= 0 || h <= 0 || !color || !valid(*color)) return;
  const Coeffs &k = kCoeffs[color->matrix][color->range == TAVO_RANGE_FULL];
  constexpr Kind kK = kind_of(kSrc);
  if constexpr (kDst == TAVO_VL_I444)
    to_i444<kK>(src, s_src, dst, s_dst, w, h, k, slots_of(kSrc));
  else
    to_420<kK, kDst != TAVO_VL_I420>(src, s_src, dst, s_dst, w, h, k, slots_of(kSrc),
                                     kDst == TAVO_VL_NV21);
}

}  // namespace

#define TAVO_TO_YUV_DEFINE(name, from, to)                                     \
  TAVO_TO_YUV_KERNEL(name) {                                                   \
    to_yuv<TAVO_VL_##from, TAVO_VL_##to>(src, s_src, dst, s_dst, w, h, color); \
  }
TAVO_VIDEO_TO_YUV_PAIRS(TAVO_TO_YUV_DEFINE)
#undef TAVO_TO_YUV_DEFINE

}  // namespace tavo::video::x86
