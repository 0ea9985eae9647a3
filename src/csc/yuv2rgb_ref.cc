// YUV 4:4:4 to RGB, the reference: one pixel at a time through yuv_to_rgb.
#include "csc/kernels.h"
#include "csc/pixel.h"

namespace tavo::csc::ref {
namespace {

// Whole pixels in the byte order of CS; every source plane steps by s_src[0].
template <int CS, bool kAlpha>
void to_whole(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
              const int s_dst[4]) {
  constexpr PixelOrder o = pixel_order(CS);
  for (int y = 0; y < h; y++) {
    const uint8_t *__restrict py = src_row(src[0], s_src[0], y),
                              *__restrict pu = src_row(src[1], s_src[0], y),
                              *__restrict pv = src_row(src[2], s_src[0], y);
    const uint8_t *__restrict pa = kAlpha ? src_row(src[3], s_src[0], y) : nullptr;
    uint8_t *__restrict d = dst_row(dst[o.start], s_dst[0], y);
    for (int x = 0; x < w; x++) {
      const Rgb c = yuv_to_rgb(py[x], pu[x], pv[x]);
      const uint8_t comp[4] = {c.r, c.g, c.b, kAlpha ? pa[x] : uint8_t{255}};
      store_pixel<CS>(d + o.bytes * x, comp);
    }
  }
}

// Byte slots: component k of 'slot' (R, G, B, A) goes through dst[slot[k]], 4 bytes
// per pixel, each element with its own pitch; each source plane with its own pitch.
template <bool kAlpha>
void to_slots(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
              const int s_dst[4], int r_slot, int g_slot, int b_slot, int a_slot) {
  for (int y = 0; y < h; y++) {
    const uint8_t *__restrict py = src_row(src[0], s_src[0], y),
                              *__restrict pu = src_row(src[1], s_src[1], y),
                              *__restrict pv = src_row(src[2], s_src[2], y);
    const uint8_t *__restrict pa = kAlpha ? src_row(src[3], s_src[3], y) : nullptr;
    uint8_t *__restrict dr = dst_row(dst[r_slot], s_dst[r_slot], y),
                        *__restrict dg = dst_row(dst[g_slot], s_dst[g_slot], y),
                        *__restrict db = dst_row(dst[b_slot], s_dst[b_slot], y),
                        *__restrict da = dst_row(dst[a_slot], s_dst[a_slot], y);
    for (int x = 0; x < w; x++) {
      const Rgb c = yuv_to_rgb(py[x], pu[x], pv[x]);
      dr[4 * x] = c.r;
      dg[4 * x] = c.g;
      db[4 * x] = c.b;
      da[4 * x] = kAlpha ? pa[x] : 255;
    }
  }
}

// rgb565 plane 0 and, with kAlphaPlane, an alpha plane 1 (255 or source plane 3).
template <bool kAlphaPlane, bool kSourceAlpha>
void to_565(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
            const int s_dst[4]) {
  planes_to_565<kAlphaPlane, kSourceAlpha>(src, w, h, s_src, dst, s_dst, YuvToRgb{});
}

}  // namespace

TAVO_CSC_KERNEL(yuv444_to_rgb888) {
  with_order24(
      cs_dst, [&](auto cs) { to_whole<decltype(cs)::value, false>(src, w, h, s_src, dst, s_dst); });
}
TAVO_CSC_KERNEL(yuv444_to_rgba8888) {
  with_order32(
      cs_dst, [&](auto cs) { to_whole<decltype(cs)::value, false>(src, w, h, s_src, dst, s_dst); });
}
TAVO_CSC_KERNEL(yuv444a8_to_rgba8888) {
  with_order32(cs_dst,
               [&](auto cs) { to_whole<decltype(cs)::value, true>(src, w, h, s_src, dst, s_dst); });
}
TAVO_CSC_KERNEL(yuv444_to_argb8888) { to_slots<false>(src, w, h, s_src, dst, s_dst, 1, 2, 3, 0); }
TAVO_CSC_KERNEL(yuv444a8_to_argb8888) { to_slots<true>(src, w, h, s_src, dst, s_dst, 1, 2, 3, 0); }
TAVO_CSC_KERNEL(yuv444_to_bgra8888) { to_slots<false>(src, w, h, s_src, dst, s_dst, 2, 1, 0, 3); }
TAVO_CSC_KERNEL(yuv444a8_to_bgra8888) { to_slots<true>(src, w, h, s_src, dst, s_dst, 2, 1, 0, 3); }
TAVO_CSC_KERNEL(yuv444_to_rgb565) { to_565<false, false>(src, w, h, s_src, dst, s_dst); }
TAVO_CSC_KERNEL(yuv444_to_rgb565a8) { to_565<true, false>(src, w, h, s_src, dst, s_dst); }
TAVO_CSC_KERNEL(yuv444a8_to_rgb565a8) { to_565<true, true>(src, w, h, s_src, dst, s_dst); }

TAVO_CSC_KERNEL(yuv444a8_to_rgba5658) { planes_to_5658(src, w, h, s_src, dst, s_dst, YuvToRgb{}); }

TAVO_CSC_KERNEL(yuv444_to_r8g8b8) {
  for (int y = 0; y < h; y++) {
    const uint8_t *__restrict py = src_row(src[0], s_src[0], y),
                              *__restrict pu = src_row(src[1], s_src[1], y),
                              *__restrict pv = src_row(src[2], s_src[2], y);
    uint8_t *__restrict dr = dst_row(dst[0], s_dst[0], y),
                        *__restrict dg = dst_row(dst[1], s_dst[1], y),
                        *__restrict db = dst_row(dst[2], s_dst[2], y);
    for (int x = 0; x < w; x++) {
      const Rgb c = yuv_to_rgb(py[x], pu[x], pv[x]);
      dr[x] = c.r;
      dg[x] = c.g;
      db[x] = c.b;
    }
  }
}

}  // namespace tavo::csc::ref
