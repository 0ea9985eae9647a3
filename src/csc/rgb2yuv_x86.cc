// Planar RGB to YUV 4:4:4 for x86-64, one vector of pixels per step along the rows
// of rows_x86.h, bit-exact with rgb_to_yuv in 16-bit lanes:
//   Y  77 r + 150 g + 29 b + 128 lies in 128..65408, an unsigned lane whatever the
//      products wrap to on the way, and its top byte is Y.
//   U  128 b - (85 g + 43 r) lies in -32640..32640; adding the rounding 128 with
//      signed saturation turns the one sum that leaves the lane, 32768, into 32767,
//      whose shift 127 plus 128 is 255, the clamp the reference applies to 256. The
//      shifted sums lie in -128..127, so a signed pack and an exclusive or with 0x80
//      add the 128. V likewise with 128 r - (107 g + 21 b).
#include "csc/rgb2yuv_x86.h"
#include "csc/rows_x86.h"

namespace tavo::csc::x86 {
namespace {

template <typename V>
struct Yuv16 {
  typename V::T y, u, v;  // 16-bit lanes
};

template <typename V>
TAVO_INLINE Yuv16<V> convert_half(V, typename V::T r, typename V::T g, typename V::T b) {
  using T = typename V::T;
  const T k128 = V::set16(128);
  Yuv16<V> o;
  o.y = V::template srl16<8>(
      V::add16(V::add16(V::mullo16(r, V::set16(77)), V::mullo16(g, V::set16(150))),
               V::add16(V::mullo16(b, V::set16(29)), k128)));
  const T su = V::add16(V::mullo16(g, V::set16(85)), V::mullo16(r, V::set16(43)));
  const T sv = V::add16(V::mullo16(g, V::set16(107)), V::mullo16(b, V::set16(21)));
  o.u = V::template sra16<8>(V::adds16(V::sub16(V::template sll16<7>(b), su), k128));
  o.v = V::template sra16<8>(V::adds16(V::sub16(V::template sll16<7>(r), sv), k128));
  return o;
}

// Y, U, V (and A) of V::kBytes pixels from their R, G, B vectors.
template <typename V>
TAVO_INLINE void store_yuv(V v, uint8_t *const *o, typename V::T r, typename V::T g,
                           typename V::T b) {
  using T = typename V::T;
  const T z = V::zero();
  const Yuv16<V> lo = convert_half(v, V::lo8(r, z), V::lo8(g, z), V::lo8(b, z));
  const Yuv16<V> hi = convert_half(v, V::hi8(r, z), V::hi8(g, z), V::hi8(b, z));
  const T k80 = V::set8(0x80);
  V::store(o[0], V::packus16(lo.y, hi.y));
  V::store(o[1], V::xor_(V::packs16(lo.u, hi.u), k80));
  V::store(o[2], V::xor_(V::packs16(lo.v, hi.v), k80));
}

template <bool kAlpha>
void planar_to_yuv(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
                   const int s_dst[4]) {
  constexpr Shape shape{kAlpha ? 4 : 3, 1, kAlpha ? 4 : 3, {1, 1, 1, 1}};
  for (int y = 0; y < h; y++) {
    const uint8_t *const in[4] = {src_row(src[0], s_src[0], y), src_row(src[1], s_src[1], y),
                                  src_row(src[2], s_src[2], y),
                                  kAlpha ? src_row(src[3], s_src[3], y) : nullptr};
    uint8_t *const out[4] = {dst_row(dst[0], s_dst[0], y), dst_row(dst[1], s_dst[1], y),
                             dst_row(dst[2], s_dst[2], y),
                             kAlpha ? dst_row(dst[3], s_dst[3], y) : nullptr};
    row(shape, in, out, w, [](auto v, const uint8_t *const *i, uint8_t *const *o) {
      using V = decltype(v);
      store_yuv(v, o, V::load(i[0]), V::load(i[1]), V::load(i[2]));
      if constexpr (kAlpha) V::store(o[3], V::load(i[3]));
    });
  }
}

// The byte gathers that split 16 pixels of 3 bytes (48 bytes, three vectors) into
// R, G, B: component k of pixel j is byte 3 j + k, in part (3 j + k) / 16; each
// gather takes the bytes of one part and zero (-1) elsewhere.
struct Split24 {
  int8_t idx[3][3][16];  // [component][part][pixel]
};
constexpr Split24 split24() {
  Split24 t{};
  for (int k = 0; k < 3; k++)
    for (int part = 0; part < 3; part++)
      for (int j = 0; j < 16; j++)
        t.idx[k][part][j] = (3 * j + k) / 16 == part ? static_cast<int8_t>((3 * j + k) % 16) : -1;
  return t;
}
alignas(16) constexpr Split24 kSplit24 = split24();

TAVO_INLINE void split24_128(const uint8_t *p, __m128i *c) {
  const __m128i part[3] = {_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)),
                           _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16)),
                           _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 32))};
  for (int k = 0; k < 3; k++) {
    __m128i v = _mm_setzero_si128();
    for (int q = 0; q < 3; q++)
      v = _mm_or_si128(
          v, _mm_shuffle_epi8(
                 part[q], _mm_load_si128(reinterpret_cast<const __m128i *>(kSplit24.idx[k][q]))));
    c[k] = v;
  }
}

// R, G, B, A of 16 pixels of 4 bytes: each 16-byte part is gathered into its
// pixels' R, G, B, A words and the four parts transposed as 4 x 4 words.
template <typename V>
TAVO_INLINE void split32(V, const uint8_t *p, typename V::T (&c)[4]) {
  using T = typename V::T;
  constexpr int kN = V::kBytes;
  T q[4];
  if constexpr (kN == 16) {
    const T idx = _mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    for (int k = 0; k < 4; k++) q[k] = _mm_shuffle_epi8(V::load(p + kN * k), idx);
    const T t0 = _mm_unpacklo_epi32(q[0], q[1]), t1 = _mm_unpackhi_epi32(q[0], q[1]),
            t2 = _mm_unpacklo_epi32(q[2], q[3]), t3 = _mm_unpackhi_epi32(q[2], q[3]);
    c[0] = _mm_unpacklo_epi64(t0, t2), c[1] = _mm_unpackhi_epi64(t0, t2);
    c[2] = _mm_unpacklo_epi64(t1, t3), c[3] = _mm_unpackhi_epi64(t1, t3);
  } else {
#if TAVO_X86_LEVEL >= 3
    // The same within each 128-bit half: a component's words then hold pixels 0-3,
    // 8-11, 16-19, 24-27 (low half) and 4-7, 12-15, 20-23, 28-31; one permute
    // puts them in order.
    const T idx = _mm256_broadcastsi128_si256(
        _mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15));
    for (int k = 0; k < 4; k++) q[k] = _mm256_shuffle_epi8(V::load(p + kN * k), idx);
    const T t0 = _mm256_unpacklo_epi32(q[0], q[1]), t1 = _mm256_unpackhi_epi32(q[0], q[1]),
            t2 = _mm256_unpacklo_epi32(q[2], q[3]), t3 = _mm256_unpackhi_epi32(q[2], q[3]);
    const T order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    c[0] = _mm256_permutevar8x32_epi32(_mm256_unpacklo_epi64(t0, t2), order);
    c[1] = _mm256_permutevar8x32_epi32(_mm256_unpackhi_epi64(t0, t2), order);
    c[2] = _mm256_permutevar8x32_epi32(_mm256_unpacklo_epi64(t1, t3), order);
    c[3] = _mm256_permutevar8x32_epi32(_mm256_unpackhi_epi64(t1, t3), order);
#endif
  }
}

// True when source slots 0..n-1 are the bytes of one packed pixel with one pitch,
// the layout the vector gathers read; other slot layouts take the reference.
TAVO_INLINE bool packed_source(void *const src[4], const int s_src[4], int n) {
  const uint8_t *p = static_cast<const uint8_t *>(src[0]);
  for (int k = 1; k < n; k++)
    if (static_cast<const uint8_t *>(src[k]) != p + k || s_src[k] != s_src[0]) return false;
  return true;
}

// Packed rgb888 (kBytes 3) or rgba8888 (4, the alpha to plane 3).
template <int kBytes>
void packed_to_yuv(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
                   const int s_dst[4]) {
  constexpr bool kAlpha = kBytes == 4;
  constexpr Shape shape{1, kBytes, kAlpha ? 4 : 3, {1, 1, 1, 1}};
  for (int y = 0; y < h; y++) {
    const uint8_t *const in[4] = {src_row(src[0], s_src[0], y), nullptr, nullptr, nullptr};
    uint8_t *const out[4] = {dst_row(dst[0], s_dst[0], y), dst_row(dst[1], s_dst[1], y),
                             dst_row(dst[2], s_dst[2], y),
                             kAlpha ? dst_row(dst[3], s_dst[3], y) : nullptr};
    row(shape, in, out, w, [](auto v, const uint8_t *const *i, uint8_t *const *o) {
      using V = decltype(v);
      typename V::T c[4];
      if constexpr (kAlpha) {
        split32(v, i[0], c);
        V::store(o[3], c[3]);
      } else if constexpr (V::kBytes == 16) {
        split24_128(i[0], c);
      } else {
#if TAVO_X86_LEVEL >= 3
        __m128i lo[3], hi[3];
        split24_128(i[0], lo);
        split24_128(i[0] + 48, hi);
        for (int k = 0; k < 3; k++) c[k] = _mm256_set_m128i(hi[k], lo[k]);
#endif
      }
      store_yuv(v, o, c[0], c[1], c[2]);
    });
  }
}

// rgb565: the fields shifted up in 16-bit lanes (low bits zero), two vectors of
// samples per step, the results packed back in memory order.
void rgb565_rows(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
                 const int s_dst[4]) {
  constexpr Shape shape{1, 2, 3, {1, 1, 1, 0}};
  for (int y = 0; y < h; y++) {
    const uint8_t *const in[4] = {src_row(src[0], even_pitch(s_src[0]), y), nullptr, nullptr,
                                  nullptr};
    uint8_t *const out[4] = {dst_row(dst[0], s_dst[0], y), dst_row(dst[1], s_dst[1], y),
                             dst_row(dst[2], s_dst[2], y), nullptr};
    row(shape, in, out, w, [](auto v, const uint8_t *const *i, uint8_t *const *o) {
      using V = decltype(v);
      using T = typename V::T;
      auto half = [&](T p) {
        const T r = V::template sll16<3>(V::template srl16<11>(p));
        const T g = V::and_(V::template srl16<3>(p), V::set16(0xFC));
        const T b = V::template sll16<3>(V::and_(p, V::set16(0x1F)));
        return convert_half(v, r, g, b);
      };
      const Yuv16<V> lo = half(V::load(i[0])), hi = half(V::load(i[0] + V::kBytes));
      const T k80 = V::set8(0x80);
      V::store(o[0], V::in_order(V::packus16(lo.y, hi.y)));
      V::store(o[1], V::in_order(V::xor_(V::packs16(lo.u, hi.u), k80)));
      V::store(o[2], V::in_order(V::xor_(V::packs16(lo.v, hi.v), k80)));
    });
  }
}

}  // namespace

TAVO_CSC_KERNEL(r8g8b8_to_yuv444) { planar_to_yuv<false>(src, w, h, s_src, dst, s_dst); }
TAVO_CSC_KERNEL(r8g8b8a8_to_yuv444a8) { planar_to_yuv<true>(src, w, h, s_src, dst, s_dst); }
TAVO_CSC_KERNEL(rgb888_to_yuv444) {
  if (packed_source(src, s_src, 3))
    packed_to_yuv<3>(src, w, h, s_src, dst, s_dst);
  else
    ref::rgb888_to_yuv444(src, w, h, s_src, cs_src, dst, w_dst, h_dst, s_dst, cs_dst);
}
TAVO_CSC_KERNEL(rgba8888_to_yuv444a8) {
  if (packed_source(src, s_src, 4))
    packed_to_yuv<4>(src, w, h, s_src, dst, s_dst);
  else
    ref::rgba8888_to_yuv444a8(src, w, h, s_src, cs_src, dst, w_dst, h_dst, s_dst, cs_dst);
}
TAVO_CSC_KERNEL(rgb565_to_yuv444) { rgb565_rows(src, w, h, s_src, dst, s_dst); }

}  // namespace tavo::csc::x86
