// Every kernel against its reference and the model, and the addressing rules the
// kernels share, on small pictures.
#include <gtest/gtest.h>
#include <string.h>

#include <vector>

#include "common/checkasm.h"
#include "tavo/csc.h"

namespace tavo::test {
void tavo_register_checks_csc(CheckRegistry &r);
}

namespace {

TEST(Csc, KernelsAgainstReferenceAndModel) {
  tavo::test::run_checks_in_gtest(tavo::test::tavo_register_checks_csc);
}

// One grey-blue YUV pixel (R, G, B) = (16, 15, 240) repeated over 20 x 2 pixels.
struct YuvSource {
  std::vector<uint8_t> y = std::vector<uint8_t>(40, 41), u = std::vector<uint8_t>(40, 240),
                       v = std::vector<uint8_t>(40, 110), a = std::vector<uint8_t>(40, 7);
  void *planes[4] = {y.data(), u.data(), v.data(), a.data()};
  int pitch[4] = {20, 20, 20, 20};
};

// The byte order of every whole-pixel destination code, reached through the element
// of dst that names the first byte in memory.
TEST(Csc, WholePixelByteOrders) {
  const struct {
    tavo_fn_csc fn;
    int cs;
    int bytes;
    uint8_t pixel[4];
  } kCases[] = {
      {tavo_csc_yuv444_to_rgb888, 400, 3, {16, 15, 240}},
      {tavo_csc_yuv444_to_rgb888, 401, 3, {240, 15, 16}},
      {tavo_csc_yuv444_to_rgba8888, 500, 4, {16, 15, 240, 255}},
      {tavo_csc_yuv444_to_rgba8888, 501, 4, {240, 15, 16, 255}},
      {tavo_csc_yuv444_to_rgba8888, 502, 4, {255, 16, 15, 240}},
      {tavo_csc_yuv444_to_rgba8888, 503, 4, {255, 240, 15, 16}},
      {tavo_csc_yuv444a8_to_rgba8888, 502, 4, {7, 16, 15, 240}},
      {tavo_csc_r8g8b8_to_rgb888, 401, 3, {110, 240, 41}},
      {tavo_csc_r8g8b8_to_rgba8888, 503, 4, {255, 110, 240, 41}},
      {tavo_csc_r8g8b8a8_to_rgba8888, 501, 4, {110, 240, 41, 7}},
  };
  for (const auto &c : kCases) {
    YuvSource src;
    std::vector<uint8_t> out(2 * 100, 0xA5);
    // R, G, B, A addresses: element 'start' holds the buffer's first byte; the others
    // point elsewhere, so a kernel starting at the wrong one writes out of place.
    const int start = c.cs == 400 || c.cs == 500 ? 0 : c.cs == 401 || c.cs == 501 ? 2 : 3;
    void *dst[4] = {out.data() + 50, out.data() + 60, out.data() + 70, out.data() + 80};
    dst[start] = out.data();
    const int pitch[4] = {100, 1, 1, 1};
    c.fn(src.planes, 20, 2, src.pitch, 0, dst, 20, 2, pitch, c.cs);
    for (int y = 0; y < 2; y++)
      for (int x = 0; x < 20; x++)
        ASSERT_EQ(memcmp(&out[100 * y + c.bytes * x], c.pixel, c.bytes), 0)
            << "cs " << c.cs << " pixel " << x << ", " << y;
    // Nothing beyond the 20 pixels of each row.
    for (int y = 0; y < 2; y++)
      for (int x = 20 * c.bytes; x < 100; x++) ASSERT_EQ(out[100 * y + x], 0xA5) << "cs " << c.cs;
  }
}

// Byte-slot kernels write every byte of every pixel: the colour and, without an alpha
// plane, 255.
TEST(Csc, ByteSlotAlpha) {
  const struct {
    tavo_fn_csc fn;
    uint8_t pixel[4];  // bytes 0..3 of each pixel in memory
  } kCases[] = {
      {tavo_csc_yuv444_to_argb8888, {255, 16, 15, 240}},
      {tavo_csc_yuv444_to_bgra8888, {240, 15, 16, 255}},
      {tavo_csc_yuv444a8_to_argb8888, {7, 16, 15, 240}},
      {tavo_csc_r8g8b8_to_argb8888, {255, 41, 240, 110}},
      {tavo_csc_r8g8b8a8_to_bgra8888, {110, 240, 41, 7}},
  };
  for (const auto &c : kCases) {
    YuvSource src;
    std::vector<uint8_t> out(80, 0xA5);
    void *dst[4] = {out.data(), out.data() + 1, out.data() + 2, out.data() + 3};
    const int pitch[4] = {80, 80, 80, 80};
    c.fn(src.planes, 20, 1, src.pitch, 0, dst, 20, 1, pitch, 0);
    for (int i = 0; i < 80; i++) ASSERT_EQ(out[i], c.pixel[i % 4]) << "byte " << i;
  }
}

TEST(Csc, Rgb565RowsStepByEvenPitches) {
  YuvSource src;
  // An odd pitch of 41 steps rows by 40 bytes; the alpha plane keeps its own pitch.
  std::vector<uint8_t> out(200, 0xA5), alpha(100, 0xA5);
  void *dst[4] = {out.data(), alpha.data(), nullptr, nullptr};
  const int pitch[4] = {41, 21, 0, 0};
  tavo_csc_x8y8z8_to_xyz565a8(src.planes, 20, 2, src.pitch, 0, dst, 20, 2, pitch, 0);
  // R, G, B = 41, 240, 110 as rgb565, low byte first, over 2 rows of 40 bytes.
  const int p = (41 & 0xF8) << 8 | (240 & 0xFC) << 3 | 110 >> 3;
  for (int i = 0; i < 80; i++) EXPECT_EQ(out[i], i % 2 ? p >> 8 : p & 0xFF) << i;
  EXPECT_EQ(out[80], 0xA5);
  for (int i = 0; i < 20; i++) EXPECT_EQ(alpha[i], 255);
  EXPECT_EQ(alpha[20], 0xA5);
  EXPECT_EQ(alpha[21], 255);
}

TEST(Csc, Rgba5658RowsAreThreeBytesAPixel) {
  YuvSource src;
  std::vector<uint8_t> out(200, 0xA5);
  void *dst[4] = {out.data(), out.data() + 2, nullptr, nullptr};
  const int pitch[4] = {61, 61, 0, 0};  // odd pitches are used as they are
  tavo_csc_yuv444a8_to_rgba5658(src.planes, 20, 2, src.pitch, 0, dst, 20, 2, pitch, 0);
  const uint16_t p = (16 & 0xF8) << 8 | (15 & 0xFC) << 3 | 240 >> 3;
  for (int y = 0; y < 2; y++) {
    for (int x = 0; x < 20; x++) {
      EXPECT_EQ(out[61 * y + 3 * x], p & 0xFF);
      EXPECT_EQ(out[61 * y + 3 * x + 1], p >> 8);
      EXPECT_EQ(out[61 * y + 3 * x + 2], 7);
    }
    EXPECT_EQ(out[61 * y + 60], 0xA5);
  }
}

TEST(Csc, TenBitPitchesCountSamples) {
  std::vector<uint16_t> src(300, 512), dst(300, 0xA5A5);
  void *s[4] = {src.data(), src.data() + 1, src.data() + 2, nullptr};
  void *d[4] = {dst.data(), dst.data() + 1, dst.data() + 2, nullptr};
  const int pitch[4] = {100, 100, 100, 0};  // 200 bytes
  tavo_csc_p410_to_r10g10b10(s, 1, 3, pitch, 0, d, 1, 3, pitch, 0);
  for (int i = 0; i < 300; i++) EXPECT_EQ(dst[i], i % 100 < 3 ? 512 : 0xA5A5) << i;
}

TEST(Csc, Yuv444CopyAlphaOnlyForYuv444A8) {
  YuvSource src;
  for (const auto &[cs, src_alpha, copied] : {std::tuple{TAVO_CF_YUV444, true, false},
                                              {TAVO_CF_YUV444A8, false, false},
                                              {TAVO_CF_YUV444A8, true, true}}) {
    std::vector<uint8_t> out[4];
    void *dst[4];
    for (int k = 0; k < 4; k++) {
      out[k].assign(40, 0xA5);
      dst[k] = out[k].data();
    }
    void *s[4] = {src.planes[0], src.planes[1], src.planes[2], src_alpha ? src.planes[3] : nullptr};
    tavo_csc_yuv444x_to_yuv444x(s, 20, 2, src.pitch, TAVO_CF_YUV444A8, dst, 20, 2, src.pitch, cs);
    EXPECT_EQ(out[0], src.y);
    EXPECT_EQ(out[2], src.v);
    EXPECT_EQ(out[3], copied ? src.a : std::vector<uint8_t>(40, 0xA5)) << cs;
  }
}

TEST(Csc, P010OddSizes) {
  // 5 x 3: 2 x 1 chroma samples.
  std::vector<uint16_t> y(15, 400), u(6, 800), v(6, 1023);
  std::vector<uint8_t> dy(15, 0xA5), du(6, 0xA5), dv(6, 0xA5);
  void *s[4] = {y.data(), u.data(), v.data(), nullptr},
       *d[4] = {dy.data(), du.data(), dv.data(), nullptr};
  const int ss[4] = {10, 6, 6, 0}, sd[4] = {5, 3, 3, 0};
  tavo_csc_p010_to_yuv420(s, 5, 3, ss, TAVO_CF_P010, d, 5, 3, sd, TAVO_CF_YUV420);
  EXPECT_EQ(dy, std::vector<uint8_t>(15, 100));
  EXPECT_EQ(du, (std::vector<uint8_t>{200, 200, 0xA5, 0xA5, 0xA5, 0xA5}));
  EXPECT_EQ(dv, (std::vector<uint8_t>{255, 255, 0xA5, 0xA5, 0xA5, 0xA5}));
}

TEST(Csc, EmptyPicturesWriteNothing) {
  YuvSource src;
  std::vector<uint8_t> out(100, 0xA5);
  void *dst[4] = {out.data(), out.data() + 1, out.data() + 2, out.data() + 3};
  const int pitch[4] = {100, 100, 100, 100};
  for (tavo_fn_csc fn : {tavo_csc_yuv444_to_rgba8888, tavo_csc_r8g8b8_to_rgb888,
                         tavo_csc_yuv444x_to_yuv444x, tavo_csc_p010_to_yuv420}) {
    fn(src.planes, 0, 2, src.pitch, 0, dst, 0, 2, pitch, 500);
    fn(src.planes, 5, 0, src.pitch, 0, dst, 5, 0, pitch, 500);
    fn(src.planes, -3, -3, src.pitch, 0, dst, -3, -3, pitch, 500);
  }
  EXPECT_EQ(out, std::vector<uint8_t>(100, 0xA5));
}

}  // namespace
