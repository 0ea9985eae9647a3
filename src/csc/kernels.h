// The conversion kernels: references and NEON versions, all with the parameters of
// tavo_fn_csc. The exported tavo_csc_<name> forwards to neon::<name> where NEON is
// built and to ref::<name> otherwise; kernels without a vector version appear in
// namespace neon as their references.
#ifndef TAVO_SRC_CSC_KERNELS_H
#define TAVO_SRC_CSC_KERNELS_H

#include <stddef.h>
#include <stdint.h>

#include <type_traits>

#include "base/common.h"
#include "csc/pixel.h"

// The parameter list of every kernel, with the names the definitions use.
#define TAVO_CSC_KERNEL(name)                                                            \
  void name(void *const src[4], int w, int h, [[maybe_unused]] const int s_src[4],       \
            [[maybe_unused]] int cs_src, void *const dst[4], [[maybe_unused]] int w_dst, \
            [[maybe_unused]] int h_dst, [[maybe_unused]] const int s_dst[4],             \
            [[maybe_unused]] int cs_dst)

// Every unscaled kernel, by its name without the tavo_csc_ prefix.
#define TAVO_CSC_FOR_EACH_KERNEL(X) \
  X(yuv444_to_rgb888)               \
  X(yuv444_to_rgba8888)             \
  X(yuv444a8_to_rgba8888)           \
  X(yuv444_to_argb8888)             \
  X(yuv444a8_to_argb8888)           \
  X(yuv444_to_bgra8888)             \
  X(yuv444a8_to_bgra8888)           \
  X(yuv444_to_rgb565)               \
  X(yuv444_to_rgb565a8)             \
  X(yuv444a8_to_rgb565a8)           \
  X(yuv444a8_to_rgba5658)           \
  X(yuv444_to_r8g8b8)               \
  X(r8g8b8_to_yuv444)               \
  X(r8g8b8a8_to_yuv444a8)           \
  X(rgb888_to_yuv444)               \
  X(rgba8888_to_yuv444a8)           \
  X(rgb565_to_yuv444)               \
  X(r8g8b8_to_rgb888)               \
  X(r8g8b8_to_rgba8888)             \
  X(r8g8b8a8_to_rgba8888)           \
  X(r8g8b8_to_argb8888)             \
  X(r8g8b8a8_to_argb8888)           \
  X(r8g8b8_to_bgra8888)             \
  X(r8g8b8a8_to_bgra8888)           \
  X(r8g8b8_to_rgb565)               \
  X(x8y8z8_to_xyz565a8)             \
  X(x8y8z8a8_to_xyz565a8)           \
  X(r8g8b8a8_to_rgba5658)           \
  X(p410_to_r10g10b10)              \
  X(r10g10b10_to_p410)              \
  X(yuv444x_to_yuv444x)             \
  X(p010_to_yuv420)

#define TAVO_CSC_DECLARE(name) TAVO_CSC_KERNEL(name);

namespace tavo::csc {

namespace ref {
TAVO_CSC_FOR_EACH_KERNEL(TAVO_CSC_DECLARE)
}  // namespace ref

#if TAVO_HAVE_NEON
namespace neon {
TAVO_CSC_KERNEL(yuv444_to_rgb888);
TAVO_CSC_KERNEL(yuv444_to_rgba8888);
TAVO_CSC_KERNEL(yuv444a8_to_rgba8888);
TAVO_CSC_KERNEL(yuv444_to_argb8888);
TAVO_CSC_KERNEL(yuv444a8_to_argb8888);
TAVO_CSC_KERNEL(yuv444_to_bgra8888);
TAVO_CSC_KERNEL(yuv444a8_to_bgra8888);
TAVO_CSC_KERNEL(yuv444_to_rgb565);
TAVO_CSC_KERNEL(yuv444_to_rgb565a8);
TAVO_CSC_KERNEL(yuv444a8_to_rgb565a8);
TAVO_CSC_KERNEL(yuv444_to_r8g8b8);
TAVO_CSC_KERNEL(r8g8b8_to_rgb888);
TAVO_CSC_KERNEL(r8g8b8_to_rgba8888);
TAVO_CSC_KERNEL(r8g8b8a8_to_rgba8888);
TAVO_CSC_KERNEL(rgba8888_to_yuv444a8);
TAVO_CSC_KERNEL(rgb888_to_yuv444);
TAVO_CSC_KERNEL(r8g8b8_to_yuv444);
TAVO_CSC_KERNEL(r8g8b8a8_to_yuv444a8);

// The compiler's vectorisation of the reference is as fast here.
using ref::p010_to_yuv420;
using ref::p410_to_r10g10b10;
using ref::r10g10b10_to_p410;
using ref::r8g8b8_to_argb8888;
using ref::r8g8b8_to_bgra8888;
using ref::r8g8b8_to_rgb565;
using ref::r8g8b8a8_to_argb8888;
using ref::r8g8b8a8_to_bgra8888;
using ref::r8g8b8a8_to_rgba5658;
using ref::rgb565_to_yuv444;
using ref::x8y8z8_to_xyz565a8;
using ref::x8y8z8a8_to_xyz565a8;
using ref::yuv444a8_to_rgba5658;
using ref::yuv444x_to_yuv444x;
}  // namespace neon
#endif

// Row addressing. Strides are signed byte pitches; 16-bit planes that step by
// "the pitch rounded down to an even number" use even_pitch.
template <typename T = uint8_t>
TAVO_INLINE const T *src_row(const void *plane, ptrdiff_t pitch, int y) {
  return reinterpret_cast<const T *>(static_cast<const uint8_t *>(plane) + pitch * y);
}
template <typename T = uint8_t>
TAVO_INLINE T *dst_row(void *plane, ptrdiff_t pitch, int y) {
  return reinterpret_cast<T *>(static_cast<uint8_t *>(plane) + pitch * y);
}
constexpr int even_pitch(int pitch) { return pitch & ~1; }

// 16-bit sample x of a row, which may start at any address: the headers set no
// alignment rule, and a copy of two bytes is one load or store on AArch64 and x86-64.
TAVO_INLINE uint16_t load16(const uint8_t *row, int x) {
  return load<uint16_t>(row + 2 * ptrdiff_t{x});
}
TAVO_INLINE void store16(uint8_t *row, int x, uint16_t v) { store(row + 2 * ptrdiff_t{x}, v); }

// rgb565 plane 0 from three 8-bit planes, each sample triple made R, G, B by to_rgb
// (the colour formula, or nothing for RGB planes), and with kAlphaPlane an alpha
// plane 1 of 255 or of source plane 3. The references of both kernel families.
template <bool kAlphaPlane, bool kSourceAlpha, typename ToRgb>
void planes_to_565(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
                   const int s_dst[4], ToRgb to_rgb) {
  for (int y = 0; y < h; y++) {
    const uint8_t *__restrict p0 = src_row(src[0], s_src[0], y),
                              *__restrict p1 = src_row(src[1], s_src[1], y),
                              *__restrict p2 = src_row(src[2], s_src[2], y);
    uint8_t *__restrict d = dst_row(dst[0], even_pitch(s_dst[0]), y);
    for (int x = 0; x < w; x++) {
      const Rgb c = to_rgb(p0[x], p1[x], p2[x]);
      store16(d, x, pack565(c.r, c.g, c.b));
    }
    if constexpr (kAlphaPlane) {
      uint8_t *__restrict da = dst_row(dst[1], s_dst[1], y);
      if constexpr (kSourceAlpha) {
        const uint8_t *__restrict pa = src_row(src[3], s_src[3], y);
        for (int x = 0; x < w; x++) da[x] = pa[x];
      } else {
        for (int x = 0; x < w; x++) da[x] = 255;
      }
    }
  }
}

// The 3-byte rgb565-plus-alpha layout from four 8-bit planes: the rgb565 field low
// byte first through dst[0], the alpha of plane 3 through dst[1], each with its own
// pitch (odd pitches included); to_rgb as for planes_to_565.
template <typename ToRgb>
void planes_to_5658(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
                    const int s_dst[4], ToRgb to_rgb) {
  for (int y = 0; y < h; y++) {
    const uint8_t *__restrict p0 = src_row(src[0], s_src[0], y),
                              *__restrict p1 = src_row(src[1], s_src[1], y),
                              *__restrict p2 = src_row(src[2], s_src[2], y),
                              *__restrict pa = src_row(src[3], s_src[3], y);
    uint8_t *__restrict d = dst_row(dst[0], s_dst[0], y), *__restrict da =
                                                              dst_row(dst[1], s_dst[1], y);
    for (int x = 0; x < w; x++) {
      const Rgb c = to_rgb(p0[x], p1[x], p2[x]);
      const uint16_t p = pack565(c.r, c.g, c.b);
      d[3 * x] = static_cast<uint8_t>(p);
      d[3 * x + 1] = static_cast<uint8_t>(p >> 8);
      da[3 * x] = pa[x];
    }
  }
}

// The to_rgb of the row loops, as function objects so that each call inlines: the
// colour formula for YUV planes, the identity for RGB planes.
struct YuvToRgb {
  constexpr Rgb operator()(int y, int u, int v) const { return yuv_to_rgb(y, u, v); }
};
struct SameRgb {
  constexpr Rgb operator()(int r, int g, int b) const {
    return Rgb{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
  }
};

// Calls f with std::integral_constant<int, cs> for the byte order a whole-pixel
// kernel writes: 24-bit kernels know 400 and 401, 32-bit kernels 500 to 503. Any
// other code picks the first order of the kernel's size, so that a kernel never
// writes more bytes per pixel than its size.
template <typename F>
TAVO_INLINE void with_order24(int cs_dst, F &&f) {
  if (cs_dst == 401)
    f(std::integral_constant<int, 401>{});
  else
    f(std::integral_constant<int, 400>{});
}
template <typename F>
TAVO_INLINE void with_order32(int cs_dst, F &&f) {
  switch (cs_dst) {
    case 501: f(std::integral_constant<int, 501>{}); break;
    case 502: f(std::integral_constant<int, 502>{}); break;
    case 503: f(std::integral_constant<int, 503>{}); break;
    default: f(std::integral_constant<int, 500>{}); break;
  }
}

}  // namespace tavo::csc

#endif  // TAVO_SRC_CSC_KERNELS_H
