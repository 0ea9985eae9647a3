// The listed colour values, through the exported kernels (on rows of 17 pixels, so
// that vector steps and tails both see them) and the per-pixel formulas.
#include <gtest/gtest.h>

#include <vector>

#include "csc/pixel.h"
#include "tavo/csc.h"

namespace {

// One more than 16, so a step of 8 or 16 pixels leaves exactly one pixel for the tail, and that is
// the pixel whose value convert returns.
constexpr int kW = 17;

// Runs 'fn' on a kW x 1 picture of planes of 'in_bytes' per sample whose every pixel
// is 'in' (one value per plane), into planes of 'out_bytes' per sample; returns the
// last pixel written, one value per destination plane.
std::vector<int> convert(tavo_fn_csc fn, const std::vector<int> &in, int in_bytes, int out_planes,
                         int out_bytes, int cs_dst) {
  std::vector<std::vector<uint8_t>> src(in.size()), dst(out_planes);
  // Planes beyond those in use keep a null address and a zero pitch.
  void *s[4] = {}, *d[4] = {};
  int ss[4] = {}, sd[4] = {};
  for (size_t k = 0; k < in.size(); k++) {
    src[k].resize(kW * in_bytes);
    // Samples are laid out low byte first: 0xF800 with two bytes per sample becomes 0x00, 0xF8.
    for (int x = 0; x < kW; x++)
      for (int b = 0; b < in_bytes; b++) src[k][x * in_bytes + b] = uint8_t(in[k] >> (8 * b));
    s[k] = src[k].data();
    ss[k] = kW * in_bytes;
  }
  for (int k = 0; k < out_planes; k++) {
    // The fill makes skipped pixels visible: one left at 0xA5 differs from its neighbours or from
    // the value the caller expects.
    dst[k].assign(kW * out_bytes, 0xA5);
    d[k] = dst[k].data();
    sd[k] = kW * out_bytes;
  }
  // Pitches are passed in bytes, so kernels that count them in samples can't go through this
  // helper; the TenBit test has its own runner for them. The source code is 0 for all callers.
  fn(s, kW, 1, ss, 0, d, kW, 1, sd, cs_dst);
  std::vector<int> out;
  for (int k = 0; k < out_planes; k++) {
    int v = 0;
    // Rebuilds the sample low byte first. A 4-byte pixel with alpha 255 sets the top bit of the
    // int, and the expected values are built by the same shifts so that they match.
    for (int b = 0; b < out_bytes; b++) v |= dst[k][(kW - 1) * out_bytes + b] << (8 * b);
    // The first 16 pixels must equal the last one, so the vector path and the tail have to agree.
    for (int x = 0; x < kW - 1; x++)
      EXPECT_EQ(memcmp(&dst[k][x * out_bytes], &dst[k][(kW - 1) * out_bytes], out_bytes), 0);
    out.push_back(v);
  }
  return out;
}

// Each colour goes through the formula and then through the planar, 32-bit, 24-bit and 565 stores,
// which shows whether a failure lies in the conversion or in one store. For (238, 14, 14) the 565
// word is 0xE800 | 0x60 | 0x01 = 0xE861.
TEST(Colour, YuvToRgb) {
  const struct {
    int y, u, v, r, g, b, rgb565;  // rgb565 -1 where none is listed
  } kCases[] = {
      {128, 128, 128, 128, 128, 128, 0x8410}, {255, 128, 128, 255, 255, 255, 0xFFFF},
      {0, 128, 128, 0, 0, 0, 0x0000},         {81, 90, 240, 238, 14, 14, 0xE861},
      {145, 54, 34, 13, 238, 14, -1},         {41, 240, 110, 16, 15, 240, -1},
      {100, 127, 128, 100, 100, 98, -1},      {100, 128, 127, 99, 101, 100, -1},
      {100, 0, 255, 255, 53, 0, -1},
  };
  for (const auto &c : kCases) {
    const tavo::csc::Rgb p = tavo::csc::yuv_to_rgb(c.y, c.u, c.v);
    EXPECT_EQ((std::vector<int>{p.r, p.g, p.b}), (std::vector<int>{c.r, c.g, c.b}))
        << c.y << " " << c.u << " " << c.v;
    EXPECT_EQ(convert(tavo_csc_yuv444_to_r8g8b8, {c.y, c.u, c.v}, 1, 3, 1, 0),
              (std::vector<int>{c.r, c.g, c.b}));
    EXPECT_EQ(convert(tavo_csc_yuv444_to_rgba8888, {c.y, c.u, c.v}, 1, 1, 4, TAVO_CF_RGBA8888),
              (std::vector<int>{c.r | c.g << 8 | c.b << 16 | 255 << 24}));
    EXPECT_EQ(convert(tavo_csc_yuv444_to_rgb888, {c.y, c.u, c.v}, 1, 1, 3, TAVO_CF_RGB888),
              (std::vector<int>{c.r | c.g << 8 | c.b << 16}));
    // Where a word is listed it checks pack565 itself; the kernel is then compared with the result
    // of pack565, also in the rows marked -1.
    const int packed = tavo::csc::pack565(c.r, c.g, c.b);
    if (c.rgb565 >= 0) EXPECT_EQ(packed, c.rgb565);
    EXPECT_EQ(convert(tavo_csc_yuv444_to_rgb565, {c.y, c.u, c.v}, 1, 1, 2, TAVO_CF_RGB565),
              (std::vector<int>{packed}));
  }
}

TEST(Colour, RgbToYuv) {
  const struct {
    int r, g, b, y, u, v;
  } kCases[] = {
      {255, 255, 255, 255, 128, 128}, {0, 0, 0, 0, 128, 128},   {128, 128, 128, 128, 128, 128},
      {0, 0, 255, 29, 255, 107},      {255, 0, 0, 77, 85, 255}, {0, 255, 0, 149, 43, 21},
      {200, 100, 50, 124, 86, 182},
  };
  for (const auto &c : kCases) {
    const std::vector<int> want{c.y, c.u, c.v};
    const tavo::csc::Yuv p = tavo::csc::rgb_to_yuv(c.r, c.g, c.b);
    EXPECT_EQ((std::vector<int>{p.y, p.u, p.v}), want) << c.r << " " << c.g << " " << c.b;
    EXPECT_EQ(convert(tavo_csc_r8g8b8_to_yuv444, {c.r, c.g, c.b}, 1, 3, 1, 0), want);
  }
  const struct {
    // White gives luma 250 here and not 255, so the 5-bit and 6-bit fields are not stretched to
    // full scale: 31 << 3 is 248 and 63 << 2 is 252.
    int word, y, u, v;
  } k565[] = {{0xFFFF, 250, 127, 126}, {0xF800, 75, 86, 252}, {0x001F, 28, 252, 108}};
  for (const auto &c : k565)
    EXPECT_EQ(convert(tavo_csc_rgb565_to_yuv444, {c.word}, 2, 3, 1, 0),
              (std::vector<int>{c.y, c.u, c.v}))
        << std::hex << c.word;
}

TEST(Colour, Pack565) {
  const struct {
    // Packing truncates. (8, 4, 8) is the smallest colour that sets the lowest bit of each field,
    // 0x0800 | 0x0020 | 0x0001, while (7, 3, 7) loses all its bits.
    int r, g, b, word;
  } kCases[] = {{255, 255, 255, 0xFFFF}, {8, 4, 8, 0x0821}, {7, 3, 7, 0x0000}};
  for (const auto &c : kCases)
    EXPECT_EQ(convert(tavo_csc_r8g8b8_to_rgb565, {c.r, c.g, c.b}, 1, 1, 2, 0),
              (std::vector<int>{c.word}));
}

TEST(Colour, TenBit) {
  const struct {
    int a, b, c, x, y, z;
  } kToRgb[] = {{512, 512, 512, 512, 512, 512},
                {1023, 512, 512, 1023, 1023, 1023},
                {324, 360, 960, 952, 56, 54},
                {400, 511, 512, 400, 400, 398}},
    kToYuv[] = {{1023, 1023, 1023, 1023, 512, 512},
                {0, 0, 1023, 116, 1023, 428},
                {1023, 0, 0, 308, 340, 1023},
                {0, 1023, 0, 599, 172, 84},
                {800, 400, 200, 498, 345, 728}};
  // The 10-bit kernels count pitches in samples.
  auto run = [](tavo_fn_csc fn, const std::vector<int> &in) {
    // The planes are 16-bit vectors of kW samples, so a pitch of kW means 34 bytes a row. Only the
    // last sample of each plane is returned, the one after 16 pixels.
    std::vector<uint16_t> src[3], dst[3];
    void *s[4] = {}, *d[4] = {};
    int pitch[4] = {kW, kW, kW, kW};
    for (int k = 0; k < 3; k++) {
      src[k].assign(kW, static_cast<uint16_t>(in[k]));
      dst[k].assign(kW, 0xA5A5);
      s[k] = src[k].data();
      d[k] = dst[k].data();
    }
    fn(s, kW, 1, pitch, 0, d, kW, 1, pitch, 0);
    return std::vector<int>{dst[0][kW - 1], dst[1][kW - 1], dst[2][kW - 1]};
  };
  for (const auto &c : kToRgb)
    EXPECT_EQ(run(tavo_csc_p410_to_r10g10b10, {c.a, c.b, c.c}), (std::vector<int>{c.x, c.y, c.z}));
  for (const auto &c : kToYuv)
    EXPECT_EQ(run(tavo_csc_r10g10b10_to_p410, {c.a, c.b, c.c}), (std::vector<int>{c.x, c.y, c.z}));
}

TEST(Colour, P010Samples) {
  // Ten bits become eight by dropping the low two without rounding: 1019 >> 2 is 254. Bits above
  // the tenth are lost and do not saturate, so 0x400, which shifts to 256, stores 0.
  for (const auto &[sample, want] : {std::pair{1023, 255}, {1020, 255}, {1019, 254}, {0x400, 0}}) {
    uint16_t y[2] = {uint16_t(sample), uint16_t(sample)}, u = uint16_t(sample), v = u;
    uint8_t dy[2] = {}, du = 0xA5, dv = 0xA5;
    void *s[4] = {y, &u, &v, nullptr}, *d[4] = {dy, &du, &dv, nullptr};
    const int ss[4] = {4, 2, 2, 0}, sd[4] = {2, 1, 1, 0};
    // 2 x 1: luma only.
    tavo_csc_p010_to_yuv420(s, 2, 1, ss, TAVO_CF_P010, d, 2, 1, sd, TAVO_CF_YUV420);
    EXPECT_EQ(dy[0], want);
    EXPECT_EQ(dy[1], want);
    // One luma row halves to zero chroma rows, so the fill must still be there.
    EXPECT_EQ(du, 0xA5);
  }
}

}  // namespace
