// Planar 8-bit RGB to packed whole pixels and rgb565 for x86-64: the stores of the
// YUV conversions (rows_x86.h) fed straight from the planes.
#include "csc/repack_x86.h"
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
TAVO_CSC_KERNEL(r8g8b8_to_rgb565) { to_565<false, false>(src, w, h, s_src, dst, s_dst); }
TAVO_CSC_KERNEL(x8y8z8_to_xyz565a8) { to_565<true, false>(src, w, h, s_src, dst, s_dst); }
TAVO_CSC_KERNEL(x8y8z8a8_to_xyz565a8) { to_565<true, true>(src, w, h, s_src, dst, s_dst); }

}  // namespace tavo::csc::x86
