// What the x86 conversion kernels share: the vector operations they use, in two
// widths (V128, compiled at every level from 2 on, and V256 at level 3), and the row
// driver. A kernel writes its step once as a template on the width; the driver runs
// the widest step that fits and ends each row with a step that overlaps the one
// before it (the pixels in the overlap are written twice with the same values).
// Rows narrower than one 128-bit step are copied into a small buffer, converted
// there and copied out, so no kernel reads or writes a byte beyond its row.
#ifndef TAVO_SRC_CSC_ROWS_X86_H
#define TAVO_SRC_CSC_ROWS_X86_H

#include <immintrin.h>
#include <string.h>

#include "csc/kernels.h"
#include "csc/pixel.h"

namespace tavo::csc::x86 {

// The operations on 16 (V128) or 32 (V256) bytes. The 256-bit unpacks and packs
// work within each 128-bit half, as the instructions do: a kernel that widens with
// unpacklo/unpackhi and narrows with packus gets its bytes back in order; a store of
// interleaved pixels puts the halves in order with ordered().
struct V128 {
  using T = __m128i;
  static constexpr int kBytes = 16;
  static TAVO_INLINE T load(const uint8_t *p) {
    return _mm_loadu_si128(reinterpret_cast<const T *>(p));
  }
  static TAVO_INLINE void store(uint8_t *p, T v) { _mm_storeu_si128(reinterpret_cast<T *>(p), v); }
  static TAVO_INLINE T zero() { return _mm_setzero_si128(); }
  static TAVO_INLINE T set8(int b) { return _mm_set1_epi8(static_cast<char>(b)); }
  static TAVO_INLINE T set16(int w) { return _mm_set1_epi16(static_cast<short>(w)); }
  static TAVO_INLINE T or_(T a, T b) { return _mm_or_si128(a, b); }
  static TAVO_INLINE T and_(T a, T b) { return _mm_and_si128(a, b); }
  static TAVO_INLINE T xor_(T a, T b) { return _mm_xor_si128(a, b); }
  static TAVO_INLINE T add16(T a, T b) { return _mm_add_epi16(a, b); }
  static TAVO_INLINE T sub16(T a, T b) { return _mm_sub_epi16(a, b); }
  static TAVO_INLINE T adds16(T a, T b) { return _mm_adds_epi16(a, b); }
  static TAVO_INLINE T mullo16(T a, T b) { return _mm_mullo_epi16(a, b); }
  static TAVO_INLINE T mulhrs16(T a, T b) { return _mm_mulhrs_epi16(a, b); }
  static TAVO_INLINE T maddubs(T u8, T s8) { return _mm_maddubs_epi16(u8, s8); }
  template <int N>
  static TAVO_INLINE T srl16(T a) {
    return _mm_srli_epi16(a, N);
  }
  template <int N>
  static TAVO_INLINE T sra16(T a) {
    return _mm_srai_epi16(a, N);
  }
  template <int N>
  static TAVO_INLINE T sll16(T a) {
    return _mm_slli_epi16(a, N);
  }
  static TAVO_INLINE T lo8(T a, T b) { return _mm_unpacklo_epi8(a, b); }
  static TAVO_INLINE T hi8(T a, T b) { return _mm_unpackhi_epi8(a, b); }
  static TAVO_INLINE T lo16(T a, T b) { return _mm_unpacklo_epi16(a, b); }
  static TAVO_INLINE T hi16(T a, T b) { return _mm_unpackhi_epi16(a, b); }
  static TAVO_INLINE T packus16(T a, T b) { return _mm_packus_epi16(a, b); }
  static TAVO_INLINE T packs16(T a, T b) { return _mm_packs_epi16(a, b); }
  static TAVO_INLINE T shuffle8(T a, T idx) { return _mm_shuffle_epi8(a, idx); }
  // 32-bit lanes, for the 16-bit samples of the high bit-depth kernels.
  static TAVO_INLINE T set32(int d) { return _mm_set1_epi32(d); }
  static TAVO_INLINE T add32(T a, T b) { return _mm_add_epi32(a, b); }
  static TAVO_INLINE T sub32(T a, T b) { return _mm_sub_epi32(a, b); }
  template <int N>
  static TAVO_INLINE T sra32(T a) {
    return _mm_srai_epi32(a, N);
  }
  static TAVO_INLINE T madd16(T a, T b) { return _mm_madd_epi16(a, b); }
  static TAVO_INLINE T packus32(T a, T b) { return _mm_packus_epi32(a, b); }
  static TAVO_INLINE T minu16(T a, T b) { return _mm_min_epu16(a, b); }
  // packus16(a, b) of two vectors loaded one after the other, in memory order: a
  // 128-bit vector is one half.
  static TAVO_INLINE T in_order(T a) { return a; }
  // Two results of in-half interleaves, in memory order: a 128-bit vector is one half.
  static TAVO_INLINE void ordered(T &a, T &b) { (void)a, (void)b; }
};

#if TAVO_X86_LEVEL >= 3
struct V256 {
  using T = __m256i;
  static constexpr int kBytes = 32;
  static TAVO_INLINE T load(const uint8_t *p) {
    return _mm256_loadu_si256(reinterpret_cast<const T *>(p));
  }
  static TAVO_INLINE void store(uint8_t *p, T v) {
    _mm256_storeu_si256(reinterpret_cast<T *>(p), v);
  }
  static TAVO_INLINE T zero() { return _mm256_setzero_si256(); }
  static TAVO_INLINE T set8(int b) { return _mm256_set1_epi8(static_cast<char>(b)); }
  static TAVO_INLINE T set16(int w) { return _mm256_set1_epi16(static_cast<short>(w)); }
  static TAVO_INLINE T or_(T a, T b) { return _mm256_or_si256(a, b); }
  static TAVO_INLINE T and_(T a, T b) { return _mm256_and_si256(a, b); }
  static TAVO_INLINE T xor_(T a, T b) { return _mm256_xor_si256(a, b); }
  static TAVO_INLINE T add16(T a, T b) { return _mm256_add_epi16(a, b); }
  static TAVO_INLINE T sub16(T a, T b) { return _mm256_sub_epi16(a, b); }
  static TAVO_INLINE T adds16(T a, T b) { return _mm256_adds_epi16(a, b); }
  static TAVO_INLINE T mullo16(T a, T b) { return _mm256_mullo_epi16(a, b); }
  static TAVO_INLINE T mulhrs16(T a, T b) { return _mm256_mulhrs_epi16(a, b); }
  static TAVO_INLINE T maddubs(T u8, T s8) { return _mm256_maddubs_epi16(u8, s8); }
  template <int N>
  static TAVO_INLINE T srl16(T a) {
    return _mm256_srli_epi16(a, N);
  }
  template <int N>
  static TAVO_INLINE T sra16(T a) {
    return _mm256_srai_epi16(a, N);
  }
  template <int N>
  static TAVO_INLINE T sll16(T a) {
    return _mm256_slli_epi16(a, N);
  }
  static TAVO_INLINE T lo8(T a, T b) { return _mm256_unpacklo_epi8(a, b); }
  static TAVO_INLINE T hi8(T a, T b) { return _mm256_unpackhi_epi8(a, b); }
  static TAVO_INLINE T lo16(T a, T b) { return _mm256_unpacklo_epi16(a, b); }
  static TAVO_INLINE T hi16(T a, T b) { return _mm256_unpackhi_epi16(a, b); }
  static TAVO_INLINE T packus16(T a, T b) { return _mm256_packus_epi16(a, b); }
  static TAVO_INLINE T packs16(T a, T b) { return _mm256_packs_epi16(a, b); }
  static TAVO_INLINE T shuffle8(T a, T idx) { return _mm256_shuffle_epi8(a, idx); }
  static TAVO_INLINE T set32(int d) { return _mm256_set1_epi32(d); }
  static TAVO_INLINE T add32(T a, T b) { return _mm256_add_epi32(a, b); }
  static TAVO_INLINE T sub32(T a, T b) { return _mm256_sub_epi32(a, b); }
  template <int N>
  static TAVO_INLINE T sra32(T a) {
    return _mm256_srai_epi32(a, N);
  }
  static TAVO_INLINE T madd16(T a, T b) { return _mm256_madd_epi16(a, b); }
  static TAVO_INLINE T packus32(T a, T b) { return _mm256_packus_epi32(a, b); }
  static TAVO_INLINE T minu16(T a, T b) { return _mm256_min_epu16(a, b); }
  // packus16(a, b) holds quarters a0, b0, a1, b1: make them a0, a1, b0, b1.
  static TAVO_INLINE T in_order(T a) { return _mm256_permute4x64_epi64(a, 0xD8); }
  // a holds halves (0, 2) of a 64-byte run and b halves (1, 3): make them (0, 1), (2, 3).
  static TAVO_INLINE void ordered(T &a, T &b) {
    const T first = _mm256_permute2x128_si256(a, b, 0x20);
    b = _mm256_permute2x128_si256(a, b, 0x31);
    a = first;
  }
};
#endif

// The planes of one step: up to four 8-bit source planes, 'in' bytes per pixel in
// each (1 for planes, 3 or 4 for packed byte slots), and up to four destination
// planes of 'out' bytes per pixel each.
struct Shape {
  int planes_in, bytes_in;
  int planes_out, bytes_out[4];
};

// Runs step(V{}, in, out) over w pixels of one row, V::kBytes pixels at a time, where
// 'in' and 'out' are arrays of plane pointers at the step's first pixel. A width of
// 0 or less touches nothing: the short-row copies would take it as a huge count.
template <typename Step>
TAVO_INLINE void row(const Shape &kShape, const uint8_t *const (&in)[4], uint8_t *const (&out)[4],
                     int w, Step &&step) {
  if (w <= 0) return;
  // One variable per pointer, not an array: each stays in a register (a loop over
  // the planes becomes vector arithmetic on the pointers). Unused planes stay null.
  const int pi = kShape.planes_in, po = kShape.planes_out, bi = kShape.bytes_in;
  const int b0 = kShape.bytes_out[0], b1 = kShape.bytes_out[1], b2 = kShape.bytes_out[2],
            b3 = kShape.bytes_out[3];
  const uint8_t *const i0 = in[0], *const i1 = pi > 1 ? in[1] : nullptr,
                       *const i2 = pi > 2 ? in[2] : nullptr, *const i3 = pi > 3 ? in[3] : nullptr;
  uint8_t *const o0 = out[0], *const o1 = po > 1 ? out[1] : nullptr,
                 *const o2 = po > 2 ? out[2] : nullptr, *const o3 = po > 3 ? out[3] : nullptr;
  auto run = [&](auto v) {
    constexpr int kN = decltype(v)::kBytes;
    auto at = [&](ptrdiff_t x) {
      const uint8_t *const i[4] = {i0 + bi * x, pi > 1 ? i1 + bi * x : nullptr,
                                   pi > 2 ? i2 + bi * x : nullptr, pi > 3 ? i3 + bi * x : nullptr};
      uint8_t *const o[4] = {o0 + b0 * x, po > 1 ? o1 + b1 * x : nullptr,
                             po > 2 ? o2 + b2 * x : nullptr, po > 3 ? o3 + b3 * x : nullptr};
      step(v, i, o);
    };
    int x = 0;
    for (; x + kN <= w; x += kN) at(x);
    if (x < w) at(w - kN);
  };
#if TAVO_X86_LEVEL >= 3
  if (w >= 32) return run(V256{});
#endif
  if (w >= 16) return run(V128{});
  uint8_t tin[4][64] = {}, tout[4][64];
  const uint8_t *i[4];
  uint8_t *o[4];
  for (int k = 0; k < 4; k++) {
    i[k] = tin[k];
    o[k] = tout[k];
    if (k < kShape.planes_in) memcpy(tin[k], in[k], static_cast<size_t>(kShape.bytes_in) * w);
  }
  step(V128{}, i, o);
  for (int k = 0; k < kShape.planes_out; k++)
    memcpy(out[k], tout[k], static_cast<size_t>(kShape.bytes_out[k]) * w);
}

// The byte gathers of a 3-byte store: byte j of 16-byte part p of the output is
// byte 16 p + j of 16 pixels, component (n % 3) of pixel n / 3; the gather from the
// vector of component k takes pixel n / 3 where n % 3 == k and zero elsewhere (-1).
struct Gather24 {
  int8_t idx[3][3][16];  // [part][component][byte]
};
constexpr Gather24 gather24() {
  Gather24 g{};
  for (int part = 0; part < 3; part++)
    for (int j = 0; j < 16; j++) {
      const int n = 16 * part + j;
      for (int k = 0; k < 3; k++) g.idx[part][k][j] = n % 3 == k ? static_cast<int8_t>(n / 3) : -1;
    }
  return g;
}
alignas(16) inline constexpr Gather24 kGather24 = gather24();

// 16 pixels of 3 bytes from the R, G, B vectors in the byte order of CS (400 or 401).
template <int CS>
TAVO_INLINE void store_whole24(uint8_t *d, __m128i r, __m128i g, __m128i b) {
  constexpr PixelOrder o = pixel_order(CS);
  const __m128i c[3] = {r, g, b};
  for (int part = 0; part < 3; part++) {
    __m128i out = _mm_setzero_si128();
    for (int k = 0; k < 3; k++) {
      const __m128i idx = _mm_load_si128(reinterpret_cast<const __m128i *>(kGather24.idx[part][k]));
      out = _mm_or_si128(out, _mm_shuffle_epi8(c[o.component[k]], idx));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i *>(d + 16 * part), out);
  }
}

// V::kBytes whole pixels in the byte order of CS from the R, G, B, A vectors.
template <int CS, typename V>
TAVO_INLINE void store_whole(V, uint8_t *d, typename V::T r, typename V::T g, typename V::T b,
                             typename V::T a) {
  constexpr PixelOrder o = pixel_order(CS);
  const typename V::T c[4] = {r, g, b, a};
  if constexpr (o.bytes == 3) {
    if constexpr (V::kBytes == 16) {
      store_whole24<CS>(d, r, g, b);
    } else {
#if TAVO_X86_LEVEL >= 3
      store_whole24<CS>(d, _mm256_castsi256_si128(r), _mm256_castsi256_si128(g),
                        _mm256_castsi256_si128(b));
      store_whole24<CS>(d + 48, _mm256_extracti128_si256(r, 1), _mm256_extracti128_si256(g, 1),
                        _mm256_extracti128_si256(b, 1));
#endif
    }
  } else {
    const typename V::T c0 = c[o.component[0]], c1 = c[o.component[1]], c2 = c[o.component[2]],
                        c3 = c[o.component[3]];
    const typename V::T lo01 = V::lo8(c0, c1), hi01 = V::hi8(c0, c1), lo23 = V::lo8(c2, c3),
                        hi23 = V::hi8(c2, c3);
    typename V::T p0 = V::lo16(lo01, lo23), p1 = V::hi16(lo01, lo23), p2 = V::lo16(hi01, hi23),
                  p3 = V::hi16(hi01, hi23);
    // 128-bit: p0..p3 are pixels 0-3, 4-7, 8-11, 12-15. 256-bit: each holds those of
    // the low half and, above them, the same pixels 16 on.
    V::ordered(p0, p1);
    V::ordered(p2, p3);
    constexpr int kQuarter = V::kBytes;  // bytes of V::kBytes / 4 pixels
    if constexpr (V::kBytes == 16) {
      V::store(d, p0), V::store(d + 16, p1), V::store(d + 32, p2), V::store(d + 48, p3);
    } else {
      // After ordered(): p0 = pixels 0-7, p1 = 16-23, p2 = 8-15, p3 = 24-31.
      V::store(d, p0), V::store(d + kQuarter, p2), V::store(d + 2 * kQuarter, p1),
          V::store(d + 3 * kQuarter, p3);
    }
  }
}

// rgb565 of V::kBytes pixels from the R, G, B vectors, stored at d.
template <typename V>
TAVO_INLINE void store565(V, uint8_t *d, typename V::T r, typename V::T g, typename V::T b) {
  // R in the top byte and B in the low byte of each lane, then the fields masked and
  // moved into place.
  const typename V::T z = V::zero(), mr = V::set16(0xF800), mg = V::set16(0x07E0),
                      mb = V::set16(0x001F);
  auto pack = [&](typename V::T rb, typename V::T g16) {
    return V::or_(V::or_(V::and_(rb, mr), V::and_(V::template srl16<3>(rb), mb)),
                  V::and_(V::template sll16<3>(g16), mg));
  };
  typename V::T lo = pack(V::lo8(b, r), V::lo8(g, z)), hi = pack(V::hi8(b, r), V::hi8(g, z));
  V::ordered(lo, hi);
  V::store(d, lo);
  V::store(d + V::kBytes, hi);
}

// rgba5658 of V::kBytes pixels, 3 bytes each (the rgb565 field low byte first, then
// A), from the R, G, B, A vectors. The field's bytes are formed in byte lanes: the
// 16-bit shifts carry bits across bytes, and each mask drops exactly those.
template <typename V>
TAVO_INLINE void store5658(V v, uint8_t *d, typename V::T r, typename V::T g, typename V::T b,
                           typename V::T a) {
  const typename V::T hi =
      V::or_(V::and_(r, V::set8(0xF8)), V::and_(V::template srl16<5>(g), V::set8(0x07)));
  const typename V::T lo = V::or_(V::and_(V::template sll16<3>(g), V::set8(0xE0)),
                                  V::and_(V::template srl16<3>(b), V::set8(0x1F)));
  store_whole<400>(v, d, lo, hi, a, a);
}

// True when the rgba5658 alpha slot (dst[1]) is byte 2 of the pixel at dst[0], with
// one pitch: the layout of a packed buffer.
TAVO_INLINE bool packed_5658(void *const dst[4], const int s_dst[4]) {
  return static_cast<const uint8_t *>(dst[1]) == static_cast<const uint8_t *>(dst[0]) + 2 &&
         s_dst[1] == s_dst[0];
}

// True when byte slots 0..3 of dst are the bytes of one 4-byte pixel in order, with
// one pitch: the layout of a packed buffer, which whole-pixel stores can write.
TAVO_INLINE bool packed_slots(void *const dst[4], const int s_dst[4]) {
  const uint8_t *d = static_cast<const uint8_t *>(dst[0]);
  for (int k = 1; k < 4; k++)
    if (static_cast<const uint8_t *>(dst[k]) != d + k || s_dst[k] != s_dst[0]) return false;
  return true;
}

}  // namespace tavo::csc::x86

#endif  // TAVO_SRC_CSC_ROWS_X86_H
