// Planar 8-bit RGB to packed whole pixels, byte slots and rgb565 for x86-64: the
// stores of the YUV conversions (rows_x86.h) fed straight from the planes.
#include "csc/repack_x86.h"
#include "csc/rows_ref.h"
#include "csc/rows_x86.h"

namespace tavo::csc::x86 {
namespace {

template <int CS, bool kAlpha>
void to_whole(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
              const int s_dst[4]) {
  constexpr PixelOrder o = pixel_order(CS);
  constexpr Shape shape{kAlpha ? 4 : 3, 1, 1, {o.bytes, 0, 0, 0}};
  for (int y = 0; y < h; y++) {
    const uint8_t *const in[4] = {src_row(src[0], s_src[0], y), src_row(src[1], s_src[0], y),
                                  src_row(src[2], s_src[0], y),
                                  kAlpha ? src_row(src[3], s_src[0], y) : nullptr};
    uint8_t *const out[4] = {dst_row(dst[o.start], s_dst[0], y), nullptr, nullptr, nullptr};
    row(shape, in, out, w, [](auto v, const uint8_t *const *i, uint8_t *const *po) {
      using V = decltype(v);
      store_whole<CS>(v, po[0], V::load(i[0]), V::load(i[1]), V::load(i[2]),
                      kAlpha ? V::load(i[3]) : V::set8(255));
    });
  }
}

// V::kBytes pixels of R, G, B, A bytes, 4 bytes each, byte j of each pixel the
// component order[j]: interleaved as R, G, B, A, then each pixel's bytes put in order
// by one shuffle (mask byte 4i + j = 4i + order[j], the same in each 128-bit half).
template <typename V>
TAVO_INLINE void store_ordered(V, uint8_t *d, typename V::T r, typename V::T g, typename V::T b,
                               typename V::T a, typename V::T mask) {
  using T = typename V::T;
  const T rg_lo = V::lo8(r, g), rg_hi = V::hi8(r, g), ba_lo = V::lo8(b, a), ba_hi = V::hi8(b, a);
  T p0 = V::lo16(rg_lo, ba_lo), p1 = V::hi16(rg_lo, ba_lo), p2 = V::lo16(rg_hi, ba_hi),
    p3 = V::hi16(rg_hi, ba_hi);
  // As in store_whole: 256-bit halves put in memory order.
  V::ordered(p0, p1);
  V::ordered(p2, p3);
  p0 = V::shuffle8(p0, mask), p1 = V::shuffle8(p1, mask), p2 = V::shuffle8(p2, mask),
  p3 = V::shuffle8(p3, mask);
  if constexpr (V::kBytes == 16) {
    V::store(d, p0), V::store(d + 16, p1), V::store(d + 32, p2), V::store(d + 48, p3);
  } else {
    V::store(d, p0), V::store(d + 32, p2), V::store(d + 64, p1), V::store(d + 96, p3);
  }
}

// The byte order of a row's byte slots: the slot rows p[c] of components R, G, B, A.
// When they are the four bytes of one pixel, sets 'first' to its first byte and
// order[j] to the component at byte j, and returns true.
inline bool whole_pixel(uint8_t *const (&p)[4], uint8_t *&first, int (&order)[4]) {
  first = p[0];
  for (int c = 1; c < 4; c++)
    if (p[c] < first) first = p[c];
  for (int j = 0; j < 4; j++) order[j] = -1;
  for (int c = 0; c < 4; c++) {
    const ptrdiff_t j = p[c] - first;
    if (j > 3 || order[j] >= 0) return false;
    order[j] = c;
  }
  return true;
}

template <int CS>
constexpr bool is_order(const int (&order)[4]) {
  constexpr PixelOrder o = pixel_order(CS);
  for (int j = 0; j < 4; j++)
    if (order[j] != o.component[j]) return false;
  return true;
}

// Byte slots: component c through dst[slot[c]], every element and source plane with
// its own pitch. A row whose slot rows are the bytes of one 4-byte pixel, in any
// order, is written as whole pixels (a byte order of the whole-pixel kernels, or
// any other through a shuffle). Rows whose slots lie apart are written slot byte by
// slot byte, as the reference writes them: the bytes between the slots are not the
// kernel's to write, and x86 before AVX-512 has no byte-masked store but the
// non-temporal maskmovdqu, so one store per slot byte is the floor there.
template <bool kAlpha>
void to_slots(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
              const int s_dst[4], const int (&slot)[4]) {
  constexpr Shape shape{kAlpha ? 4 : 3, 1, 1, {4, 0, 0, 0}};
  for (int y = 0; y < h; y++) {
    const uint8_t *const in[4] = {src_row(src[0], s_src[0], y), src_row(src[1], s_src[1], y),
                                  src_row(src[2], s_src[2], y),
                                  kAlpha ? src_row(src[3], s_src[3], y) : nullptr};
    uint8_t *const p[4] = {
        dst_row(dst[slot[0]], s_dst[slot[0]], y), dst_row(dst[slot[1]], s_dst[slot[1]], y),
        dst_row(dst[slot[2]], s_dst[slot[2]], y), dst_row(dst[slot[3]], s_dst[slot[3]], y)};
    uint8_t *first;
    int order[4];
    if (!whole_pixel(p, first, order)) {
      for (int x = 0; x < w; x++) {
        p[0][4 * x] = in[0][x], p[1][4 * x] = in[1][x], p[2][4 * x] = in[2][x];
        p[3][4 * x] = kAlpha ? in[3][x] : 255;
      }
      continue;
    }
    uint8_t *const out[4] = {first, nullptr, nullptr, nullptr};
    const auto whole = [&](auto cs) {
      row(shape, in, out, w, [](auto v, const uint8_t *const *i, uint8_t *const *po) {
        using V = decltype(v);
        store_whole<decltype(cs)::value>(v, po[0], V::load(i[0]), V::load(i[1]), V::load(i[2]),
                                         kAlpha ? V::load(i[3]) : V::set8(255));
      });
    };
    if (is_order<502>(order)) {
      whole(std::integral_constant<int, 502>{});
    } else if (is_order<501>(order)) {
      whole(std::integral_constant<int, 501>{});
    } else if (is_order<500>(order)) {
      whole(std::integral_constant<int, 500>{});
    } else if (is_order<503>(order)) {
      whole(std::integral_constant<int, 503>{});
    } else {
      alignas(16) uint8_t m[16];
      for (int k = 0; k < 16; k++) m[k] = static_cast<uint8_t>((k & ~3) + order[k & 3]);
      const __m128i mask = _mm_load_si128(reinterpret_cast<const __m128i *>(m));
      row(shape, in, out, w, [mask](auto v, const uint8_t *const *i, uint8_t *const *po) {
        using V = decltype(v);
        typename V::T mv;
        if constexpr (V::kBytes == 16)
          mv = mask;
        else
          mv = _mm256_broadcastsi128_si256(mask);
        store_ordered(v, po[0], V::load(i[0]), V::load(i[1]), V::load(i[2]),
                      kAlpha ? V::load(i[3]) : V::set8(255), mv);
      });
    }
  }
}

// rgb565 plane 0 and, with kAlphaPlane, alpha plane 1 (255 or source plane 3).
template <bool kAlphaPlane, bool kSourceAlpha>
void to_565(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
            const int s_dst[4]) {
  constexpr Shape shape{kSourceAlpha ? 4 : 3, 1, kAlphaPlane ? 2 : 1, {2, 1, 0, 0}};
  for (int y = 0; y < h; y++) {
    const uint8_t *const in[4] = {src_row(src[0], s_src[0], y), src_row(src[1], s_src[1], y),
                                  src_row(src[2], s_src[2], y),
                                  kSourceAlpha ? src_row(src[3], s_src[3], y) : nullptr};
    uint8_t *const out[4] = {dst_row(dst[0], even_pitch(s_dst[0]), y),
                             kAlphaPlane ? dst_row(dst[1], s_dst[1], y) : nullptr, nullptr,
                             nullptr};
    row(shape, in, out, w, [](auto v, const uint8_t *const *i, uint8_t *const *o) {
      using V = decltype(v);
      store565(v, o[0], V::load(i[0]), V::load(i[1]), V::load(i[2]));
      if constexpr (kAlphaPlane) V::store(o[1], kSourceAlpha ? V::load(i[3]) : V::set8(255));
    });
  }
}

// Packed rgba5658 from four planes, each with its own pitch.
void to_5658(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
             const int s_dst[4]) {
  constexpr Shape shape{4, 1, 1, {3, 0, 0, 0}};
  for (int y = 0; y < h; y++) {
    const uint8_t *const in[4] = {src_row(src[0], s_src[0], y), src_row(src[1], s_src[1], y),
                                  src_row(src[2], s_src[2], y), src_row(src[3], s_src[3], y)};
    uint8_t *const out[4] = {dst_row(dst[0], s_dst[0], y), nullptr, nullptr, nullptr};
    row(shape, in, out, w, [](auto v, const uint8_t *const *i, uint8_t *const *o) {
      using V = decltype(v);
      store5658(v, o[0], V::load(i[0]), V::load(i[1]), V::load(i[2]), V::load(i[3]));
    });
  }
}

}  // namespace

TAVO_CSC_KERNEL(r8g8b8a8_to_rgba5658) {
  if (packed_5658(dst, s_dst))
    to_5658(src, w, h, s_src, dst, s_dst);
  else
    ref::r8g8b8a8_to_rgba5658(src, w, h, s_src, cs_src, dst, w_dst, h_dst, s_dst, cs_dst);
}
// The whole-pixel kernels, over to_whole above.
#include "csc/repack_glue.h"
// The slots of R, G, B, A: ARGB8888 and BGRA8888.
TAVO_CSC_KERNEL(r8g8b8_to_argb8888) {
  to_slots<false>(src, w, h, s_src, dst, s_dst, ref::kArgbSlots);
}
TAVO_CSC_KERNEL(r8g8b8a8_to_argb8888) {
  to_slots<true>(src, w, h, s_src, dst, s_dst, ref::kArgbSlots);
}
TAVO_CSC_KERNEL(r8g8b8_to_bgra8888) {
  to_slots<false>(src, w, h, s_src, dst, s_dst, ref::kBgraSlots);
}
TAVO_CSC_KERNEL(r8g8b8a8_to_bgra8888) {
  to_slots<true>(src, w, h, s_src, dst, s_dst, ref::kBgraSlots);
}
TAVO_CSC_KERNEL(r8g8b8_to_rgb565) { to_565<false, false>(src, w, h, s_src, dst, s_dst); }
TAVO_CSC_KERNEL(x8y8z8_to_xyz565a8) { to_565<true, false>(src, w, h, s_src, dst, s_dst); }
TAVO_CSC_KERNEL(x8y8z8a8_to_xyz565a8) { to_565<true, true>(src, w, h, s_src, dst, s_dst); }

}  // namespace tavo::csc::x86
