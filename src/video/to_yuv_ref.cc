// Packed RGB to YUV, the reference: one pixel (I444) or one 2x2 block (4:2:0) at a
// time, in the fixed point that tavo/video.h describes. A vector version computes the
// same sums in 16-bit coefficient lanes and 32-bit accumulators.
#include "video/to_yuv_ref.h"

#include <stddef.h>
#include <stdint.h>

#include "base/common.h"
#include "video/matrix.h"
#include "video/to_yuv_coeffs.h"

namespace tavo::video::ref {
namespace {

using namespace to_yuv_fixed;

struct Rgb {
  int r, g, b;
};

constexpr uint8_t clamp255(int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

uint8_t luma(const Coeffs &k, Rgb p) {
  return clamp255((k.yr * p.r + k.yg * p.g + k.yb * p.b + k.y_bias) >> kShift);
}
uint8_t cb(const Coeffs &k, Rgb p) {
  return clamp255((k.ur * p.r + k.ug * p.g + k.ub * p.b + k.c_bias) >> kShift);
}
uint8_t cr(const Coeffs &k, Rgb p) {
  return clamp255((k.vr * p.r + k.vg * p.g + k.vb * p.b + k.c_bias) >> kShift);
}

// The byte offsets of R, G and B in a pixel of kBytes bytes.
template <int kBytes, int kR, int kG, int kB>
struct Bytes {
  static Rgb read(const uint8_t *row, int x) {
    const uint8_t *p = row + ptrdiff_t{kBytes} * x;
    return {p[kR], p[kG], p[kB]};
  }
};
// Little-endian 5-6-5 words, each channel widened by repeating its top bits.
struct Rgb565 {
  static Rgb read(const uint8_t *row, int x) {
    const unsigned v = load<uint16_t>(row + 2 * ptrdiff_t{x});
    const unsigned r = v >> 11, g = (v >> 5) & 63, b = v & 31;
    return {static_cast<int>(r << 3 | r >> 2), static_cast<int>(g << 2 | g >> 4),
            static_cast<int>(b << 3 | b >> 2)};
  }
};

template <int kLayout>
struct Source;
template <>
struct Source<TAVO_VL_RGBA8888> : Bytes<4, 0, 1, 2> {};
template <>
struct Source<TAVO_VL_BGRA8888> : Bytes<4, 2, 1, 0> {};
template <>
struct Source<TAVO_VL_ARGB8888> : Bytes<4, 1, 2, 3> {};
template <>
struct Source<TAVO_VL_ABGR8888> : Bytes<4, 3, 2, 1> {};
template <>
struct Source<TAVO_VL_RGB888> : Bytes<3, 0, 1, 2> {};
template <>
struct Source<TAVO_VL_BGR888> : Bytes<3, 2, 1, 0> {};
template <>
struct Source<TAVO_VL_RGB565> : Rgb565 {};

const uint8_t *row_of(const void *plane, int pitch, int y) {
  return static_cast<const uint8_t *>(plane) + ptrdiff_t{pitch} * y;
}
uint8_t *row_of(void *plane, int pitch, int y) {
  return static_cast<uint8_t *>(plane) + ptrdiff_t{pitch} * y;
}

// The rounded mean of four pixels, per channel.
Rgb mean4(Rgb a, Rgb b, Rgb c, Rgb d) {
  return {(a.r + b.r + c.r + d.r + 2) >> 2, (a.g + b.g + c.g + d.g + 2) >> 2,
          (a.b + b.b + c.b + d.b + 2) >> 2};
}

template <typename S>
void to_i444(const void *const src[3], const int s_src[3], void *const dst[3], const int s_dst[3],
             int w, int h, const Coeffs &k) {
  for (int y = 0; y < h; y++) {
    const uint8_t *s = row_of(src[0], s_src[0], y);
    uint8_t *dy = row_of(dst[0], s_dst[0], y), *du = row_of(dst[1], s_dst[1], y),
            *dv = row_of(dst[2], s_dst[2], y);
    for (int x = 0; x < w; x++) {
      const Rgb p = S::read(s, x);
      dy[x] = luma(k, p);
      du[x] = cb(k, p);
      dv[x] = cr(k, p);
    }
  }
}

// 4:2:0: rows 2j and 2j + 1 (the last row of an odd height twice) give two rows of Y
// and one of chroma. kLayout says where U and V go.
template <typename S, int kLayout>
void to_420(const void *const src[3], const int s_src[3], void *const dst[3], const int s_dst[3],
            int w, int h, const Coeffs &k) {
  for (int j = 0; j < (h + 1) / 2; j++) {
    const int y0 = 2 * j, y1 = y0 + 1 < h ? y0 + 1 : y0;
    const uint8_t *s0 = row_of(src[0], s_src[0], y0), *s1 = row_of(src[0], s_src[0], y1);
    uint8_t *dy0 = row_of(dst[0], s_dst[0], y0), *dy1 = row_of(dst[0], s_dst[0], y1);
    uint8_t *c0 = row_of(dst[1], s_dst[1], j);
    uint8_t *c1 = kLayout == TAVO_VL_I420 ? row_of(dst[2], s_dst[2], j) : nullptr;
    for (int i = 0; i < (w + 1) / 2; i++) {
      const int x0 = 2 * i, x1 = x0 + 1 < w ? x0 + 1 : x0;
      const Rgb a = S::read(s0, x0), b = S::read(s0, x1), c = S::read(s1, x0), d = S::read(s1, x1);
      dy0[x0] = luma(k, a);
      dy0[x1] = luma(k, b);
      dy1[x0] = luma(k, c);
      dy1[x1] = luma(k, d);
      const Rgb m = mean4(a, b, c, d);
      const uint8_t u = cb(k, m), v = cr(k, m);
      if constexpr (kLayout == TAVO_VL_I420) {
        c0[i] = u;
        c1[i] = v;
      } else if constexpr (kLayout == TAVO_VL_NV12) {
        c0[2 * i] = u;
        c0[2 * i + 1] = v;
      } else {
        c0[2 * i] = v;
        c0[2 * i + 1] = u;
      }
    }
  }
}

template <int kSrc, int kDst>
void to_yuv(const void *const src[3], const int s_src[3], void *const dst[3], const int s_dst[3],
            int w, int h, const tavo_vcolor *color) {
  if (w <= 0 || h <= 0 || !color || !valid(*color)) return;
  const Coeffs &k = kCoeffs[color->matrix][color->range == TAVO_RANGE_FULL];
  if constexpr (kDst == TAVO_VL_I444)
    to_i444<Source<kSrc>>(src, s_src, dst, s_dst, w, h, k);
  else
    to_420<Source<kSrc>, kDst>(src, s_src, dst, s_dst, w, h, k);
}

}  // namespace

#define TAVO_TO_YUV_DEFINE(name, from, to)                                     \
  TAVO_TO_YUV_KERNEL(name) {                                                   \
    to_yuv<TAVO_VL_##from, TAVO_VL_##to>(src, s_src, dst, s_dst, w, h, color); \
  }
TAVO_VIDEO_TO_YUV_PAIRS(TAVO_TO_YUV_DEFINE)
#undef TAVO_TO_YUV_DEFINE

}  // namespace tavo::video::ref
