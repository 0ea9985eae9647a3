// Lookup of a conversion kernel by source and destination format and size, and the
// two kernel tables it reads.
#include "resize/bilinear.h"
#include "tavo/csc.h"

namespace {

// Table rows and columns of each color format; -1 where a format has none.
constexpr int yuv_table_row(int cs) {
  switch (cs) {
    case TAVO_CF_R8G8B8: return 0;
    case TAVO_CF_R8G8B8A8: return 1;
    case TAVO_CF_YUV444: return 2;
    case TAVO_CF_YUV444A8: return 3;
    case TAVO_CF_RGB565: return 4;
    case TAVO_CF_R10G10B10: return 5;
    case TAVO_CF_RGB888: return 6;
    case TAVO_CF_RGBA8888: return 7;
    default: return -1;
  }
}

constexpr int yuv_table_column(int cs) {
  switch (cs) {
    case TAVO_CF_YUV444: return 0;
    case TAVO_CF_YUV444A8: return 1;
    case TAVO_CF_P410: return 2;
    default: return -1;
  }
}

constexpr int rgb_table_row(int cs) {
  switch (cs) {
    case TAVO_CF_R8G8B8: return 0;
    case TAVO_CF_R8G8B8A8: return 1;
    case TAVO_CF_YUV444: return 2;
    case TAVO_CF_YUV444A8: return 3;
    case TAVO_CF_P410: return 4;
    case TAVO_CF_R10G10B10: return 5;
    default: return -1;
  }
}

constexpr int rgb_table_column(int cs) {
  switch (cs) {
    case TAVO_CF_RGB888: return 0;
    case TAVO_CF_RGBA8888: return 1;
    case TAVO_CF_RGB565: return 2;
    case TAVO_CF_RGBA5658: return 3;
    case TAVO_CF_RGB565A8: return 4;
    case TAVO_CF_ARGB8888: return 5;
    case TAVO_CF_BGRA8888: return 6;
    case TAVO_CF_BGR888: return 7;
    case TAVO_CF_R8G8B8: return 8;
    case TAVO_CF_R10G10B10: return 10;  // column 9 belongs to no format
    default: return -1;
  }
}

}  // namespace

extern "C" {

// One cell per line: [half][row][column], the rows and columns of the lookup above.
const tavo_fn_csc tavo_tbl_fn_csc_to_yuvplanar[48] = {
    // Half 0: equal sizes.
    // R8G8B8 to
    tavo_csc_r8g8b8_to_yuv444,  // YUV444
    nullptr,                    // YUV444A8
    nullptr,                    // P410
    // R8G8B8A8 to
    nullptr,                        // YUV444
    tavo_csc_r8g8b8a8_to_yuv444a8,  // YUV444A8
    nullptr,                        // P410
    // YUV444 to
    tavo_csc_yuv444x_to_yuv444x,  // YUV444
    nullptr,                      // YUV444A8
    nullptr,                      // P410
    // YUV444A8 to
    tavo_csc_yuv444x_to_yuv444x,  // YUV444
    tavo_csc_yuv444x_to_yuv444x,  // YUV444A8
    nullptr,                      // P410
    // RGB565 to
    tavo_csc_rgb565_to_yuv444,  // YUV444
    nullptr,                    // YUV444A8
    nullptr,                    // P410
    // R10G10B10 to
    nullptr,                     // YUV444
    nullptr,                     // YUV444A8
    tavo_csc_r10g10b10_to_p410,  // P410
    // RGB888 to
    tavo_csc_rgb888_to_yuv444,  // YUV444
    nullptr,                    // YUV444A8
    nullptr,                    // P410
    // RGBA8888 to
    nullptr,                        // YUV444
    tavo_csc_rgba8888_to_yuv444a8,  // YUV444A8
    nullptr,                        // P410
    // Half 1: scaled, none.
    // R8G8B8 to
    nullptr,  // YUV444
    nullptr,  // YUV444A8
    nullptr,  // P410
    // R8G8B8A8 to
    nullptr,  // YUV444
    nullptr,  // YUV444A8
    nullptr,  // P410
    // YUV444 to
    nullptr,  // YUV444
    nullptr,  // YUV444A8
    nullptr,  // P410
    // YUV444A8 to
    nullptr,  // YUV444
    nullptr,  // YUV444A8
    nullptr,  // P410
    // RGB565 to
    nullptr,  // YUV444
    nullptr,  // YUV444A8
    nullptr,  // P410
    // R10G10B10 to
    nullptr,  // YUV444
    nullptr,  // YUV444A8
    nullptr,  // P410
    // RGB888 to
    nullptr,  // YUV444
    nullptr,  // YUV444A8
    nullptr,  // P410
    // RGBA8888 to
    nullptr,  // YUV444
    nullptr,  // YUV444A8
    nullptr,  // P410
};

const tavo_fn_csc tavo_tbl_fn_csc_to_rgb[132] = {
    // Half 0: equal sizes.
    // R8G8B8 to
    tavo_csc_r8g8b8_to_rgb888,    // RGB888
    tavo_csc_r8g8b8_to_rgba8888,  // RGBA8888
    tavo_csc_r8g8b8_to_rgb565,    // RGB565
    nullptr,                      // RGBA5658
    tavo_csc_x8y8z8_to_xyz565a8,  // RGB565A8
    tavo_csc_r8g8b8_to_argb8888,  // ARGB8888
    tavo_csc_r8g8b8_to_bgra8888,  // BGRA8888
    nullptr,                      // BGR888
    nullptr,                      // R8G8B8
    nullptr,                      // (no format)
    nullptr,                      // R10G10B10
    // R8G8B8A8 to
    nullptr,                        // RGB888
    tavo_csc_r8g8b8a8_to_rgba8888,  // RGBA8888
    nullptr,                        // RGB565
    tavo_csc_r8g8b8a8_to_rgba5658,  // RGBA5658
    tavo_csc_x8y8z8a8_to_xyz565a8,  // RGB565A8
    tavo_csc_r8g8b8a8_to_argb8888,  // ARGB8888
    tavo_csc_r8g8b8a8_to_bgra8888,  // BGRA8888
    nullptr,                        // BGR888
    nullptr,                        // R8G8B8
    nullptr,                        // (no format)
    nullptr,                        // R10G10B10
    // YUV444 to
    tavo_csc_yuv444_to_rgb888,    // RGB888
    tavo_csc_yuv444_to_rgba8888,  // RGBA8888
    tavo_csc_yuv444_to_rgb565,    // RGB565
    nullptr,                      // RGBA5658
    tavo_csc_yuv444_to_rgb565a8,  // RGB565A8
    tavo_csc_yuv444_to_argb8888,  // ARGB8888
    tavo_csc_yuv444_to_bgra8888,  // BGRA8888
    nullptr,                      // BGR888
    tavo_csc_yuv444_to_r8g8b8,    // R8G8B8
    nullptr,                      // (no format)
    nullptr,                      // R10G10B10
    // YUV444A8 to
    nullptr,                        // RGB888
    tavo_csc_yuv444a8_to_rgba8888,  // RGBA8888
    nullptr,                        // RGB565
    tavo_csc_yuv444a8_to_rgba5658,  // RGBA5658
    tavo_csc_yuv444a8_to_rgb565a8,  // RGB565A8
    tavo_csc_yuv444a8_to_argb8888,  // ARGB8888
    tavo_csc_yuv444a8_to_bgra8888,  // BGRA8888
    nullptr,                        // BGR888
    nullptr,                        // R8G8B8
    nullptr,                        // (no format)
    nullptr,                        // R10G10B10
    // P410 to
    nullptr,                     // RGB888
    nullptr,                     // RGBA8888
    nullptr,                     // RGB565
    nullptr,                     // RGBA5658
    nullptr,                     // RGB565A8
    nullptr,                     // ARGB8888
    nullptr,                     // BGRA8888
    nullptr,                     // BGR888
    nullptr,                     // R8G8B8
    nullptr,                     // (no format)
    tavo_csc_p410_to_r10g10b10,  // R10G10B10
    // R10G10B10 to
    nullptr,  // RGB888
    nullptr,  // RGBA8888
    nullptr,  // RGB565
    nullptr,  // RGBA5658
    nullptr,  // RGB565A8
    nullptr,  // ARGB8888
    nullptr,  // BGRA8888
    nullptr,  // BGR888
    nullptr,  // R8G8B8
    nullptr,  // (no format)
    nullptr,  // R10G10B10
    // Half 1: scaled.
    // R8G8B8 to
    tavo_csc_rsz_r8g8b8_to_rgb888,    // RGB888
    tavo_csc_rsz_r8g8b8_to_rgba8888,  // RGBA8888
    nullptr,                          // RGB565
    nullptr,                          // RGBA5658
    nullptr,                          // RGB565A8
    nullptr,                          // ARGB8888
    nullptr,                          // BGRA8888
    nullptr,                          // BGR888
    nullptr,                          // R8G8B8
    nullptr,                          // (no format)
    nullptr,                          // R10G10B10
    // R8G8B8A8 to
    nullptr,                            // RGB888
    tavo_csc_rsz_r8g8b8a8_to_rgba8888,  // RGBA8888
    nullptr,                            // RGB565
    nullptr,                            // RGBA5658
    nullptr,                            // RGB565A8
    nullptr,                            // ARGB8888
    nullptr,                            // BGRA8888
    nullptr,                            // BGR888
    nullptr,                            // R8G8B8
    nullptr,                            // (no format)
    nullptr,                            // R10G10B10
    // YUV444 to
    tavo_csc_rsz_yuv444_to_rgb888,    // RGB888
    tavo_csc_rsz_yuv444_to_rgba8888,  // RGBA8888
    tavo_csc_rsz_yuv444_to_rgb565,    // RGB565
    nullptr,                          // RGBA5658
    nullptr,                          // RGB565A8
    nullptr,                          // ARGB8888
    nullptr,                          // BGRA8888
    nullptr,                          // BGR888
    nullptr,                          // R8G8B8
    nullptr,                          // (no format)
    nullptr,                          // R10G10B10
    // YUV444A8 to
    nullptr,                            // RGB888
    tavo_csc_rsz_yuv444a8_to_rgba8888,  // RGBA8888
    nullptr,                            // RGB565
    nullptr,                            // RGBA5658
    tavo_csc_rsz_yuv444a8_to_rgb565a8,  // RGB565A8
    nullptr,                            // ARGB8888
    nullptr,                            // BGRA8888
    nullptr,                            // BGR888
    nullptr,                            // R8G8B8
    nullptr,                            // (no format)
    nullptr,                            // R10G10B10
    // P410 to
    nullptr,  // RGB888
    nullptr,  // RGBA8888
    nullptr,  // RGB565
    nullptr,  // RGBA5658
    nullptr,  // RGB565A8
    nullptr,  // ARGB8888
    nullptr,  // BGRA8888
    nullptr,  // BGR888
    nullptr,  // R8G8B8
    nullptr,  // (no format)
    nullptr,  // R10G10B10
    // R10G10B10 to
    nullptr,  // RGB888
    nullptr,  // RGBA8888
    nullptr,  // RGB565
    nullptr,  // RGBA5658
    nullptr,  // RGB565A8
    nullptr,  // ARGB8888
    nullptr,  // BGRA8888
    nullptr,  // BGR888
    nullptr,  // R8G8B8
    nullptr,  // (no format)
    nullptr,  // R10G10B10
};

TAVO_API tavo_fn_csc tavo_imgp_get_fn_csc(int w_src, int h_src, int cs_src, int w_dst, int h_dst,
                                          int cs_dst, int *err) {
  const int scaled = w_src != w_dst || h_src != h_dst;
  tavo_fn_csc fn = nullptr;
  if (cs_dst >= 200 && cs_dst <= 799) {
    const int row = rgb_table_row(cs_src), col = rgb_table_column(cs_dst);
    if (row >= 0 && col >= 0) fn = tavo_tbl_fn_csc_to_rgb[scaled * 66 + row * 11 + col];
  } else if (cs_dst >= 10 && cs_dst <= 99) {
    const int row = yuv_table_row(cs_src), col = yuv_table_column(cs_dst);
    if (row >= 0 && col >= 0) fn = tavo_tbl_fn_csc_to_yuvplanar[scaled * 24 + row * 3 + col];
  }
  // The scaled kernels serve the sizes the resizer's creator accepts, whose steps and
  // positions fit its fixed-point words. Sizes of 0 or less keep their kernel, which
  // writes nothing for them.
  if (fn != nullptr && scaled && w_src > 0 && h_src > 0 && w_dst > 0 && h_dst > 0 &&
      !(tavo::rsz::axis_fits(w_src, w_dst) && tavo::rsz::axis_fits(h_src, h_dst)))
    fn = nullptr;
  if (fn == nullptr && err != nullptr) *err = TAVO_ERR_UNSUPPORTED;
  return fn;
}

}  // extern "C"
