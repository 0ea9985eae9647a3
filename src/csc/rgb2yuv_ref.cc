// RGB to YUV 4:4:4, the reference: one pixel at a time through rgb_to_yuv. Every
// source plane or byte slot and every destination plane steps by its own pitch.
#include "csc/rgb2yuv_ref.h"

#include "csc/pixel.h"

namespace tavo::csc::ref {
namespace {

// Sources whose components sit 'step' bytes apart in each of planes 0, 1, 2 (and 3):
// planar (step 1) or packed byte slots (step 3 or 4).
template <int kStep, bool kAlpha>
void rgb_to_yuv_rows(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
                     const int s_dst[4]) {
  for (int y = 0; y < h; y++) {
    const uint8_t *__restrict pr = src_row(src[0], s_src[0], y),
                              *__restrict pg = src_row(src[1], s_src[1], y),
                              *__restrict pb = src_row(src[2], s_src[2], y);
    uint8_t *__restrict dy = dst_row(dst[0], s_dst[0], y),
                        *__restrict du = dst_row(dst[1], s_dst[1], y),
                        *__restrict dv = dst_row(dst[2], s_dst[2], y);
    for (int x = 0; x < w; x++) {
      const Yuv c = rgb_to_yuv(pr[kStep * x], pg[kStep * x], pb[kStep * x]);
      dy[x] = c.y;
      du[x] = c.u;
      dv[x] = c.v;
    }
    if constexpr (kAlpha) {
      const uint8_t *__restrict pa = src_row(src[3], s_src[3], y);
      uint8_t *__restrict da = dst_row(dst[3], s_dst[3], y);
      for (int x = 0; x < w; x++) da[x] = pa[kStep * x];
    }
  }
}

}  // namespace

TAVO_CSC_KERNEL(r8g8b8_to_yuv444) { rgb_to_yuv_rows<1, false>(src, w, h, s_src, dst, s_dst); }
TAVO_CSC_KERNEL(r8g8b8a8_to_yuv444a8) { rgb_to_yuv_rows<1, true>(src, w, h, s_src, dst, s_dst); }
TAVO_CSC_KERNEL(rgb888_to_yuv444) { rgb_to_yuv_rows<3, false>(src, w, h, s_src, dst, s_dst); }
TAVO_CSC_KERNEL(rgba8888_to_yuv444a8) { rgb_to_yuv_rows<4, true>(src, w, h, s_src, dst, s_dst); }

TAVO_CSC_KERNEL(rgb565_to_yuv444) {
  for (int y = 0; y < h; y++) {
    const uint8_t *__restrict p = src_row(src[0], even_pitch(s_src[0]), y);
    uint8_t *__restrict dy = dst_row(dst[0], s_dst[0], y),
                        *__restrict du = dst_row(dst[1], s_dst[1], y),
                        *__restrict dv = dst_row(dst[2], s_dst[2], y);
    for (int x = 0; x < w; x++) {
      const Rgb c = unpack565(load16(p, x));
      const Yuv o = rgb_to_yuv(c.r, c.g, c.b);
      dy[x] = o.y;
      du[x] = o.u;
      dv[x] = o.v;
    }
  }
}

}  // namespace tavo::csc::ref
