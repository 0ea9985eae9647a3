// YUV 4:4:4 to RGB, the reference: one pixel at a time through yuv_to_rgb.
#include "csc/yuv2rgb_ref.h"

#include "csc/pixel.h"
#include "csc/rows_ref.h"

namespace tavo::csc::ref {

// Converts 4:4:4 planes to each RGB layout in scalar code. The packed kernels hand a YuvToRgb
// functor to a shared row loop that differs by destination layout, while the planar kernel at the
// end walks its rows itself. The SIMD versions must match these results bit for bit, so a change
// to the arithmetic here has to be made there too.
TAVO_CSC_KERNEL(yuv444_to_rgb888) {
  rows_to_whole24<false>(src, w, h, s_src, dst, s_dst, cs_dst, YuvToRgb{});
}
TAVO_CSC_KERNEL(yuv444_to_rgba8888) {
  rows_to_whole32<false>(src, w, h, s_src, dst, s_dst, cs_dst, YuvToRgb{});
}
// The true flag goes with a fourth source plane, src[3], holding alpha; sources without one pass
// false.
TAVO_CSC_KERNEL(yuv444a8_to_rgba8888) {
  rows_to_whole32<true>(src, w, h, s_src, dst, s_dst, cs_dst, YuvToRgb{});
}
TAVO_CSC_KERNEL(yuv444_to_argb8888) {
  // The slot table fixes where each component goes, so cs_dst is not passed on, unlike in the
  // whole-pixel kernels above.
  rows_to_slots<false>(src, w, h, s_src, dst, s_dst, kArgbSlots, YuvToRgb{});
}
TAVO_CSC_KERNEL(yuv444a8_to_argb8888) {
  rows_to_slots<true>(src, w, h, s_src, dst, s_dst, kArgbSlots, YuvToRgb{});
}
TAVO_CSC_KERNEL(yuv444_to_bgra8888) {
  rows_to_slots<false>(src, w, h, s_src, dst, s_dst, kBgraSlots, YuvToRgb{});
}
TAVO_CSC_KERNEL(yuv444a8_to_bgra8888) {
  rows_to_slots<true>(src, w, h, s_src, dst, s_dst, kBgraSlots, YuvToRgb{});
}
TAVO_CSC_KERNEL(yuv444_to_rgb565) {
  rows_to_565<false, false>(src, w, h, s_src, dst, s_dst, YuvToRgb{});
}
TAVO_CSC_KERNEL(yuv444_to_rgb565a8) {
  // The first flag goes with a destination alpha plane, the second with a source one.
  rows_to_565<true, false>(src, w, h, s_src, dst, s_dst, YuvToRgb{});
}
TAVO_CSC_KERNEL(yuv444a8_to_rgb565a8) {
  rows_to_565<true, true>(src, w, h, s_src, dst, s_dst, YuvToRgb{});
}
TAVO_CSC_KERNEL(yuv444a8_to_rgba5658) { rows_to_5658(src, w, h, s_src, dst, s_dst, YuvToRgb{}); }

TAVO_CSC_KERNEL(yuv444_to_r8g8b8) {
  for (int y = 0; y < h; y++) {
    const uint8_t *__restrict py = src_row(src[0], s_src[0], y),
                              *__restrict pu = src_row(src[1], s_src[1], y),
                              *__restrict pv = src_row(src[2], s_src[2], y);
    // __restrict promises that no written plane overlaps another plane, so converting in place is
    // not allowed.
    uint8_t *__restrict dr = dst_row(dst[0], s_dst[0], y),
                        *__restrict dg = dst_row(dst[1], s_dst[1], y),
                        *__restrict db = dst_row(dst[2], s_dst[2], y);
    for (int x = 0; x < w; x++) {
      // Y 100, U 128, V 228 gives red 100 + 140 = 240, green 100 - 71 = 29 and blue 100.
      const Rgb c = yuv_to_rgb(py[x], pu[x], pv[x]);
      dr[x] = c.r;
      dg[x] = c.g;
      db[x] = c.b;
    }
  }
}

}  // namespace tavo::csc::ref
