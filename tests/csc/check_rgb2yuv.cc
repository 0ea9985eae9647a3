// RGB to YUV 4:4:4 kernels against their references and the model.
#include "csc/rgb2yuv_ref.h"
#include "pictures.h"

namespace tavo::test::csc {
namespace ref = tavo::csc::ref;

namespace {

void check_rgb2yuv(Checker &chk) {
  const Kernel kernels[] = {
      {"r8g8b8_to_yuv444", tavo_csc_r8g8b8_to_yuv444, ref::r8g8b8_to_yuv444, Fmt::kR8G8B8,
       Fmt::kYuv444, Op::kRgbToYuv},
      {"r8g8b8a8_to_yuv444a8", tavo_csc_r8g8b8a8_to_yuv444a8, ref::r8g8b8a8_to_yuv444a8,
       Fmt::kR8G8B8A8, Fmt::kYuv444A8, Op::kRgbToYuv},
      {"rgb888_to_yuv444", tavo_csc_rgb888_to_yuv444, ref::rgb888_to_yuv444, Fmt::kRgb888,
       Fmt::kYuv444, Op::kRgbToYuv},
      {"rgba8888_to_yuv444a8", tavo_csc_rgba8888_to_yuv444a8, ref::rgba8888_to_yuv444a8,
       Fmt::kRgba8888, Fmt::kYuv444A8, Op::kRgbToYuv},
      {"rgb565_to_yuv444", tavo_csc_rgb565_to_yuv444, ref::rgb565_to_yuv444, Fmt::kRgb565,
       Fmt::kYuv444, Op::kRgbToYuv},
  };
  // The table's functions are compared here over the shared cases; check_rgb2yuv_all adds a sweep
  // of colours for the first of them.
  for (const Kernel &k : kernels) check_kernel(chk, k, conversion_cases());
}

// Every (R, G) pair against several blue values, through the vector path: the
// saturation of U and V at 256 sits at the corners.
void check_rgb2yuv_all(Checker &chk) {
  if (!chk.want("r8g8b8_to_yuv444 all red-green")) return;
  // Six arrays of 65536 bytes are static to keep 384 KiB off the stack.
  static uint8_t r[256 * 256], g[256 * 256], b[256 * 256], yuv[3][256 * 256];
  // Red is the row and green the column of a 256 x 256 picture: i = 0x1234 gives R 18 and G 52.
  for (int i = 0; i < 256 * 256; i++) {
    r[i] = static_cast<uint8_t>(i >> 8);
    g[i] = static_cast<uint8_t>(i);
  }
  for (int blue : {0, 1, 2, 127, 128, 129, 200, 254, 255}) {
    // Only blue changes between passes; red and green stay as filled above, and the output is
    // overwritten each time.
    for (uint8_t &s : b) s = static_cast<uint8_t>(blue);
    void *const src[4] = {r, g, b, nullptr};
    void *const dst[4] = {yuv[0], yuv[1], yuv[2], nullptr};
    // The stride equals the width, so the rows are contiguous and the same index i finds a pixel
    // in the source and in the output planes.
    const int s[4] = {256, 256, 256, 256};
    tavo_csc_r8g8b8_to_yuv444(src, 256, 256, s, 600, dst, 256, 256, s, 13);
    for (int i = 0; i < 256 * 256; i++) {
      // The kernel is held directly against the model here, without the reference, and the first
      // wrong colour ends the sweep.
      const std::array<int, 3> c = model_rgb_to_yuv(r[i], g[i], blue);
      if (yuv[0][i] != c[0] || yuv[1][i] != c[1] || yuv[2][i] != c[2]) {
        chk.fail("R " + std::to_string(r[i]) + " G " + std::to_string(g[i]) + " B " +
                 std::to_string(blue) + ": got " + std::to_string(yuv[0][i]) + " " +
                 std::to_string(yuv[1][i]) + " " + std::to_string(yuv[2][i]));
        return;
      }
    }
  }
}

}  // namespace

void register_rgb2yuv_checks(CheckRegistry &r) {
  r.add("rgb2yuv", check_rgb2yuv);
  r.add("rgb2yuv_all", check_rgb2yuv_all);
}

}  // namespace tavo::test::csc
