// YUV 4:4:4 to RGB for x86-64, one vector of pixels per step through the colour
// formula of yuv2rgb_x86.h along the rows of rows_x86.h.
#include "csc/yuv2rgb_x86.h"

namespace tavo::csc::x86 {
namespace {

template <bool kAlpha, typename V>
TAVO_INLINE RgbV<V> pixels(V v, const uint8_t *const *in, typename V::T &a) {
  a = kAlpha ? V::load(in[3]) : V::set8(255);
  return convert(v, V::load(in[0]), V::load(in[1]), V::load(in[2]));
}

// Whole pixels in the byte order of CS. 'pitch' gives each source plane's pitch:
// element 0 for all of them in the whole-pixel kernels, each its own for byte slots
// written as whole pixels.
template <int CS, bool kAlpha>
void to_whole(void *const src[4], const int (&pitch)[4], int w, int h, uint8_t *d0, int s_dst) {
  constexpr PixelOrder o = pixel_order(CS);
  constexpr Shape shape{kAlpha ? 4 : 3, 1, 1, {o.bytes, 0, 0, 0}};
  for (int y = 0; y < h; y++) {
    const uint8_t *const in[4] = {src_row(src[0], pitch[0], y), src_row(src[1], pitch[1], y),
                                  src_row(src[2], pitch[2], y),
                                  kAlpha ? src_row(src[3], pitch[3], y) : nullptr};
    uint8_t *const out[4] = {dst_row(d0, s_dst, y), nullptr, nullptr, nullptr};
    row(shape, in, out, w, [](auto v, const uint8_t *const *i, uint8_t *const *po) {
      typename decltype(v)::T a;
      const auto c = pixels<kAlpha>(v, i, a);
      store_whole<CS>(v, po[0], c.r, c.g, c.b, a);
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
      typename V::T a;
      const auto c = pixels<kSourceAlpha>(v, i, a);
      store565(v, o[0], c.r, c.g, c.b);
      if constexpr (kAlphaPlane) V::store(o[1], a);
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
      typename decltype(v)::T a;
      const auto c = pixels<true>(v, i, a);
      store5658(v, o[0], c.r, c.g, c.b, a);
    });
  }
}

void to_planar(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
               const int s_dst[4]) {
  constexpr Shape shape{3, 1, 3, {1, 1, 1, 0}};
  for (int y = 0; y < h; y++) {
    const uint8_t *const in[4] = {src_row(src[0], s_src[0], y), src_row(src[1], s_src[1], y),
                                  src_row(src[2], s_src[2], y), nullptr};
    uint8_t *const out[4] = {dst_row(dst[0], s_dst[0], y), dst_row(dst[1], s_dst[1], y),
                             dst_row(dst[2], s_dst[2], y), nullptr};
    row(shape, in, out, w, [](auto v, const uint8_t *const *i, uint8_t *const *o) {
      using V = decltype(v);
      typename V::T a;
      const auto c = pixels<false>(v, i, a);
      V::store(o[0], c.r);
      V::store(o[1], c.g);
      V::store(o[2], c.b);
    });
  }
}

}  // namespace

// The kernels, over the loops above.
#include "csc/yuv2rgb_glue.h"

TAVO_CSC_KERNEL(yuv444a8_to_rgba5658) {
  if (packed_5658(dst, s_dst))
    to_5658(src, w, h, s_src, dst, s_dst);
  else
    ref::yuv444a8_to_rgba5658(src, w, h, s_src, cs_src, dst, w_dst, h_dst, s_dst, cs_dst);
}

}  // namespace tavo::csc::x86
