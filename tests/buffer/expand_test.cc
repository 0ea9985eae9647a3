// Edge replication of whole pictures: every border sample against the edge sample it
// copies, for 8- and 16-bit formats, and no write outside a plane's padded area.
#include <string.h>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "base/common.h"
#include "common/checkasm.h"
#include "common/rng.h"
#include "tavo/buffer.h"
#include "tracking_alloc.h"

namespace tavo::test {
void tavo_register_checks_buffer(CheckRegistry &r);
}

namespace {

using tavo::test::kBlockPattern;
using tavo::test::Rng;
using tavo::test::TrackingAlloc;

// The exported row primitives run the version chosen at compile time. Where no vector
// version is built (the references alone) the check compares the reference with itself
// and tests only the reference against its definition: the name says which it is.
#if TAVO_HAVE_NEON
#define TAVO_EXPAND_VERSION_TEST RowPrimitivesNeonAgainstReference
#elif TAVO_X86_LEVEL >= 2
#define TAVO_EXPAND_VERSION_TEST RowPrimitivesX86AgainstReference
#else
#define TAVO_EXPAND_VERSION_TEST RowPrimitivesReferenceAgainstItself
#endif

TEST(ImgbExpand, TAVO_EXPAND_VERSION_TEST) {
  tavo::test::run_checks_in_gtest(tavo::test::tavo_register_checks_buffer);
}

int sample_at(const tavo_imgb *img, int i, int s, int row, int col) {
  const uint8_t *p = static_cast<const uint8_t *>(img->addr[i]) + ptrdiff_t{row} * img->stride[i] +
                     ptrdiff_t{col} * s;
  return s == 2 ? p[0] | p[1] << 8 : p[0];
}

// Checks plane i after replication from the w x h extent with border pad_h x pad_v:
// every border sample equals the extent's nearest edge sample (corners the corner
// sample), the extent itself and whatever lies beyond the border are unchanged.
void expect_replicated(const tavo_imgb *img, const std::vector<uint8_t> &before, int i, int s,
                       int w, int h, int pad_h, int pad_v) {
  const uint8_t *base = static_cast<const uint8_t *>(img->base[0]);
  const ptrdiff_t at = static_cast<const uint8_t *>(img->addr[i]) - base;
  int wrong = 0;
  for (int row = -pad_v; row < h + pad_v; row++) {
    for (int col = -pad_h; col < w + pad_h; col++) {
      const int src_row = std::clamp(row, 0, h - 1), src_col = std::clamp(col, 0, w - 1);
      const ptrdiff_t o = at + ptrdiff_t{src_row} * img->stride[i] + ptrdiff_t{src_col} * s;
      const int want = s == 2 ? before[o] | before[o + 1] << 8 : before[o];
      if (sample_at(img, i, s, row, col) != want && wrong++ == 0)
        ADD_FAILURE() << "plane " << i << " sample (" << col << ", " << row << ") is "
                      << sample_at(img, i, s, row, col) << ", want " << want;
    }
  }
}

struct Expanded {
  int cs, w, h;
  int align, pad;
};

// Pictures filled with random samples and a pattern border, expanded; each plane is
// checked over its whole border.
TEST(ImgbExpand, BordersTakeTheEdgeSamples) {
  const Expanded kCases[] = {
      {TAVO_CF_YUV420, 100, 50, 16 << 16 | 16, 8 << 16 | 8},
      {TAVO_CF_YUV420, 33, 17, 0x10001, 32 << 16 | 32},
      {TAVO_CF_YUV422A8, 20, 11, 8 << 16 | 2, 5 << 16 | 3},
      {TAVO_CF_YUV411, 30, 6, 0x10001, 16 << 16 | 2},
      {TAVO_CF_YUV400, 7, 3, 0x10001, 1 << 16 | 1},
      {TAVO_CF_P010, 100, 50, 16 << 16 | 16, 8 << 16 | 8},
      {TAVO_CF_YUV400_16, 9, 5, 4 << 16 | 4, 16 << 16 | 4},
      {TAVO_CF_P410, 21, 13, 0x10001, 3 << 16 | 7},
  };
  for (const Expanded &c : kCases) {
    SCOPED_TRACE(testing::Message() << "cs " << c.cs << " " << c.w << "x" << c.h);
    TrackingAlloc::reset();
    const int align[4] = {c.align, c.align, c.align, c.align};
    const int pad[4] = {c.pad, c.pad, c.pad, c.pad};
    tavo_imgb *img = tavo_imgb_create(c.w, c.h, c.cs, 0, align, pad, TrackingAlloc::alloc,
                                      TrackingAlloc::free, nullptr);
    ASSERT_NE(img, nullptr);
    int w[4] = {img->aw}, h[4] = {img->ah}, np, unit[4];
    ASSERT_EQ(tavo_imgb_get_dimension(c.cs, w, h, &np, unit), TAVO_OK);
    const int s = unit[0] >> 16;
    Rng rng(static_cast<uint64_t>(c.cs));
    for (int i = 0; i < np; i++)
      for (int r = 0; r < h[i]; r++)
        for (int x = 0; x < w[i] * s; x++)
          static_cast<uint8_t *>(img->addr[i])[ptrdiff_t{r} * img->stride[i] + x] =
              static_cast<uint8_t>(rng.u32());
    const uint8_t *block = static_cast<const uint8_t *>(img->base[0]);
    const std::vector<uint8_t> before(block, block + img->size);
    ASSERT_EQ(tavo_imgb_expand(img, pad), TAVO_OK);
    for (int i = 0; i < np; i++)
      expect_replicated(img, before, i, s, w[i], h[i], c.pad >> 16, c.pad & 0xFFFF);
    EXPECT_TRUE(TrackingAlloc::guard_intact(img->base[0]));
    img->release(img);
  }
}

// The top-left corner of an 8- and a 16-bit luma plane, spelt out.
TEST(ImgbExpand, CornersTakeTheCornerSample) {
  for (const int cs : {TAVO_CF_YUV420, TAVO_CF_P010}) {
    const int pad[3] = {8 << 16 | 8, 8 << 16 | 8, 8 << 16 | 8};
    tavo_imgb *img = tavo_imgb_create(16, 16, cs, 0, nullptr, pad, nullptr, nullptr, nullptr);
    ASSERT_NE(img, nullptr);
    const int s = cs == TAVO_CF_P010 ? 2 : 1;
    uint8_t *a = static_cast<uint8_t *>(img->addr[0]);
    a[0] = 0x12;
    if (s == 2) a[1] = 0x03;        // sample 0x0312
    a[15 * s] = 0x9A;               // top-right
    a[15 * img->stride[0]] = 0x5B;  // bottom-left
    ASSERT_EQ(tavo_imgb_expand(img, pad), TAVO_OK);
    for (int row = -8; row < 0; row++)
      for (int col = -8; col < 0; col++) {
        const int want = s == 2 ? 0x0312 : 0x12;
        ASSERT_EQ(sample_at(img, 0, s, row, col), want) << cs << " " << col << "," << row;
        EXPECT_EQ(sample_at(img, 0, s, row, 16 + 8 + col) & 0xFF, 0x9A);
        EXPECT_EQ(sample_at(img, 0, s, 16 + 8 + row, col) & 0xFF, 0x5B);
      }
    img->release(img);
  }
}

// Zero widths write nothing at the sides, zero heights copy no row; a packed format
// is refused and left alone.
TEST(ImgbExpand, ZeroWidthsAndRefusals) {
  const int pad8[3] = {8 << 16 | 8, 8 << 16 | 8, 8 << 16 | 8};
  for (const int cs : {TAVO_CF_YUV420, TAVO_CF_P010}) {
    TrackingAlloc::reset();
    tavo_imgb *img = tavo_imgb_create(24, 12, cs, 0, nullptr, pad8, TrackingAlloc::alloc,
                                      TrackingAlloc::free, nullptr);
    ASSERT_NE(img, nullptr);
    uint8_t *block = static_cast<uint8_t *>(img->base[0]);
    const int s = cs == TAVO_CF_P010 ? 2 : 1;
    // The picture holds zeros, the border the pattern.
    for (int i = 0; i < 3; i++) {
      const int cw = i ? 12 : 24, ch = i ? 6 : 12;
      for (int r = 0; r < ch; r++)
        memset(static_cast<uint8_t *>(img->addr[i]) + ptrdiff_t{r} * img->stride[i], 0,
               static_cast<size_t>(cw * s));
    }
    const std::vector<uint8_t> before(block, block + img->size);
    const int no_sides[3] = {8, 8, 8}, no_rows[3] = {8 << 16, 8 << 16, 8 << 16};
    ASSERT_EQ(tavo_imgb_expand(img, no_sides), TAVO_OK);
    for (int i = 0; i < 3; i++) {
      const int cw = i ? 12 : 24, ch = i ? 6 : 12;
      for (int r = -8; r < ch + 8; r++) {
        const uint8_t *row =
            static_cast<const uint8_t *>(img->addr[i]) + ptrdiff_t{r} * img->stride[i];
        const bool inside = r >= 0 && r < ch;
        // Rows above and below now hold copies of the edge rows: zeros across the
        // picture, the pattern in the side borders.
        for (int x = -8 * s; x < (cw + 8) * s; x++) {
          const bool side = x < 0 || x >= cw * s;
          ASSERT_EQ(row[x], side ? kBlockPattern : 0)
              << cs << " plane " << i << " " << x << "," << r << " inside " << inside;
        }
      }
    }
    memcpy(block, before.data(), before.size());
    ASSERT_EQ(tavo_imgb_expand(img, no_rows), TAVO_OK);
    for (int i = 0; i < 3; i++) {
      const uint8_t *a = static_cast<const uint8_t *>(img->addr[i]);
      // The rows above and below the picture are untouched.
      for (int r : {-8, -1}) EXPECT_EQ(a[ptrdiff_t{r} * img->stride[i]], kBlockPattern);
      const int ch = i ? 6 : 12;
      EXPECT_EQ(a[ptrdiff_t{ch} * img->stride[i]], kBlockPattern);
      EXPECT_EQ(a[-1], 0);  // the sides were filled
    }
    memcpy(block, before.data(), before.size());
    ASSERT_EQ(tavo_imgb_expand(img, nullptr), TAVO_OK);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), block));
    img->release(img);
  }
  tavo_imgb *img = tavo_imgb_create(10, 5, TAVO_CF_RGB888, 0, nullptr, pad8, TrackingAlloc::alloc,
                                    TrackingAlloc::free, nullptr);
  ASSERT_NE(img, nullptr);
  const uint8_t *block = static_cast<const uint8_t *>(img->base[0]);
  EXPECT_EQ(tavo_imgb_expand(img, pad8), TAVO_ERR_UNSUPPORTED);
  EXPECT_EQ(std::count(block, block + img->size, kBlockPattern), img->size);
  img->release(img);
}

// Alignment words that do not follow the subsampling: with luma aligned to 16 and
// chroma to 1, half the aligned luma width (56) exceeds the 50 chroma columns. The
// replication stays inside each chroma plane: the next plane's picture and the memory
// after the block are untouched, and the borders take the plane's own edge samples.
TEST(ImgbExpand, ChromaExtentClippedToThePlane) {
  const int align[3] = {16 << 16 | 16, 0x10001, 0x10001};
  const int pad[3] = {8 << 16 | 8, 8 << 16 | 8, 8 << 16 | 8};
  for (const int cs : {TAVO_CF_YUV420, TAVO_CF_P010}) {
    SCOPED_TRACE(cs);
    TrackingAlloc::reset();
    tavo_imgb *img = tavo_imgb_create(100, 50, cs, 0, align, pad, TrackingAlloc::alloc,
                                      TrackingAlloc::free, nullptr);
    ASSERT_NE(img, nullptr);
    const int s = cs == TAVO_CF_P010 ? 2 : 1;
    ASSERT_EQ(img->stride[1], (50 + 16) * s);
    Rng rng(3);
    const int pw[3] = {112, 50, 50}, ph[3] = {64, 25, 25};
    for (int i = 0; i < 3; i++)
      for (int r = 0; r < ph[i]; r++)
        for (int x = 0; x < pw[i] * s; x++)
          static_cast<uint8_t *>(img->addr[i])[ptrdiff_t{r} * img->stride[i] + x] =
              static_cast<uint8_t>(rng.u32());
    const uint8_t *block = static_cast<const uint8_t *>(img->base[0]);
    const std::vector<uint8_t> before(block, block + img->size);
    ASSERT_EQ(tavo_imgb_expand(img, pad), TAVO_OK);
    EXPECT_TRUE(TrackingAlloc::guard_intact(img->base[0]));
    expect_replicated(img, before, 0, s, 112, 64, 8, 8);
    // Chroma rows follow from the aligned luma height (32) but the plane has 25.
    expect_replicated(img, before, 1, s, 50, 25, 8, 8);
    expect_replicated(img, before, 2, s, 50, 25, 8, 8);
    img->release(img);
  }
  // Alignments that do follow it: chroma aligned to 64, the extent stays 56 and the 8
  // samples from column 56 repeat column 55.
  const int a16[3] = {16 << 16 | 16, 16 << 16 | 16, 16 << 16 | 16};
  tavo_imgb *img =
      tavo_imgb_create(100, 50, TAVO_CF_YUV420, 0, a16, pad, nullptr, nullptr, nullptr);
  ASSERT_NE(img, nullptr);
  uint8_t *u = static_cast<uint8_t *>(img->addr[1]);
  for (int r = 0; r < 32; r++)
    for (int x = 0; x < 64; x++) u[ptrdiff_t{r} * img->stride[1] + x] = static_cast<uint8_t>(x);
  ASSERT_EQ(tavo_imgb_expand(img, pad), TAVO_OK);
  for (int x = 56; x < 64; x++) EXPECT_EQ(u[x], 55) << x;
  EXPECT_EQ(u[-1], 0);
  img->release(img);
}

// Border widths beyond the padding the buffer was created with are held to it.
TEST(ImgbExpand, WidthsHeldToThePadding) {
  const int pad[3] = {4 << 16 | 2, 4 << 16 | 2, 4 << 16 | 2};
  const int wide[3] = {64 << 16 | 64, 64 << 16 | 64, 64 << 16 | 64};
  TrackingAlloc::reset();
  tavo_imgb *img = tavo_imgb_create(16, 8, TAVO_CF_YUV420, 0, nullptr, pad, TrackingAlloc::alloc,
                                    TrackingAlloc::free, nullptr);
  ASSERT_NE(img, nullptr);
  // Random pictures, so that samples carried into a neighbouring plane would show.
  Rng rng(9);
  for (int i = 0; i < 3; i++)
    for (int r = 0; r < (i ? 4 : 8); r++)
      for (int x = 0; x < (i ? 8 : 16); x++)
        static_cast<uint8_t *>(img->addr[i])[ptrdiff_t{r} * img->stride[i] + x] =
            static_cast<uint8_t>(rng.u32());
  const uint8_t *block = static_cast<const uint8_t *>(img->base[0]);
  const std::vector<uint8_t> before(block, block + img->size);
  ASSERT_EQ(tavo_imgb_expand(img, wide), TAVO_OK);
  EXPECT_TRUE(TrackingAlloc::guard_intact(img->base[0]));
  for (int i = 0; i < 3; i++) expect_replicated(img, before, i, 1, i ? 8 : 16, i ? 4 : 8, 4, 2);
  img->release(img);
}

// A caller that sets cs to a 16-bit format after creating an 8-bit picture: 41 samples
// with 2 of padding each side make rows of 45 bytes, an odd stride, so the rows are not
// a whole number of 16-bit samples apart. The plane now holds 20 samples per row and
// room for one border sample each side; every row takes its own edge samples and no
// write leaves the plane.
TEST(ImgbExpand, SixteenBitFormatSetOnAnOddStride) {
  for (const int p : {2 << 16, 2 << 16 | 3}) {
    SCOPED_TRACE(p);
    const int pad[4] = {p, p, p, p};
    TrackingAlloc::reset();
    tavo_imgb *img = tavo_imgb_create(41, 64, TAVO_CF_YUV400, 0, nullptr, pad, TrackingAlloc::alloc,
                                      TrackingAlloc::free, nullptr);
    ASSERT_NE(img, nullptr);
    ASSERT_EQ(img->stride[0], 45);
    Rng rng(45);
    uint8_t *block = static_cast<uint8_t *>(img->base[0]);
    for (int i = 0; i < img->size; i++) block[i] = static_cast<uint8_t>(rng.u32());
    const std::vector<uint8_t> before(block, block + img->size);
    img->cs = TAVO_CF_YUV400_16;
    ASSERT_EQ(tavo_imgb_expand(img, pad), TAVO_OK);
    EXPECT_TRUE(TrackingAlloc::guard_intact(img->base[0]));
    expect_replicated(img, before, 0, 2, 20, 64, 1, p & 0xFFFF);
    // The last byte of every picture row lies beyond the 1 + 20 + 1 samples of the
    // border and picture, and keeps its value.
    for (int r = p & 0xFFFF; r < (p & 0xFFFF) + 64; r++)
      EXPECT_EQ(block[r * 45 + 44], before[r * 45 + 44]) << "row " << r;
    img->release(img);
  }
}

}  // namespace
