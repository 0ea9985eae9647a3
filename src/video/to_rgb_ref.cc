// YUV frames to packed RGB, the references: one template defines every result, in the
// fixed-point arithmetic that tavo/video.h documents, pixel by pixel.
#include "video/to_rgb_ref.h"

#include "video/matrix.h"
#include "video/source.h"
#include "video/to_rgb_coeffs.h"

namespace tavo::video::ref {

namespace {

using video::Coeffs;
using video::kCoeffs;

using video::Source;
using video::source;

// Sample i of a row. 10-bit samples are little-endian 16-bit words whose other six
// bits are ignored.
template <int Layout>
TAVO_INLINE int sample(const uint8_t *row, int i) {
  constexpr Source s = source(Layout);
  if constexpr (s.bits == 8) {
    return row[i];
  } else {
    const int word = row[2 * i] | row[2 * i + 1] << 8;
    return s.high_bits ? word >> 6 : word & 1023;
  }
}

TAVO_INLINE int clamp(int v, int max) { return v < 0 ? 0 : v > max ? max : v; }

// Writes pixel x of a destination row.
template <int Dst>
TAVO_INLINE void put(uint8_t *row, int x, int r, int g, int b) {
  switch (Dst) {
    case TAVO_VL_RGBA8888: {
      uint8_t *p = row + 4 * x;
      p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
      break;
    }
    case TAVO_VL_BGRA8888: {
      uint8_t *p = row + 4 * x;
      p[0] = b, p[1] = g, p[2] = r, p[3] = 255;
      break;
    }
    case TAVO_VL_ARGB8888: {
      uint8_t *p = row + 4 * x;
      p[0] = 255, p[1] = r, p[2] = g, p[3] = b;
      break;
    }
    case TAVO_VL_ABGR8888: {
      uint8_t *p = row + 4 * x;
      p[0] = 255, p[1] = b, p[2] = g, p[3] = r;
      break;
    }
    case TAVO_VL_RGB888: {
      uint8_t *p = row + 3 * x;
      p[0] = r, p[1] = g, p[2] = b;
      break;
    }
    case TAVO_VL_BGR888: {
      uint8_t *p = row + 3 * x;
      p[0] = b, p[1] = g, p[2] = r;
      break;
    }
    case TAVO_VL_RGB565: {
      const int v = (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
      row[2 * x] = static_cast<uint8_t>(v);
      row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
      break;
    }
    default: {  // TAVO_VL_RGBA1010102
      const uint32_t v = static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 10 |
                         static_cast<uint32_t>(b) << 20 | uint32_t{3} << 30;
      store<uint32_t>(row + 4 * x, v);
      break;
    }
  }
}

// The two chroma positions a luma position interpolates between and their weights:
// nearest takes its own sample at full weight; linear chroma sits on the even columns
// (an odd column weights its two neighbours 1:1) and half-way between two luma rows
// (a row weights the nearer chroma row 3 and the farther 1). A neighbour beyond the
// plane is replaced by the nearest sample, so the first row, the last row of an even
// height and the last column of an even width take their nearest chroma alone.
struct Taps {
  int i0, i1, w0, w1;
};
TAVO_INLINE int last(int i, int n) { return i < n - 1 ? i : n - 1; }
TAVO_INLINE Taps col_taps(int x, int sub, bool linear, int n) {
  if (!sub) return {x, x, 2, 0};
  const int i = x >> 1;
  if (!linear || !(x & 1)) return {i, i, 2, 0};
  return {i, last(i + 1, n), 1, 1};
}
TAVO_INLINE Taps row_taps(int y, int sub, bool linear, int n) {
  if (!sub) return {y, y, 4, 0};
  const int j = y >> 1;
  if (!linear) return {j, j, 4, 0};
  const int far = y & 1 ? last(j + 1, n) : (j > 0 ? j - 1 : 0);
  return {j, far, 3, 1};
}

template <int Src, int Dst>
void to_rgb(const void *const src[3], const int s_src[3], void *const dst[3], const int s_dst[3],
            int w, int h, const tavo_vcolor *color) {
  if (!color || !valid(*color) || w <= 0 || h <= 0) return;
  constexpr Source s = source(Src);
  constexpr int depth = s.bits == 8 ? 0 : Dst == TAVO_VL_RGBA1010102 ? 2 : 1;
  const Coeffs &k = kCoeffs.c[color->matrix][color->range == TAVO_RANGE_FULL][depth];
  const bool linear = color->chroma == TAVO_CHROMA_LINEAR;
  const int cw = (w + s.sub_x) >> s.sub_x, ch = (h + s.sub_y) >> s.sub_y;
  const uint8_t *const y_plane = static_cast<const uint8_t *>(src[0]);
  const uint8_t *const u_plane = s.gray ? nullptr : static_cast<const uint8_t *>(src[1]);
  const uint8_t *const v_plane =
      s.gray || s.interleaved ? nullptr : static_cast<const uint8_t *>(src[2]);
  const ptrdiff_t u_pitch = s.gray ? 0 : s_src[1];
  const ptrdiff_t v_pitch = s.gray || s.interleaved ? 0 : s_src[2];
  // Chroma sample (i, j) of plane c (0 for U, 1 for V).
  auto chroma = [&](int c, int i, int j) {
    if constexpr (s.interleaved) {
      return sample<Src>(u_plane + u_pitch * j, 2 * i + (c ^ s.v_first));
    } else {
      return c == 0 ? sample<Src>(u_plane + u_pitch * j, i) : sample<Src>(v_plane + v_pitch * j, i);
    }
  };
  for (int y = 0; y < h; y++) {
    const uint8_t *const y_row = y_plane + static_cast<ptrdiff_t>(s_src[0]) * y;
    uint8_t *const out = static_cast<uint8_t *>(dst[0]) + static_cast<ptrdiff_t>(s_dst[0]) * y;
    const Taps rt = row_taps(y, s.sub_y, linear, ch);
    for (int x = 0; x < w; x++) {
      const int yc = sample<Src>(y_row, x) - k.y_off;
      int u8 = 0, v8 = 0;
      if constexpr (!s.gray) {
        const Taps ct = col_taps(x, s.sub_x, linear, cw);
        for (int c = 0; c < 2; c++) {
          const int sum =
              rt.w0 * (ct.w0 * chroma(c, ct.i0, rt.i0) + ct.w1 * chroma(c, ct.i1, rt.i0)) +
              rt.w1 * (ct.w0 * chroma(c, ct.i0, rt.i1) + ct.w1 * chroma(c, ct.i1, rt.i1));
          (c == 0 ? u8 : v8) = sum - 8 * k.c_off;
        }
      }
      const int half = 1 << (k.shift - 1), luma = k.cy * yc + half;
      const int r = clamp((luma + k.crv * v8) >> k.shift, k.max);
      const int g = clamp((luma - k.cgu * u8 - k.cgv * v8) >> k.shift, k.max);
      const int b = clamp((luma + k.cbu * u8) >> k.shift, k.max);
      put<Dst>(out, x, r, g, b);
    }
  }
}

}  // namespace

#define TAVO_VIDEO_TO_RGB_REF(name, from, to)                                  \
  TAVO_VIDEO_TO_RGB_KERNEL(name) {                                             \
    to_rgb<TAVO_VL_##from, TAVO_VL_##to>(src, s_src, dst, s_dst, w, h, color); \
  }
TAVO_VIDEO_TO_RGB_PAIRS(TAVO_VIDEO_TO_RGB_REF)
#undef TAVO_VIDEO_TO_RGB_REF

}  // namespace tavo::video::ref
