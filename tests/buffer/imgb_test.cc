// Picture buffers: geometry of every format, creation and its refusals, companion
// addresses, clearing, reference counting and re-shaping.
#include <limits.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "tavo/buffer.h"
#include "tracking_alloc.h"

namespace {

using tavo::test::kBlockPattern;
using tavo::test::TrackingAlloc;

// Alignment and padding words that differ per plane, so that a packed format shows it
// reads only the first.
constexpr int kAlign[4] = {16 << 16 | 8, 8 << 16 | 4, 4 << 16 | 2, 32 << 16 | 16};
// Each word holds the horizontal amount in its high 16 bits and the vertical one in its low 16,
// applied on both sides. Plane 0 gains 8 samples left and right and 4 rows above and below: 37 x
// 19, aligned to 48 x 24, becomes 64 x 32.
constexpr int kPad[4] = {8 << 16 | 4, 4 << 16 | 2, 2 << 16 | 1, 16 << 16 | 8};

// Distance in bytes from b to a, whatever the sample size. Both pointers must lie in the same
// block, since subtracting pointers into different objects, or a null one, is undefined; callers
// therefore skip unused planes.
ptrdiff_t offset(const void *a, const void *b) {
  return static_cast<const uint8_t *>(a) - static_cast<const uint8_t *>(b);
}

// Expected layout of one picture. Strides are in bytes and rows include the vertical padding, so
// size is the sum of stride times rows over the planes: padded 4:2:0 gives 64 * 32 + 32 * 16 + 24
// * 12 = 2848. Planes from np on stay 0 throughout.
struct Geometry {
  int cs;
  bool aligned, padded;
  int np;
  int stride[4], rows[4], size;
  // Vertical padding times the stride plus the horizontal padding in bytes. For the padded P010
  // row, plane 1 has a stride of 64 and padding 4 x 2, which gives 2 * 64 + 4 * 2 = 136.
  ptrdiff_t first[4];  // addr[i] - base[i]
};

// A 37 x 19 picture of every format tavo_imgb_create accepts: as it is, aligned by
// kAlign, aligned and padded by kPad.
constexpr Geometry kGeometry[] = {
    {TAVO_CF_YUV400, false, false, 1, {37, 0, 0, 0}, {19, 0, 0, 0}, 703, {0, 0, 0, 0}},
    {TAVO_CF_YUV400, true, false, 1, {48, 0, 0, 0}, {24, 0, 0, 0}, 1152, {0, 0, 0, 0}},
    {TAVO_CF_YUV400, true, true, 1, {64, 0, 0, 0}, {32, 0, 0, 0}, 2048, {264, 0, 0, 0}},
    {TAVO_CF_YUV420, false, false, 3, {37, 19, 19, 0}, {19, 10, 10, 0}, 1083, {0, 0, 0, 0}},
    {TAVO_CF_YUV420, true, false, 3, {48, 24, 20, 0}, {24, 12, 10, 0}, 1640, {0, 0, 0, 0}},
    {TAVO_CF_YUV420, true, true, 3, {64, 32, 24, 0}, {32, 16, 12, 0}, 2848, {264, 68, 26, 0}},
    {TAVO_CF_YUV422, false, false, 3, {37, 19, 19, 0}, {19, 19, 19, 0}, 1425, {0, 0, 0, 0}},
    {TAVO_CF_YUV422, true, false, 3, {48, 24, 20, 0}, {24, 20, 20, 0}, 2032, {0, 0, 0, 0}},
    {TAVO_CF_YUV422, true, true, 3, {64, 32, 24, 0}, {32, 24, 22, 0}, 3344, {264, 68, 26, 0}},
    {TAVO_CF_YUV444, false, false, 3, {37, 37, 37, 0}, {19, 19, 19, 0}, 2109, {0, 0, 0, 0}},
    {TAVO_CF_YUV444, true, false, 3, {48, 40, 40, 0}, {24, 20, 20, 0}, 2752, {0, 0, 0, 0}},
    {TAVO_CF_YUV444, true, true, 3, {64, 48, 44, 0}, {32, 24, 22, 0}, 4168, {264, 100, 46, 0}},
    {TAVO_CF_YUV440, false, false, 3, {37, 37, 37, 0}, {19, 10, 10, 0}, 1443, {0, 0, 0, 0}},
    {TAVO_CF_YUV440, true, false, 3, {48, 40, 40, 0}, {24, 12, 10, 0}, 2032, {0, 0, 0, 0}},
    {TAVO_CF_YUV440, true, true, 3, {64, 48, 44, 0}, {32, 16, 12, 0}, 3344, {264, 100, 46, 0}},
    {TAVO_CF_YUV400_16, false, false, 1, {74, 0, 0, 0}, {19, 0, 0, 0}, 1406, {0, 0, 0, 0}},
    {TAVO_CF_YUV400_16, true, false, 1, {96, 0, 0, 0}, {24, 0, 0, 0}, 2304, {0, 0, 0, 0}},
    {TAVO_CF_YUV400_16, true, true, 1, {128, 0, 0, 0}, {32, 0, 0, 0}, 4096, {528, 0, 0, 0}},
    {TAVO_CF_YUV411, false, false, 3, {37, 10, 10, 0}, {19, 19, 19, 0}, 1083, {0, 0, 0, 0}},
    {TAVO_CF_YUV411, true, false, 3, {48, 16, 12, 0}, {24, 20, 20, 0}, 1712, {0, 0, 0, 0}},
    {TAVO_CF_YUV411, true, true, 3, {64, 24, 16, 0}, {32, 24, 22, 0}, 2976, {264, 52, 18, 0}},
    {TAVO_CF_YUV420A8, false, false, 4, {37, 19, 19, 37}, {19, 10, 10, 19}, 1786, {0, 0, 0, 0}},
    {TAVO_CF_YUV420A8, true, false, 4, {48, 24, 20, 64}, {24, 12, 10, 32}, 3688, {0, 0, 0, 0}},
    {TAVO_CF_YUV420A8, true, true, 4, {64, 32, 24, 96}, {32, 16, 12, 48}, 7456, {264, 68, 26, 784}},
    {TAVO_CF_YUV422A8, false, false, 4, {37, 19, 19, 37}, {19, 19, 19, 19}, 2128, {0, 0, 0, 0}},
    {TAVO_CF_YUV422A8, true, false, 4, {48, 24, 20, 64}, {24, 20, 20, 32}, 4080, {0, 0, 0, 0}},
    {TAVO_CF_YUV422A8, true, true, 4, {64, 32, 24, 96}, {32, 24, 22, 48}, 7952, {264, 68, 26, 784}},
    {TAVO_CF_YUV444A8, false, false, 4, {37, 37, 37, 37}, {19, 19, 19, 19}, 2812, {0, 0, 0, 0}},
    {TAVO_CF_YUV444A8, true, false, 4, {48, 40, 40, 64}, {24, 20, 20, 32}, 4800, {0, 0, 0, 0}},
    {TAVO_CF_YUV444A8,
     true,
     true,
     4,
     {64, 48, 44, 96},
     {32, 24, 22, 48},
     8776,
     {264, 100, 46, 784}},
    {TAVO_CF_YUV440A8, false, false, 4, {37, 37, 37, 37}, {19, 10, 10, 19}, 2146, {0, 0, 0, 0}},
    {TAVO_CF_YUV440A8, true, false, 4, {48, 40, 40, 64}, {24, 12, 10, 32}, 4080, {0, 0, 0, 0}},
    {TAVO_CF_YUV440A8,
     true,
     true,
     4,
     {64, 48, 44, 96},
     {32, 16, 12, 48},
     7952,
     {264, 100, 46, 784}},
    {TAVO_CF_P010, false, false, 3, {74, 38, 38, 0}, {19, 10, 10, 0}, 2166, {0, 0, 0, 0}},
    {TAVO_CF_P010, true, false, 3, {96, 48, 40, 0}, {24, 12, 10, 0}, 3280, {0, 0, 0, 0}},
    {TAVO_CF_P010, true, true, 3, {128, 64, 48, 0}, {32, 16, 12, 0}, 5696, {528, 136, 52, 0}},
    {TAVO_CF_P210, false, false, 3, {74, 38, 38, 0}, {19, 19, 19, 0}, 2850, {0, 0, 0, 0}},
    {TAVO_CF_P210, true, false, 3, {96, 48, 40, 0}, {24, 20, 20, 0}, 4064, {0, 0, 0, 0}},
    {TAVO_CF_P210, true, true, 3, {128, 64, 48, 0}, {32, 24, 22, 0}, 6688, {528, 136, 52, 0}},
    {TAVO_CF_P410, false, false, 3, {74, 74, 74, 0}, {19, 19, 19, 0}, 4218, {0, 0, 0, 0}},
    {TAVO_CF_P410, true, false, 3, {96, 80, 80, 0}, {24, 20, 20, 0}, 5504, {0, 0, 0, 0}},
    {TAVO_CF_P410, true, true, 3, {128, 96, 88, 0}, {32, 24, 22, 0}, 8336, {528, 200, 92, 0}},
    {TAVO_CF_YUV420_16, false, false, 3, {74, 38, 38, 0}, {19, 10, 10, 0}, 2166, {0, 0, 0, 0}},
    {TAVO_CF_YUV420_16, true, false, 3, {96, 48, 40, 0}, {24, 12, 10, 0}, 3280, {0, 0, 0, 0}},
    {TAVO_CF_YUV420_16, true, true, 3, {128, 64, 48, 0}, {32, 16, 12, 0}, 5696, {528, 136, 52, 0}},
    {TAVO_CF_YUV422_16, false, false, 3, {74, 38, 38, 0}, {19, 19, 19, 0}, 2850, {0, 0, 0, 0}},
    {TAVO_CF_YUV422_16, true, false, 3, {96, 48, 40, 0}, {24, 20, 20, 0}, 4064, {0, 0, 0, 0}},
    {TAVO_CF_YUV422_16, true, true, 3, {128, 64, 48, 0}, {32, 24, 22, 0}, 6688, {528, 136, 52, 0}},
    {TAVO_CF_RGB565, false, false, 1, {74, 0, 0, 0}, {19, 0, 0, 0}, 1406, {0, 0, 0, 0}},
    {TAVO_CF_RGB565, true, false, 1, {96, 0, 0, 0}, {24, 0, 0, 0}, 2304, {0, 0, 0, 0}},
    {TAVO_CF_RGB565, true, true, 1, {128, 0, 0, 0}, {32, 0, 0, 0}, 4096, {528, 0, 0, 0}},
    {TAVO_CF_RGB888, false, false, 1, {111, 0, 0, 0}, {19, 0, 0, 0}, 2109, {0, 0, 0, 0}},
    {TAVO_CF_RGB888, true, false, 1, {144, 0, 0, 0}, {24, 0, 0, 0}, 3456, {0, 0, 0, 0}},
    {TAVO_CF_RGB888, true, true, 1, {192, 0, 0, 0}, {32, 0, 0, 0}, 6144, {792, 0, 0, 0}},
    {TAVO_CF_BGR888, false, false, 1, {111, 0, 0, 0}, {19, 0, 0, 0}, 2109, {0, 0, 0, 0}},
    {TAVO_CF_BGR888, true, false, 1, {144, 0, 0, 0}, {24, 0, 0, 0}, 3456, {0, 0, 0, 0}},
    {TAVO_CF_BGR888, true, true, 1, {192, 0, 0, 0}, {32, 0, 0, 0}, 6144, {792, 0, 0, 0}},
    {TAVO_CF_RGBA5658, false, false, 1, {111, 0, 0, 0}, {19, 0, 0, 0}, 2109, {0, 0, 0, 0}},
    {TAVO_CF_RGBA5658, true, false, 1, {144, 0, 0, 0}, {24, 0, 0, 0}, 3456, {0, 0, 0, 0}},
    {TAVO_CF_RGBA5658, true, true, 1, {192, 0, 0, 0}, {32, 0, 0, 0}, 6144, {792, 0, 0, 0}},
    {TAVO_CF_RGBA8888, false, false, 1, {148, 0, 0, 0}, {19, 0, 0, 0}, 2812, {0, 0, 0, 0}},
    {TAVO_CF_RGBA8888, true, false, 1, {192, 0, 0, 0}, {24, 0, 0, 0}, 4608, {0, 0, 0, 0}},
    {TAVO_CF_RGBA8888, true, true, 1, {256, 0, 0, 0}, {32, 0, 0, 0}, 8192, {1056, 0, 0, 0}},
    {TAVO_CF_BGRA8888, false, false, 1, {148, 0, 0, 0}, {19, 0, 0, 0}, 2812, {0, 0, 0, 0}},
    {TAVO_CF_BGRA8888, true, false, 1, {192, 0, 0, 0}, {24, 0, 0, 0}, 4608, {0, 0, 0, 0}},
    {TAVO_CF_BGRA8888, true, true, 1, {256, 0, 0, 0}, {32, 0, 0, 0}, 8192, {1056, 0, 0, 0}},
    {TAVO_CF_ARGB8888, false, false, 1, {148, 0, 0, 0}, {19, 0, 0, 0}, 2812, {0, 0, 0, 0}},
    {TAVO_CF_ARGB8888, true, false, 1, {192, 0, 0, 0}, {24, 0, 0, 0}, 4608, {0, 0, 0, 0}},
    {TAVO_CF_ARGB8888, true, true, 1, {256, 0, 0, 0}, {32, 0, 0, 0}, 8192, {1056, 0, 0, 0}},
    {TAVO_CF_ABGR8888, false, false, 1, {148, 0, 0, 0}, {19, 0, 0, 0}, 2812, {0, 0, 0, 0}},
    {TAVO_CF_ABGR8888, true, false, 1, {192, 0, 0, 0}, {24, 0, 0, 0}, 4608, {0, 0, 0, 0}},
    {TAVO_CF_ABGR8888, true, true, 1, {256, 0, 0, 0}, {32, 0, 0, 0}, 8192, {1056, 0, 0, 0}},
    {123, false, false, 1, {74, 0, 0, 0}, {19, 0, 0, 0}, 1406, {0, 0, 0, 0}},
    {123, true, true, 1, {128, 0, 0, 0}, {32, 0, 0, 0}, 4096, {528, 0, 0, 0}},
    {300, false, false, 1, {148, 0, 0, 0}, {19, 0, 0, 0}, 2812, {0, 0, 0, 0}},
    {300, true, true, 1, {256, 0, 0, 0}, {32, 0, 0, 0}, 8192, {1056, 0, 0, 0}},
};

// Creates each table row with default memory and compares the header with it. Chroma sizes come
// from the unaligned picture and are then aligned by their own word: a luma width of 37 gives 19
// chroma columns, which become 24 in plane 1 (aligned to 8) but 20 in plane 2 (aligned to 4).
// Deriving plane 2 from the aligned luma width of 48 would give 24 and fail.
TEST(ImgbGeometry, EveryCreatableFormat) {
  for (const Geometry &g : kGeometry) {
    SCOPED_TRACE(testing::Message()
                 << "cs " << g.cs << " aligned " << g.aligned << " padded " << g.padded);
    // Preset to something other than the expected result, so that the success code has to be
    // written by the call.
    int err = 1;
    tavo_imgb *img = tavo_imgb_create(37, 19, g.cs, 0, g.aligned ? kAlign : nullptr,
                                      g.padded ? kPad : nullptr, nullptr, nullptr, &err);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(err, TAVO_OK);
    EXPECT_EQ(img->refcnt, 1);
    EXPECT_EQ(img->w, 37);
    EXPECT_EQ(img->h, 19);
    EXPECT_EQ(img->x, 0);
    EXPECT_EQ(img->y, 0);
    EXPECT_EQ(img->cs, g.cs);
    EXPECT_EQ(img->size, g.size);
    for (int i = 0; i < 4; i++) {
      EXPECT_EQ(img->stride[i], g.stride[i]) << "plane " << i;
      EXPECT_EQ(img->rows[i], g.rows[i]) << "plane " << i;
      // Default memory has no companion address.
      EXPECT_EQ(img->aux_base[i], 0u);
      EXPECT_EQ(img->aux_addr[i], 0u);
      // The table's zeros have already checked stride and rows of an unused plane. Its pointers
      // must be null, and the loop moves on before the offset checks, which need real addresses.
      if (i >= g.np) {
        EXPECT_EQ(img->base[i], nullptr) << "plane " << i;
        EXPECT_EQ(img->addr[i], nullptr) << "plane " << i;
        continue;
      }
      EXPECT_EQ(offset(img->addr[i], img->base[i]), g.first[i]) << "plane " << i;
      // Planes lie back to back without gaps: each base follows the previous one by that plane's
      // stride times rows. In the padded 4:2:0 layout plane 1 starts 64 * 32 = 2048 bytes into the
      // block and plane 2 another 32 * 16 = 512 bytes on. Plane 0 is compared with itself, so its
      // start is 0.
      const ptrdiff_t start = i == 0 ? 0 : ptrdiff_t{g.stride[i - 1]} * g.rows[i - 1];
      EXPECT_EQ(offset(img->base[i], i == 0 ? img->base[0] : img->base[i - 1]), start);
    }
    // Sized from the field itself, so the comparison still covers all of it if the reserved area
    // changes length.
    const unsigned char zero[sizeof img->reserved] = {};
    EXPECT_EQ(memcmp(img->reserved, zero, sizeof zero), 0);
    // The whole block is usable.
    memset(img->base[0], 0x3C, static_cast<size_t>(img->size));
    // The creating reference is the only one, so the count drops to 0 here and the picture must
    // not be used afterwards.
    EXPECT_EQ(img->release(img), 0);
  }
}

// Small layouts that can be worked out by hand, with the aligned extents aw and ah checked too.
// For 100 x 50 aligned to 16 and padded by 8, luma is 112 x 64 and becomes 128 x 80; chroma is 50
// x 25, aligned to 64 x 32 and padded to 80 x 48. The size is 128 * 80 + 2 * 80 * 48 = 17920.
// Subsampled widths round up: 5 luma columns in 4:1:1 leave 2 chroma columns.
TEST(ImgbGeometry, ListedExamples) {
  const int a16[4] = {16 << 16 | 16, 16 << 16 | 16, 16 << 16 | 16, 0};
  const int p8[4] = {8 << 16 | 8, 8 << 16 | 8, 8 << 16 | 8, 0};
  struct {
    int w, h, cs;
    const int *align, *pad;
    // aw and ah are luma extents after alignment but before padding, which is why they stay at 112
    // and 64 where the stride is 128 and the rows are 80.
    int stride[3], rows[3], size, aw, ah;
    ptrdiff_t first0;
  } const kCases[] = {
      {5, 3, TAVO_CF_YUV420, nullptr, nullptr, {5, 3, 3}, {3, 2, 2}, 27, 5, 3, 0},
      {100, 50, TAVO_CF_YUV420, a16, p8, {128, 80, 80}, {80, 48, 48}, 17920, 112, 64, 8 * 128 + 8},
      {4, 2, TAVO_CF_P010, nullptr, nullptr, {8, 4, 4}, {2, 1, 1}, 24, 4, 2, 0},
      {5, 1, TAVO_CF_YUV411, nullptr, nullptr, {5, 2, 2}, {1, 1, 1}, 9, 5, 1, 0},
      // Packed codes without a name: the range gives the bytes per pixel.
      {3, 2, 123, nullptr, nullptr, {6, 0, 0}, {2, 0, 0}, 12, 3, 2, 0},
      {3, 2, 300, nullptr, nullptr, {12, 0, 0}, {2, 0, 0}, 24, 3, 2, 0},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " cs " << c.cs);
    tavo_imgb *img = tavo_imgb_create(c.w, c.h, c.cs, 0, c.align, c.pad, nullptr, nullptr, nullptr);
    ASSERT_NE(img, nullptr);
    for (int i = 0; i < 3; i++) {
      EXPECT_EQ(img->stride[i], c.stride[i]);
      EXPECT_EQ(img->rows[i], c.rows[i]);
    }
    EXPECT_EQ(img->size, c.size);
    EXPECT_EQ(img->aw, c.aw);
    EXPECT_EQ(img->ah, c.ah);
    EXPECT_EQ(offset(img->addr[0], img->base[0]), c.first0);
    img->release(img);
  }
}

// The first width and height go in as the picture size, and the remaining planes, the plane count
// and the units come out. Odd sizes round up: 7 x 5 gives 4 x 3 chroma in 4:2:0 and 2 columns in
// 4:1:1. The high half of a unit word is the bytes per sample, so 0x20001 marks a 16-bit format.
TEST(ImgbGeometry, GetDimension) {
  struct {
    int cs, np, w[4], h[4], unit;
  } const kCases[] = {
      {TAVO_CF_YUV400, 1, {7}, {5}, 0x10001},
      {TAVO_CF_YUV420, 3, {7, 4, 4}, {5, 3, 3}, 0x10001},
      {TAVO_CF_YUV422, 3, {7, 4, 4}, {5, 5, 5}, 0x10001},
      {TAVO_CF_YUV444, 3, {7, 7, 7}, {5, 5, 5}, 0x10001},
      {TAVO_CF_YUV440, 3, {7, 7, 7}, {5, 3, 3}, 0x10001},
      {TAVO_CF_YUV400_16, 1, {7}, {5}, 0x20001},
      {TAVO_CF_YUV411, 3, {7, 2, 2}, {5, 5, 5}, 0x10001},
      {TAVO_CF_YUV420A8, 4, {7, 4, 4, 7}, {5, 3, 3, 5}, 0x10001},
      {TAVO_CF_YUV422A8, 4, {7, 4, 4, 7}, {5, 5, 5, 5}, 0x10001},
      {TAVO_CF_YUV444A8, 4, {7, 7, 7, 7}, {5, 5, 5, 5}, 0x10001},
      {TAVO_CF_YUV440A8, 4, {7, 7, 7, 7}, {5, 3, 3, 5}, 0x10001},
      {TAVO_CF_P010, 3, {7, 4, 4}, {5, 3, 3}, 0x20001},
      {TAVO_CF_P210, 3, {7, 4, 4}, {5, 5, 5}, 0x20001},
      {TAVO_CF_P410, 3, {7, 7, 7}, {5, 5, 5}, 0x20001},
      {TAVO_CF_YUV420_16, 3, {7, 4, 4}, {5, 3, 3}, 0x20001},
      {TAVO_CF_YUV422_16, 3, {7, 4, 4}, {5, 5, 5}, 0x20001},
      {TAVO_CF_RGB888, 1, {7}, {5}, 0x30001},
  };
  // Collects the accepted codes, so that the sweep below can treat the rest as refused without a
  // second list to maintain.
  std::vector<int> listed;
  for (const auto &c : kCases) {
    SCOPED_TRACE(testing::Message() << "cs " << c.cs);
    listed.push_back(c.cs);
    // The -1 entries are sentinels. Those from the plane count on must still be -1 afterwards,
    // which shows that the call writes no more planes than the format has.
    int w[4] = {7, -1, -1, -1}, h[4] = {5, -1, -1, -1}, np = -1, unit[4] = {-1, -1, -1, -1};
    ASSERT_EQ(tavo_imgb_get_dimension(c.cs, w, h, &np, unit), TAVO_OK);
    EXPECT_EQ(np, c.np);
    for (int i = 0; i < 4; i++) {
      EXPECT_EQ(w[i], i < c.np ? c.w[i] : -1) << "plane " << i;
      EXPECT_EQ(h[i], i < c.np ? c.h[i] : -1) << "plane " << i;
      EXPECT_EQ(unit[i], i < c.np ? c.unit : -1) << "plane " << i;
    }
  }
  // Every other code is refused and nothing is written: packed 200 included, which
  // tavo_imgb_create accepts, and planar RGB 600, which neither accepts.
  for (int cs = -2; cs <= 1000; cs++) {
    if (std::find(listed.begin(), listed.end(), cs) != listed.end()) continue;
    int w[4] = {7, -1, -1, -1}, h[4] = {5, -1, -1, -1}, np = -1, unit[4] = {-1, -1, -1, -1};
    // An assertion rather than an expectation: the sweep covers about a thousand codes, and one
    // wrong answer should stop it at the code it names instead of flooding the log.
    ASSERT_EQ(tavo_imgb_get_dimension(cs, w, h, &np, unit), TAVO_ERR_UNSUPPORTED) << cs;
    EXPECT_EQ(np, -1);
    EXPECT_EQ(w[1], -1);
    EXPECT_EQ(unit[0], -1);
  }
  // The other half of the statement above: a packed code that is absent from the list, and so
  // refused by the dimension query, can still be created.
  tavo_imgb *img =
      tavo_imgb_create(4, 4, TAVO_CF_RGB565, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(img, nullptr);
  img->release(img);
}

// Refused requests return null, report their code and never reach the allocator.
TEST(ImgbCreate, RefusalsAllocateNothing) {
  // The horizontal alignment is 0x4000 = 16384. Rounding INT_MAX - 100 up to a multiple of it
  // gives exactly 2^31, one more than an int can hold.
  const int huge_align[4] = {0x4000 << 16 | 1, 0, 0, 0};
  // Read as a signed 16-bit value, the high half 0xFFF0 is -16, while the vertical half is a valid
  // 1. The cast from unsigned gives the int its sign bit without shifting into it.
  const int neg_align[4] = {static_cast<int>(0xFFF00001u), 0x10001, 0x10001, 0};
  // Only plane 1 is negative here, -32768 horizontally, so a check that looked at the first word
  // alone would let this through.
  const int neg_pad[4] = {0, static_cast<int>(0x80000000u), 0, 0};
  // 32767 on each side turns a 1 x 1 picture into 65535 x 65535 pixels. Either dimension fits an
  // int, but at 4 bytes per pixel the block would need about 17 * 10^9 bytes.
  const int big_pad[4] = {0x7FFF << 16 | 0x7FFF, 0, 0, 0};
  // The overflow cases sit close to the limit, each reaching it by another route. 46341 squared is
  // 2147488281, just over INT_MAX = 2147483647. At 37838 the luma plane alone fits with 1431714244
  // bytes, and only the two chroma planes of 18919 squared push the sum to 2147571366. The P010
  // case has a width of 2^30, whose stride is already 2^31 bytes.
  struct {
    const char *what;
    int w, h, cs;
    const int *align, *pad;
    bool own_alloc, own_free;
    int err;
  } const kCases[] = {
      {"alloc without free", 8, 8, TAVO_CF_YUV420, nullptr, nullptr, true, false, TAVO_ERR_BADARG},
      {"planar RGB", 8, 8, TAVO_CF_R8G8B8, nullptr, nullptr, true, true, TAVO_ERR_UNSUPPORTED},
      {"unlisted YUV", 8, 8, 14, nullptr, nullptr, true, true, TAVO_ERR_UNSUPPORTED},
      {"below the ranges", 8, 8, 9, nullptr, nullptr, true, true, TAVO_ERR_UNSUPPORTED},
      {"negative code", 8, 8, -1, nullptr, nullptr, true, true, TAVO_ERR_UNSUPPORTED},
      {"negative width", -1, 8, TAVO_CF_YUV420, nullptr, nullptr, true, true, TAVO_ERR_BADARG},
      {"negative height", 8, -8, TAVO_CF_RGB888, nullptr, nullptr, true, true, TAVO_ERR_BADARG},
      {"negative alignment", 8, 8, TAVO_CF_YUV420, neg_align, nullptr, true, true, TAVO_ERR_BADARG},
      {"negative padding", 8, 8, TAVO_CF_YUV420, nullptr, neg_pad, true, true, TAVO_ERR_BADARG},
      // 65536 x 65537 bytes is 2^32 + 65536: in 32 bits a block of 64 KiB.
      {"size wraps to a small block", 65536, 65537, TAVO_CF_YUV400, nullptr, nullptr, true, true,
       TAVO_ERR_BADARG},
      {"size over INT_MAX", 46341, 46341, TAVO_CF_YUV400, nullptr, nullptr, true, true,
       TAVO_ERR_BADARG},
      {"chroma pushes size over", 37838, 37838, TAVO_CF_YUV420, nullptr, nullptr, true, true,
       TAVO_ERR_BADARG},
      {"stride over INT_MAX", INT_MAX / 2 + 1, 1, TAVO_CF_P010, nullptr, nullptr, true, true,
       TAVO_ERR_BADARG},
      {"aligned width over INT_MAX", INT_MAX - 100, 1, TAVO_CF_YUV400, huge_align, nullptr, true,
       true, TAVO_ERR_BADARG},
      {"padding over INT_MAX", 1, 1, TAVO_CF_RGBA8888, nullptr, big_pad, true, true,
       TAVO_ERR_BADARG},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.what);
    TrackingAlloc::reset();
    // Preset to 0 so that the expected error code must come from the call itself.
    int err = 0;
    EXPECT_EQ(tavo_imgb_create(c.w, c.h, c.cs, TAVO_IMGB_OPT_CLR_PAD, c.align, c.pad,
                               c.own_alloc ? TrackingAlloc::alloc : nullptr,
                               c.own_free ? TrackingAlloc::free : nullptr, &err),
              nullptr);
    EXPECT_EQ(err, c.err);
    // No allocation may have been attempted, which means that the layout and the callback pair are
    // judged before any memory is requested.
    EXPECT_EQ(TrackingAlloc::calls(), 0);
    // Without err the call still fails.
    EXPECT_EQ(tavo_imgb_create(c.w, c.h, c.cs, 0, c.align, c.pad,
                               c.own_alloc ? TrackingAlloc::alloc : nullptr,
                               c.own_free ? TrackingAlloc::free : nullptr, nullptr),
              nullptr);
  }
  // The largest layout that fits is laid out (and then not served by the allocator).
  TrackingAlloc::reset(1);
  // The tracking allocator was just reset to fail its first request, so the coming call gets
  // through the layout checks without really needing 2 GiB.
  int err = 0;
  EXPECT_EQ(tavo_imgb_create(INT_MAX, 1, TAVO_CF_YUV400, 0, nullptr, nullptr, TrackingAlloc::alloc,
                             TrackingAlloc::free, &err),
            nullptr);
  EXPECT_EQ(err, TAVO_ERR_ALLOC);
  // One call shows that the layout was accepted and the failure came from the allocator. INT_MAX x
  // 1 at one byte per sample is exactly INT_MAX bytes, so the limit itself is still allowed.
  EXPECT_EQ(TrackingAlloc::calls(), 1);
  EXPECT_EQ(TrackingAlloc::last_size(), static_cast<unsigned>(INT_MAX));
  // The default allocator cannot serve it either.
  EXPECT_EQ(tavo_imgb_create(INT_MAX, 1, TAVO_CF_YUV400, 0, nullptr, nullptr, nullptr,
                             TrackingAlloc::free, &err),
            nullptr);
  EXPECT_EQ(err, TAVO_ERR_ALLOC);
}

// The mirror of the refused "alloc without free" case: a free callback alone is no error. It has
// to be ignored, because the block comes from the default allocator and a foreign free function
// could not return it.
TEST(ImgbCreate, DefaultPairWhateverTheFreeCallback) {
  // Without an allocation callback the default pair is used; the free callback given
  // is never called.
  TrackingAlloc::reset();
  tavo_imgb *img = tavo_imgb_create(16, 16, TAVO_CF_YUV420, 0, nullptr, nullptr, nullptr,
                                    TrackingAlloc::free, nullptr);
  ASSERT_NE(img, nullptr);
  EXPECT_NE(img->cb_free, TrackingAlloc::free);
  // The default allocator hands out blocks on a 32-byte boundary; code that relies on this for
  // base[0] cannot assume it of caller memory.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(img->base[0]) % 32, 0u);
  img->release(img);
  // The sum is 0 only if the callback saw neither a block it knows nor one it does not.
  EXPECT_EQ(TrackingAlloc::frees() + TrackingAlloc::bad_frees(), 0);
}

TEST(ImgbCreate, CallerMemoryAndCompanionAddresses) {
  TrackingAlloc::reset();
  int err = 1;
  tavo_imgb *img = tavo_imgb_create(37, 19, TAVO_CF_YUV420A8, 0, kAlign, kPad, TrackingAlloc::alloc,
                                    TrackingAlloc::free, &err);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(err, TAVO_OK);
  EXPECT_EQ(TrackingAlloc::allocs(), 1);
  EXPECT_EQ(TrackingAlloc::last_size(), static_cast<unsigned>(img->size));
  EXPECT_EQ(img->cb_alloc, TrackingAlloc::alloc);
  EXPECT_EQ(img->cb_free, TrackingAlloc::free);
  // The companion address advances by the same byte offsets as the ordinary one. Here plane 1
  // starts at 64 * 32 = 2048, so its aux_base is aux + 2048, and its first sample, 68 bytes
  // further on, has aux_addr aux + 2116.
  const uintptr_t aux = TrackingAlloc::kAuxBase;  // of the first block
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(img->aux_base[i], aux + offset(img->base[i], img->base[0])) << i;
    EXPECT_EQ(img->aux_addr[i], aux + offset(img->addr[i], img->base[0])) << i;
  }
  // The block goes back once, on the last release, with its companion value.
  EXPECT_EQ(img->addref(img), 2);
  // Reading the count leaves it alone: it is still 2, so the next release returns 1 and must not
  // free the block, and the one after that returns 0 and frees it.
  EXPECT_EQ(img->getref(img), 2);
  EXPECT_EQ(img->release(img), 1);
  EXPECT_EQ(TrackingAlloc::frees(), 0);
  EXPECT_EQ(img->release(img), 0);
  EXPECT_EQ(TrackingAlloc::frees(), 1);
  EXPECT_EQ(TrackingAlloc::bad_frees(), 0);

  // A caller allocator that has no companion address leaves every entry at 0.
  struct NoAux {
    static void *alloc(unsigned size, uintptr_t *a) {
      // Goes through the tracking allocator to keep its bookkeeping and guards, then replaces the
      // companion value it stored with 0, the value that stands for "none".
      void *p = TrackingAlloc::alloc(size, a);
      *a = 0;
      return p;
    }
    // The companion argument is ignored, since the picture only knows the 0 from alloc. Twice
    // kAuxBase is what the tracker gave its second block, so this constant depends on exactly one
    // tracked allocation having come before in this test.
    static int free(void *p, uintptr_t) {
      // TrackingAlloc checks companion values; hand it the one it gave out.
      return TrackingAlloc::free(p, TrackingAlloc::kAuxBase * 2);
    }
  };
  img =
      tavo_imgb_create(8, 8, TAVO_CF_YUV444, 0, nullptr, kPad, NoAux::alloc, NoAux::free, nullptr);
  ASSERT_NE(img, nullptr);
  // The padding makes addr differ from base, by 4 * 24 + 8 = 104 bytes in plane 0. A companion of
  // 0 must stay 0 and not turn into that bare offset.
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(img->aux_base[i], 0u);
    EXPECT_EQ(img->aux_addr[i], 0u);
  }
  img->release(img);
  EXPECT_EQ(TrackingAlloc::live(), 0);
  EXPECT_EQ(TrackingAlloc::bad_frees(), 0);
}

// Asks for padding and for clearing it, so that a create that went on to clear after a failed
// allocation would write through a null block. One call and nothing live mean there was no retry
// and no leftover.
TEST(ImgbCreate, FailingAllocatorLeavesNothing) {
  TrackingAlloc::reset(1);
  int err = 0;
  EXPECT_EQ(tavo_imgb_create(8, 8, TAVO_CF_YUV420, TAVO_IMGB_OPT_CLR_PAD, nullptr, kPad,
                             TrackingAlloc::alloc, TrackingAlloc::free, &err),
            nullptr);
  EXPECT_EQ(err, TAVO_ERR_ALLOC);
  EXPECT_EQ(TrackingAlloc::calls(), 1);
  EXPECT_EQ(TrackingAlloc::live(), 0);
}

// The methods are reached through a valid picture but are handed null as the object. They must
// refuse it without touching the picture they were fetched from, whose count is still 1
// afterwards.
TEST(ImgbHeader, NullObjectAndCounting) {
  tavo_imgb *img =
      tavo_imgb_create(4, 4, TAVO_CF_YUV400, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->addref(nullptr), TAVO_ERR_BADARG);
  EXPECT_EQ(img->getref(nullptr), TAVO_ERR_BADARG);
  EXPECT_EQ(img->release(nullptr), TAVO_ERR_BADARG);
  EXPECT_EQ(img->getref(img), 1);
  // The header reads the same through tavo_obj.
  const tavo_obj *obj = reinterpret_cast<const tavo_obj *>(img);
  EXPECT_EQ(obj->refcnt, 1);
  EXPECT_EQ(reinterpret_cast<const void *>(obj->release),
            reinterpret_cast<const void *>(img->release));
  EXPECT_EQ(img->release(img), 0);
}

// Expected content of a block after clearing: for each plane the byte at (row, col)
// of its padded rows is zero when it lies in a cleared area, the pattern otherwise.
struct PlaneShape {
  // Picture extent, aligned extent and padding are in samples, and s is the bytes per sample.
  // Horizontal values must be multiplied by s before they are compared with byte positions.
  int w, h, aw, ah, pad_h, pad_v, s;
};
// Walks whole padded planes, rows times stride, so a clearing that runs past its own area or into
// the neighbouring plane shows as well. Margin means inside the aligned extent but outside the
// picture; border means outside the aligned extent. The two never overlap.
void expect_cleared(const tavo_imgb *img, const PlaneShape *shapes, int np, bool margin,
                    bool border) {
  for (int i = 0; i < np; i++) {
    const PlaneShape &p = shapes[i];
    const uint8_t *b = static_cast<const uint8_t *>(img->base[i]);
    int wrong = 0;
    for (int r = 0; r < img->rows[i]; r++) {
      for (int c = 0; c < img->stride[i]; c++) {
        // Negative values are the top and left border. In the 100 x 50 luma plane with 8 of
        // padding, byte 108 of row 8 has x = 100 and y = 0: just right of the picture and still
        // within the aligned 112, hence margin. Byte 120 has x = 112 and is border.
        const int y = r - p.pad_v, x = c - p.pad_h * p.s;  // relative to addr, in bytes
        const bool in_aligned = y >= 0 && y < p.ah && x >= 0 && x < p.aw * p.s;
        const bool in_picture = in_aligned && y < p.h && x < p.w * p.s;
        const bool zero = (margin && in_aligned && !in_picture) || (border && !in_aligned);
        const uint8_t want = zero ? 0 : kBlockPattern;
        // The counter advances only on a mismatch, because the right side of && is skipped
        // otherwise, and only the first one in each plane is reported.
        if (b[ptrdiff_t{r} * img->stride[i] + c] != want && wrong++ == 0)
          ADD_FAILURE() << "plane " << i << " row " << r << " byte " << c << ": want " << int{want};
      }
    }
  }
}

// Option bit 1 clears the margin and bit 2 the border, and the cases take them together and apart,
// so clearing the wrong area fails as surely as clearing nothing. The shapes are written out by
// hand: P010 at 13 x 7 has 7 x 4 chroma, aligned to 8 x 4.
TEST(ImgbOption, ListedClearings) {
  const int a16[3] = {16 << 16 | 16, 16 << 16 | 16, 16 << 16 | 16};
  const int p8[3] = {8 << 16 | 8, 8 << 16 | 8, 8 << 16 | 8};
  const PlaneShape yuv420[3] = {
      {100, 50, 112, 64, 8, 8, 1}, {50, 25, 64, 32, 8, 8, 1}, {50, 25, 64, 32, 8, 8, 1}};
  const int a16x8[3] = {16 << 16 | 8, 8 << 16 | 4, 8 << 16 | 4};
  const PlaneShape rgb888[1] = {{10, 5, 16, 8, 0, 0, 3}};
  const int p4x2[3] = {4 << 16 | 2, 2 << 16 | 1, 2 << 16 | 1};
  const PlaneShape p010[3] = {
      {13, 7, 16, 8, 4, 2, 2}, {7, 4, 8, 4, 2, 1, 2}, {7, 4, 8, 4, 2, 1, 2}};
  struct {
    const char *what;
    int w, h, cs, opt, np;
    const int *align, *pad;
    const PlaneShape *shapes;
  } const kCases[] = {
      {"4:2:0 both", 100, 50, TAVO_CF_YUV420, 3, 3, a16, p8, yuv420},
      {"4:2:0 margin", 100, 50, TAVO_CF_YUV420, 1, 3, a16, p8, yuv420},
      {"4:2:0 border", 100, 50, TAVO_CF_YUV420, 2, 3, a16, p8, yuv420},
      // 18 bytes at the end of each of the 5 rows, then rows 5 to 7 over 48 bytes.
      {"RGB888 margin", 10, 5, TAVO_CF_RGB888, 1, 1, a16x8, nullptr, rgb888},
      {"P010 both", 13, 7, TAVO_CF_P010, 3, 3, a16x8, p4x2, p010},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.what);
    TrackingAlloc::reset();
    tavo_imgb *img = tavo_imgb_create(c.w, c.h, c.cs, c.opt, c.align, c.pad, TrackingAlloc::alloc,
                                      TrackingAlloc::free, nullptr);
    ASSERT_NE(img, nullptr);
    expect_cleared(img, c.shapes, c.np, c.opt & 1, c.opt & 2);
    EXPECT_TRUE(TrackingAlloc::guard_intact(img->base[0]));
    img->release(img);
  }
  // Clearing the border of a buffer without padding clears nothing.
  tavo_imgb *img = tavo_imgb_create(10, 5, TAVO_CF_YUV420, TAVO_IMGB_OPT_CLR_PAD, a16, nullptr,
                                    TrackingAlloc::alloc, TrackingAlloc::free, nullptr);
  ASSERT_NE(img, nullptr);
  const uint8_t *b = static_cast<const uint8_t *>(img->base[0]);
  // The 10 x 5 picture does have a margin, since it is aligned to 16. The pattern must survive
  // there too: asking for the border alone may not clear the margin.
  EXPECT_EQ(std::count(b, b + img->size, kBlockPattern), img->size);
  // A margin clearing with a format outside both ranges clears nothing.
  const int cs = img->cs;
  // The format is changed behind the picture's back only for this call, and put back before the
  // release so that the picture is given up with the format it was created with.
  img->cs = TAVO_CF_R8G8B8;
  const int w[4] = {10, 5, 5}, h[4] = {5, 3, 3}, aw[4] = {16, 16, 16}, ah[4] = {16, 16, 16},
            unit[4] = {0x10001, 0x10001, 0x10001};
  EXPECT_EQ(tavo_imgb_option(img, 3, 3, w, h, aw, ah, p8, unit), TAVO_ERR_UNSUPPORTED);
  EXPECT_EQ(std::count(b, b + img->size, kBlockPattern), img->size);
  img->cs = cs;
  img->release(img);
}

// Runs one block through a series of layouts, and the steps depend on each other: the capacity
// comes from the first creation, the snapshot from the last successful rebirth, and the final
// pattern check from no step having written to the block. Keep the order when adding a case.
TEST(ImgbRebirth, ReshapesInsideTheBlock) {
  TrackingAlloc::reset();
  const int a16[3] = {16 << 16 | 16, 16 << 16 | 16, 16 << 16 | 16};
  tavo_imgb *img = tavo_imgb_create(1920, 1080, TAVO_CF_YUV420, 0, nullptr, nullptr,
                                    TrackingAlloc::alloc, TrackingAlloc::free, nullptr);
  ASSERT_NE(img, nullptr);
  void *const block = img->base[0];
  const int size = img->size;
  // Marks fields that rebirth treats differently: the position must return to 0, while the
  // reserved area belongs to the object and keeps its value.
  img->x = 3;
  img->y = 2;
  img->reserved[0] = 0x77;

  ASSERT_EQ(tavo_imgb_rebirth(img, 1280, 720, TAVO_CF_YUV420, 0, nullptr, nullptr), TAVO_OK);
  EXPECT_EQ(img->w, 1280);
  EXPECT_EQ(img->stride[1], 640);
  EXPECT_EQ(img->rows[2], 360);
  EXPECT_EQ(offset(img->base[1], block), 1280 * 720);
  EXPECT_EQ(img->x, 0);
  EXPECT_EQ(img->y, 0);
  // The size records what was allocated, 1920 * 1080 * 3 / 2 = 3110400 bytes, not the 1382400 now
  // in use. Were it lowered to the current layout, the return to 1920 x 1080 below would be
  // refused.
  EXPECT_EQ(img->size, size);  // the capacity stays
  EXPECT_EQ(img->reserved[0], 0x77);
  EXPECT_EQ(img->aux_base[1], TrackingAlloc::kAuxBase + 1280 * 720);

  ASSERT_EQ(tavo_imgb_rebirth(img, 1920, 1080, TAVO_CF_YUV420, 0, nullptr, nullptr), TAVO_OK);
  EXPECT_EQ(img->stride[0], 1920);
  // 1920 x 1088 needs more than the block holds; nothing changes.
  tavo_imgb before;
  // A byte copy of the whole header, so one memcmp after the five refusals shows that none of them
  // changed a field, not even partly.
  memcpy(&before, img, sizeof before);
  EXPECT_EQ(tavo_imgb_rebirth(img, 1920, 1088, TAVO_CF_YUV420, 0, nullptr, nullptr),
            TAVO_ERR_NOMEM);
  // Reaches the same excess through alignment: 1080 rows round up to 1088 and 540 chroma rows to
  // 544, which needs 3133440 bytes against the 3110400 available.
  EXPECT_EQ(tavo_imgb_rebirth(img, 1920, 1080, TAVO_CF_YUV420, 0, a16, nullptr), TAVO_ERR_NOMEM);
  EXPECT_EQ(tavo_imgb_rebirth(img, 8, 8, TAVO_CF_R8G8B8, 0, nullptr, nullptr),
            TAVO_ERR_UNSUPPORTED);
  // The layouts that creation refuses, rebirth refuses too.
  EXPECT_EQ(tavo_imgb_rebirth(img, 65536, 65537, TAVO_CF_YUV400, 0, nullptr, nullptr),
            TAVO_ERR_BADARG);
  EXPECT_EQ(tavo_imgb_rebirth(img, -2, 8, TAVO_CF_YUV400, 0, nullptr, nullptr), TAVO_ERR_BADARG);
  EXPECT_EQ(memcmp(&before, img, sizeof before), 0);

  // One plane: the other entries become 0; the count is as before.
  EXPECT_EQ(img->addref(img), 2);
  ASSERT_EQ(tavo_imgb_rebirth(img, 640, 480, TAVO_CF_YUV400, 0, nullptr, nullptr), TAVO_OK);
  EXPECT_EQ(img->getref(img), 2);
  for (int i = 1; i < 4; i++) {
    EXPECT_EQ(img->stride[i], 0);
    EXPECT_EQ(img->rows[i], 0);
    EXPECT_EQ(img->base[i], nullptr);
    EXPECT_EQ(img->addr[i], nullptr);
    EXPECT_EQ(img->aux_base[i], 0u);
  }
  // A larger layout that fits, with its border cleared in the block.
  const int pad[1] = {16 << 16 | 16};
  // The padded picture is 1032 x 1032 at 2 bytes per pixel, 2130048 bytes, and fits the block. One
  // padding word is enough because a packed format has a single plane.
  ASSERT_EQ(tavo_imgb_rebirth(img, 1000, 1000, TAVO_CF_RGB565, TAVO_IMGB_OPT_CLR_PAD, nullptr, pad),
            TAVO_OK);
  EXPECT_EQ(img->stride[0], 2064);
  EXPECT_EQ(img->rows[0], 1032);
  EXPECT_EQ(offset(img->addr[0], block), 16 * 2064 + 32);
  const uint8_t *b = static_cast<const uint8_t *>(block);
  EXPECT_EQ(std::count(b, b + 16 * 2064, 0), 16 * 2064);
  // The first byte of the picture, right after the top border of 16 rows and the 32 bytes of left
  // border, still holds the allocator's pattern, so the clearing stopped at the edge.
  EXPECT_EQ(b[16 * 2064 + 32], kBlockPattern);

  // Without a buffer: the arguments' error first, then TAVO_ERR_BADARG.
  EXPECT_EQ(tavo_imgb_rebirth(nullptr, 8, 8, 650, 0, nullptr, nullptr), TAVO_ERR_UNSUPPORTED);
  EXPECT_EQ(tavo_imgb_rebirth(nullptr, 8, 8, TAVO_CF_YUV420, 0, nullptr, nullptr), TAVO_ERR_BADARG);

  EXPECT_EQ(img->release(img), 1);
  EXPECT_EQ(img->release(img), 0);
  // However many layouts the block has carried, it goes back to the allocator once, with the
  // address and companion value it was handed out with.
  EXPECT_EQ(TrackingAlloc::frees(), 1);
  EXPECT_EQ(TrackingAlloc::bad_frees(), 0);
}

}  // namespace
