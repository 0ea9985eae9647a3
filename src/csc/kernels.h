// What every conversion kernel shares: the parameter list of tavo_fn_csc, the
// definition of an exported kernel, row addressing and the byte orders of whole
// pixels. Each family declares its references in <family>_ref.h (namespace ref) and
// its vector versions in <family>_<isa>.h (namespace neon, where a kernel without a
// vector version appears as its reference); <family>.cc exports the version built.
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

// The definition of an exported kernel: 'exported' is the whole tavo_csc_ name, so
// that a search for the name lands on its definition, and 'kernel' the version it
// runs.
#define TAVO_CSC_EXPORT(exported, kernel)                                                          \
  TAVO_API void exported(void *const src[4], int w_src, int h_src, const int s_src[4], int cs_src, \
                         void *const dst[4], int w_dst, int h_dst, const int s_dst[4],             \
                         int cs_dst) {                                                             \
    kernel(src, w_src, h_src, s_src, cs_src, dst, w_dst, h_dst, s_dst, cs_dst);                    \
  }

namespace tavo::csc {

// Row addressing. Strides are signed byte pitches (a bottom-up picture has a
// negative one); 16-bit planes that step by "the pitch rounded down to an even
// number" use even_pitch, which rounds negative pitches down too.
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
