// 10-bit planar YUV and RGB, the 8-bit YUV 4:4:4 copy and the 16-bit 4:2:0
// reduction, the reference.
#include "csc/highbd_ref.h"

#include <string.h>

#include "csc/pixel.h"
#include "tavo/buffer.h"

namespace tavo::csc::ref {
namespace {

// The 10-bit kernels count every pitch in 16-bit samples; rows may start at any
// address.
template <Sample3 (*kConvert)(int, int, int)>
void convert10(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
               const int s_dst[4]) {
  for (int y = 0; y < h; y++) {
    // Each pitch is widened before doubling, so the product cannot overflow int. __restrict
    // requires destination rows to overlap neither the source rows nor each other, which rules out
    // converting in place.
    const uint8_t *__restrict p0 = src_row(src[0], 2 * ptrdiff_t{s_src[0]}, y),
                              *__restrict p1 = src_row(src[1], 2 * ptrdiff_t{s_src[1]}, y),
                              *__restrict p2 = src_row(src[2], 2 * ptrdiff_t{s_src[2]}, y);
    uint8_t *__restrict d0 = dst_row(dst[0], 2 * ptrdiff_t{s_dst[0]}, y),
                        *__restrict d1 = dst_row(dst[1], 2 * ptrdiff_t{s_dst[1]}, y),
                        *__restrict d2 = dst_row(dst[2], 2 * ptrdiff_t{s_dst[2]}, y);
    for (int x = 0; x < w; x++) {
      // Samples above 1023 enter unmasked and only results are clamped: Y 1023, U 512, V 1023
      // gives red 1023 + 717, clamped to 1023, and green 1023 - 365 = 658.
      const Sample3 c = kConvert(load16(p0, x), load16(p1, x), load16(p2, x));
      store16(d0, x, c.c0);
      store16(d1, x, c.c1);
      store16(d2, x, c.c2);
    }
  }
}

// memcpy takes a size_t, so a negative w would become a huge length; the caller must return before
// that.
void copy_plane(const void *src, int s_src, void *dst, int s_dst, int w, int h) {
  for (int y = 0; y < h; y++) memcpy(dst_row(dst, s_dst, y), src_row(src, s_src, y), w);
}

// Bits 9..2 of each sample, no rounding.
void reduce_plane(const void *src, int s_src, void *dst, int s_dst, int w, int h) {
  for (int y = 0; y < h; y++) {
    // The pitch counts bytes here; an odd one rounds down, 1921 to 1920 and -3 to -4.
    const uint8_t *__restrict p = src_row(src, even_pitch(s_src), y);
    uint8_t *__restrict d = dst_row(dst, s_dst, y);
    for (int x = 0; x < w; x++) d[x] = static_cast<uint8_t>(load16(p, x) >> 2);
  }
}

}  // namespace

TAVO_CSC_KERNEL(p410_to_r10g10b10) { convert10<yuv10_to_rgb10>(src, w, h, s_src, dst, s_dst); }
TAVO_CSC_KERNEL(r10g10b10_to_p410) { convert10<rgb10_to_yuv10>(src, w, h, s_src, dst, s_dst); }

TAVO_CSC_KERNEL(yuv444x_to_yuv444x) {
  if (w <= 0) return;
  // Without a source alpha plane, a YUV444A8 destination keeps whatever dst[3] held.
  const int planes = src[3] != nullptr && cs_dst == TAVO_CF_YUV444A8 ? 4 : 3;
  for (int k = 0; k < planes; k++) copy_plane(src[k], s_src[k], dst[k], s_dst[k], w, h);
}

TAVO_CSC_KERNEL(p010_to_yuv420) {
  if (w <= 0) return;
  reduce_plane(src[0], s_src[0], dst[0], s_dst[0], w, h);
  // Halving rounds down: a 5 by 5 picture has 2 by 2 chroma samples per plane, a one-row picture
  // none.
  if (h < 2) return;
  for (int k = 1; k < 3; k++) reduce_plane(src[k], s_src[k], dst[k], s_dst[k], w >> 1, h >> 1);
}

}  // namespace tavo::csc::ref
