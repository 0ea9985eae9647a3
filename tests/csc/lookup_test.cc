// The kernel lookup over every pair of format codes, and its two tables.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "tavo/csc.h"

namespace {

// Every color-format code, and codes that are none.
const int kCodes[] = {TAVO_CF_YUV400,
                      TAVO_CF_YUV420,
                      TAVO_CF_YUV422,
                      TAVO_CF_YUV444,
                      TAVO_CF_YUV440,
                      TAVO_CF_YUV400_16,
                      TAVO_CF_YUV411,
                      TAVO_CF_YUV420A8,
                      TAVO_CF_YUV422A8,
                      TAVO_CF_YUV444A8,
                      TAVO_CF_YUV440A8,
                      TAVO_CF_P010,
                      TAVO_CF_P210,
                      TAVO_CF_P410,
                      TAVO_CF_YUV420_16,
                      TAVO_CF_YUV422_16,
                      TAVO_CF_RGB565,
                      TAVO_CF_RGB888,
                      TAVO_CF_BGR888,
                      TAVO_CF_RGBA5658,
                      TAVO_CF_RGBA8888,
                      TAVO_CF_BGRA8888,
                      TAVO_CF_ARGB8888,
                      TAVO_CF_ABGR8888,
                      TAVO_CF_R8G8B8,
                      TAVO_CF_R10G10B10,
                      TAVO_CF_RGB565A8,
                      TAVO_CF_R8G8B8A8,
                      -1,
                      0,
                      9,
                      100,
                      150,
                      199,
                      799,
                      800,
                      1000};

using Pair = std::pair<int, int>;

// The kernels for equal sizes, by (source, destination).
const std::map<Pair, tavo_fn_csc> &equal_size_kernels() {
  // Built on the first call and shared by the tests after that. A pair missing here is expected to
  // fail, so adding a kernel to the library means adding its pair here too. The plane copy stands
  // for three pairs; YUV444 to YUV444A8 is not among them, as the source has no alpha to copy.
  static const std::map<Pair, tavo_fn_csc> m = {
      {{TAVO_CF_R8G8B8, TAVO_CF_YUV444}, tavo_csc_r8g8b8_to_yuv444},
      {{TAVO_CF_R8G8B8A8, TAVO_CF_YUV444A8}, tavo_csc_r8g8b8a8_to_yuv444a8},
      {{TAVO_CF_YUV444, TAVO_CF_YUV444}, tavo_csc_yuv444x_to_yuv444x},
      {{TAVO_CF_YUV444A8, TAVO_CF_YUV444}, tavo_csc_yuv444x_to_yuv444x},
      {{TAVO_CF_YUV444A8, TAVO_CF_YUV444A8}, tavo_csc_yuv444x_to_yuv444x},
      {{TAVO_CF_RGB565, TAVO_CF_YUV444}, tavo_csc_rgb565_to_yuv444},
      {{TAVO_CF_R10G10B10, TAVO_CF_P410}, tavo_csc_r10g10b10_to_p410},
      {{TAVO_CF_RGB888, TAVO_CF_YUV444}, tavo_csc_rgb888_to_yuv444},
      {{TAVO_CF_RGBA8888, TAVO_CF_YUV444A8}, tavo_csc_rgba8888_to_yuv444a8},
      {{TAVO_CF_R8G8B8, TAVO_CF_RGB888}, tavo_csc_r8g8b8_to_rgb888},
      {{TAVO_CF_R8G8B8, TAVO_CF_RGBA8888}, tavo_csc_r8g8b8_to_rgba8888},
      {{TAVO_CF_R8G8B8, TAVO_CF_RGB565}, tavo_csc_r8g8b8_to_rgb565},
      {{TAVO_CF_R8G8B8, TAVO_CF_RGB565A8}, tavo_csc_x8y8z8_to_xyz565a8},
      {{TAVO_CF_R8G8B8, TAVO_CF_ARGB8888}, tavo_csc_r8g8b8_to_argb8888},
      {{TAVO_CF_R8G8B8, TAVO_CF_BGRA8888}, tavo_csc_r8g8b8_to_bgra8888},
      {{TAVO_CF_R8G8B8A8, TAVO_CF_RGBA8888}, tavo_csc_r8g8b8a8_to_rgba8888},
      {{TAVO_CF_R8G8B8A8, TAVO_CF_RGBA5658}, tavo_csc_r8g8b8a8_to_rgba5658},
      {{TAVO_CF_R8G8B8A8, TAVO_CF_RGB565A8}, tavo_csc_x8y8z8a8_to_xyz565a8},
      {{TAVO_CF_R8G8B8A8, TAVO_CF_ARGB8888}, tavo_csc_r8g8b8a8_to_argb8888},
      {{TAVO_CF_R8G8B8A8, TAVO_CF_BGRA8888}, tavo_csc_r8g8b8a8_to_bgra8888},
      {{TAVO_CF_YUV444, TAVO_CF_RGB888}, tavo_csc_yuv444_to_rgb888},
      {{TAVO_CF_YUV444, TAVO_CF_RGBA8888}, tavo_csc_yuv444_to_rgba8888},
      {{TAVO_CF_YUV444, TAVO_CF_RGB565}, tavo_csc_yuv444_to_rgb565},
      {{TAVO_CF_YUV444, TAVO_CF_RGB565A8}, tavo_csc_yuv444_to_rgb565a8},
      {{TAVO_CF_YUV444, TAVO_CF_ARGB8888}, tavo_csc_yuv444_to_argb8888},
      {{TAVO_CF_YUV444, TAVO_CF_BGRA8888}, tavo_csc_yuv444_to_bgra8888},
      {{TAVO_CF_YUV444, TAVO_CF_R8G8B8}, tavo_csc_yuv444_to_r8g8b8},
      {{TAVO_CF_YUV444A8, TAVO_CF_RGBA8888}, tavo_csc_yuv444a8_to_rgba8888},
      {{TAVO_CF_YUV444A8, TAVO_CF_RGBA5658}, tavo_csc_yuv444a8_to_rgba5658},
      {{TAVO_CF_YUV444A8, TAVO_CF_RGB565A8}, tavo_csc_yuv444a8_to_rgb565a8},
      {{TAVO_CF_YUV444A8, TAVO_CF_ARGB8888}, tavo_csc_yuv444a8_to_argb8888},
      {{TAVO_CF_YUV444A8, TAVO_CF_BGRA8888}, tavo_csc_yuv444a8_to_bgra8888},
      {{TAVO_CF_P410, TAVO_CF_R10G10B10}, tavo_csc_p410_to_r10g10b10},
  };
  return m;
}

// The pairs with a scaled kernel: their cells in the RGB table and the kernels.
struct ScaledCell {
  // Flat index into tavo_tbl_fn_csc_to_rgb. The scaled half starts at 66, after 6 rows of 11
  // columns, and the index within it is row * 11 + column.
  int cell;
  tavo_fn_csc kernel;
};
const std::map<Pair, ScaledCell> &scaled_cells() {
  // The source picks the row: R8G8B8 is 0, R8G8B8A8 is 11, YUV444 is 22 and YUV444A8 is 33 cells
  // into the half. YUV444A8 to RGB565A8 is thus 66 + 33 + 4 = 103. These pairs are a subset of the
  // equal-size ones.
  static const std::map<Pair, ScaledCell> m = {
      {{TAVO_CF_R8G8B8, TAVO_CF_RGB888}, {66 + 0, tavo_csc_rsz_r8g8b8_to_rgb888}},
      {{TAVO_CF_R8G8B8, TAVO_CF_RGBA8888}, {66 + 1, tavo_csc_rsz_r8g8b8_to_rgba8888}},
      {{TAVO_CF_R8G8B8A8, TAVO_CF_RGBA8888}, {66 + 11 + 1, tavo_csc_rsz_r8g8b8a8_to_rgba8888}},
      {{TAVO_CF_YUV444, TAVO_CF_RGB888}, {66 + 22 + 0, tavo_csc_rsz_yuv444_to_rgb888}},
      {{TAVO_CF_YUV444, TAVO_CF_RGBA8888}, {66 + 22 + 1, tavo_csc_rsz_yuv444_to_rgba8888}},
      {{TAVO_CF_YUV444, TAVO_CF_RGB565}, {66 + 22 + 2, tavo_csc_rsz_yuv444_to_rgb565}},
      {{TAVO_CF_YUV444A8, TAVO_CF_RGBA8888}, {66 + 33 + 1, tavo_csc_rsz_yuv444a8_to_rgba8888}},
      {{TAVO_CF_YUV444A8, TAVO_CF_RGB565A8}, {66 + 33 + 4, tavo_csc_rsz_yuv444a8_to_rgb565a8}},
  };
  return m;
}

// A scaled request differs from an equal one only in its destination width, 320 against 640. The
// heights stay equal, so a change in one dimension has to be enough to select a scaled kernel.
tavo_fn_csc lookup(int cs_src, int cs_dst, bool scaled, int *err) {
  return tavo_imgp_get_fn_csc(640, 480, cs_src, scaled ? 320 : 640, 480, cs_dst, err);
}

// Walks the full product of the code list, including the values that are no format, so a lookup
// that reads a wrong cell for an unknown code shows up as a non-null result.
TEST(Lookup, EveryPairAtEqualSizes) {
  for (int src : kCodes)
    for (int dst : kCodes) {
      // An arbitrary start value that tells "not written" from any result: success must leave it
      // alone, failure must replace it with TAVO_ERR_UNSUPPORTED.
      int err = 12345;
      const tavo_fn_csc fn = lookup(src, dst, false, &err);
      const auto it = equal_size_kernels().find({src, dst});
      if (it != equal_size_kernels().end()) {
        EXPECT_EQ(fn, it->second) << src << " to " << dst;
        EXPECT_EQ(err, 12345) << "success changed *err, " << src << " to " << dst;
      } else {
        EXPECT_EQ(fn, nullptr) << src << " to " << dst;
        EXPECT_EQ(err, TAVO_ERR_UNSUPPORTED) << src << " to " << dst;
      }
    }
}

// Scaled requests find exactly the scaled kernels; every YUV destination fails.
TEST(Lookup, EveryPairAtDifferentSizes) {
  for (int src : kCodes)
    for (int dst : kCodes) {
      int err = 12345;
      const tavo_fn_csc fn = lookup(src, dst, true, &err);
      const auto it = scaled_cells().find({src, dst});
      // A pair without a scaled kernel expects null, even if it has one for equal sizes; there is
      // no fallback to the equal-size kernel. The same null then decides which error value is
      // expected below.
      const tavo_fn_csc want = it == scaled_cells().end() ? nullptr : it->second.kernel;
      EXPECT_EQ(fn, want) << src << " to " << dst;
      EXPECT_EQ(err, want ? 12345 : TAVO_ERR_UNSUPPORTED) << src << " to " << dst;
    }
}

// Reads the table directly. Together with the test above, which goes through the lookup function,
// it ties the index arithmetic of the lookup to the layout of the table.
TEST(Lookup, ScaledCellsHoldTheScaledKernels) {
  for (const auto &[pair, c] : scaled_cells())
    EXPECT_EQ(tavo_tbl_fn_csc_to_rgb[c.cell], c.kernel) << pair.first << " to " << pair.second;
}

TEST(Lookup, TablesHoldOnlyTheListedCells) {
  int rgb_filled = 0, yuv_filled = 0;
  // The comparison counts as 0 or 1, so the sum is the number of filled cells. This covers the
  // equal-size half only.
  for (int i = 0; i < 66; i++) rgb_filled += tavo_tbl_fn_csc_to_rgb[i] != nullptr;
  for (int i = 0; i < 48; i++) yuv_filled += tavo_tbl_fn_csc_to_yuvplanar[i] != nullptr;
  // By source row: 6 for R8G8B8, 5 for R8G8B8A8, 7 for YUV444, 5 for YUV444A8 and 1 for P410.
  // These 24 and the 9 below add up to the 33 pairs of equal_size_kernels, so both numbers must
  // change along with that map.
  EXPECT_EQ(rgb_filled, 24);
  EXPECT_EQ(yuv_filled, 9);
  // The second half, 8 rows of 3, stays null, which is why a scaled request for a YUV destination
  // finds nothing. The count above spans all 48 cells, so the 9 kernels must lie in the first
  // half.
  for (int i = 24; i < 48; i++) EXPECT_EQ(tavo_tbl_fn_csc_to_yuvplanar[i], nullptr) << i;
  // In the scaled half a cell may be filled only if scaled_cells names it. The contents of the
  // named cells are checked by the test before this one.
  for (int i = 66; i < 132; i++) {
    bool listed = false;
    for (const auto &[pair, c] : scaled_cells()) listed = listed || c.cell == i;
    if (!listed) EXPECT_EQ(tavo_tbl_fn_csc_to_rgb[i], nullptr) << i;
  }
  // A few cells by index: row x 11 + column, row x 3 + column.
  EXPECT_EQ(tavo_tbl_fn_csc_to_rgb[2 * 11 + 1], tavo_csc_yuv444_to_rgba8888);
  // Cell 54. Row 4 is P410 in this table, while row 4 of the YUV table is RGB565: the two tables
  // agree on rows 0 to 3 only.
  EXPECT_EQ(tavo_tbl_fn_csc_to_rgb[4 * 11 + 10], tavo_csc_p410_to_r10g10b10);
  EXPECT_EQ(tavo_tbl_fn_csc_to_yuvplanar[5 * 3 + 2], tavo_csc_r10g10b10_to_p410);
  EXPECT_EQ(tavo_tbl_fn_csc_to_yuvplanar[7 * 3 + 1], tavo_csc_rgba8888_to_yuv444a8);
}

// Both tables cell by cell, at [half][row][column] as the header lays them out:
// every kernel at its cell and every other cell null, so that the tables keep
// their contents and layout exactly.
TEST(Lookup, TablesCellByCell) {
  // Position of one kernel; half 0 serves equal sizes and half 1 scaling.
  struct Cell {
    int half, row, column;
    tavo_fn_csc fn;
  };
  // Columns follow the destination: 0 to 6 are RGB888, RGBA8888, RGB565, RGBA5658, RGB565A8,
  // ARGB8888 and BGRA8888, 8 is R8G8B8 and 10 is R10G10B10. Columns 7 and 9 and row 5 have no
  // entry and are therefore expected to be null.
  const Cell kRgb[] = {
      {0, 0, 0, tavo_csc_r8g8b8_to_rgb888},         {0, 0, 1, tavo_csc_r8g8b8_to_rgba8888},
      {0, 0, 2, tavo_csc_r8g8b8_to_rgb565},         {0, 0, 4, tavo_csc_x8y8z8_to_xyz565a8},
      {0, 0, 5, tavo_csc_r8g8b8_to_argb8888},       {0, 0, 6, tavo_csc_r8g8b8_to_bgra8888},
      {0, 1, 1, tavo_csc_r8g8b8a8_to_rgba8888},     {0, 1, 3, tavo_csc_r8g8b8a8_to_rgba5658},
      {0, 1, 4, tavo_csc_x8y8z8a8_to_xyz565a8},     {0, 1, 5, tavo_csc_r8g8b8a8_to_argb8888},
      {0, 1, 6, tavo_csc_r8g8b8a8_to_bgra8888},     {0, 2, 0, tavo_csc_yuv444_to_rgb888},
      {0, 2, 1, tavo_csc_yuv444_to_rgba8888},       {0, 2, 2, tavo_csc_yuv444_to_rgb565},
      {0, 2, 4, tavo_csc_yuv444_to_rgb565a8},       {0, 2, 5, tavo_csc_yuv444_to_argb8888},
      {0, 2, 6, tavo_csc_yuv444_to_bgra8888},       {0, 2, 8, tavo_csc_yuv444_to_r8g8b8},
      {0, 3, 1, tavo_csc_yuv444a8_to_rgba8888},     {0, 3, 3, tavo_csc_yuv444a8_to_rgba5658},
      {0, 3, 4, tavo_csc_yuv444a8_to_rgb565a8},     {0, 3, 5, tavo_csc_yuv444a8_to_argb8888},
      {0, 3, 6, tavo_csc_yuv444a8_to_bgra8888},     {0, 4, 10, tavo_csc_p410_to_r10g10b10},
      {1, 0, 0, tavo_csc_rsz_r8g8b8_to_rgb888},     {1, 0, 1, tavo_csc_rsz_r8g8b8_to_rgba8888},
      {1, 1, 1, tavo_csc_rsz_r8g8b8a8_to_rgba8888}, {1, 2, 0, tavo_csc_rsz_yuv444_to_rgb888},
      {1, 2, 1, tavo_csc_rsz_yuv444_to_rgba8888},   {1, 2, 2, tavo_csc_rsz_yuv444_to_rgb565},
      {1, 3, 1, tavo_csc_rsz_yuv444a8_to_rgba8888}, {1, 3, 4, tavo_csc_rsz_yuv444a8_to_rgb565a8},
  };
  // Columns are YUV444, YUV444A8 and P410. YUV444A8 fills two columns with the same copy kernel,
  // which drops or keeps alpha by its destination code. No entry has half 1.
  const Cell kYuv[] = {
      {0, 0, 0, tavo_csc_r8g8b8_to_yuv444},     {0, 1, 1, tavo_csc_r8g8b8a8_to_yuv444a8},
      {0, 2, 0, tavo_csc_yuv444x_to_yuv444x},   {0, 3, 0, tavo_csc_yuv444x_to_yuv444x},
      {0, 3, 1, tavo_csc_yuv444x_to_yuv444x},   {0, 4, 0, tavo_csc_rgb565_to_yuv444},
      {0, 5, 2, tavo_csc_r10g10b10_to_p410},    {0, 6, 0, tavo_csc_rgb888_to_yuv444},
      {0, 7, 1, tavo_csc_rgba8888_to_yuv444a8},
  };
  // Starting from null makes every cell not listed above an expectation of its own, so a stray
  // kernel fails just as a missing one does.
  std::vector<tavo_fn_csc> rgb(132, nullptr), yuv(48, nullptr);
  // Entry {1, 3, 4} lands at 66 + 33 + 4 = 103, the cell that scaled_cells gives for the same
  // kernel.
  for (const Cell &c : kRgb) rgb[c.half * 66 + c.row * 11 + c.column] = c.fn;
  // A half of this table is 8 * 3 = 24 cells; entry {0, 7, 1} lands at 22.
  for (const Cell &c : kYuv) yuv[c.half * 24 + c.row * 3 + c.column] = c.fn;
  for (int i = 0; i < 132; i++) EXPECT_EQ(tavo_tbl_fn_csc_to_rgb[i], rgb[i]) << "rgb cell " << i;
  for (int i = 0; i < 48; i++)
    EXPECT_EQ(tavo_tbl_fn_csc_to_yuvplanar[i], yuv[i]) << "yuv cell " << i;
}

TEST(Lookup, SizesChooseTheHalf) {
  // Starts at 0 so that the check after the first lookup proves the error was written. It is not
  // reset later, and only the returned kernel is checked from there on.
  int err = 0;
  // Equal widths, different heights: the scaled half, where YUV destinations fail.
  EXPECT_EQ(tavo_imgp_get_fn_csc(64, 64, TAVO_CF_YUV444, 64, 32, TAVO_CF_YUV444, &err), nullptr);
  EXPECT_EQ(err, TAVO_ERR_UNSUPPORTED);
  // The same pair succeeds at equal sizes and fails in the next lookup, where just the width
  // differs, so the sizes alone decide.
  EXPECT_EQ(tavo_imgp_get_fn_csc(64, 64, TAVO_CF_R8G8B8, 64, 64, TAVO_CF_YUV444, &err),
            tavo_csc_r8g8b8_to_yuv444);
  EXPECT_EQ(tavo_imgp_get_fn_csc(64, 64, TAVO_CF_R8G8B8, 32, 64, TAVO_CF_YUV444, &err), nullptr);
  // Pairs only equal sizes serve.
  EXPECT_EQ(tavo_imgp_get_fn_csc(64, 64, TAVO_CF_P410, 64, 63, TAVO_CF_R10G10B10, &err), nullptr);
}

// The error pointer is optional: a failing lookup must return null without writing through it. The
// cases are a source without a kernel, a number that is no format code, and a format code that no
// table column serves as a destination. The last lookup shows that success needs no error pointer
// either.
TEST(Lookup, FailureWithoutErr) {
  EXPECT_EQ(tavo_imgp_get_fn_csc(8, 8, TAVO_CF_YUV420, 8, 8, TAVO_CF_RGB888, nullptr), nullptr);
  EXPECT_EQ(tavo_imgp_get_fn_csc(8, 8, TAVO_CF_YUV444, 8, 8, 800, nullptr), nullptr);
  // BGR888 can't be looked up as a destination, although the 24-bit kernel can store blue first
  // when it is called with code 401.
  EXPECT_EQ(tavo_imgp_get_fn_csc(8, 8, TAVO_CF_YUV444, 8, 8, TAVO_CF_BGR888, nullptr), nullptr);
  EXPECT_EQ(tavo_imgp_get_fn_csc(8, 8, TAVO_CF_YUV444, 8, 8, TAVO_CF_RGB888, nullptr),
            tavo_csc_yuv444_to_rgb888);
}

}  // namespace
