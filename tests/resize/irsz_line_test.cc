// Line mode: a source fed chunk by chunk gives the full mode's picture, each call
// writes exactly the rows whose two source rows have arrived, and the last chunk's
// rows past the source are never read.
#include <string.h>

#include <vector>

#include <gtest/gtest.h>

#include "common/bilinear_oracle.h"
#include "common/guarded.h"
#include "tavo/resize.h"

namespace {

using namespace tavo::test;

struct Geometry {
  int fmt, w_src, h_src, w_dst, h_dst, h_buf;
};

std::vector<uint8_t> full_mode(const Geometry &g, const std::vector<uint8_t> &src) {
  const int db = dst_bytes(g.fmt);
  std::vector<uint8_t> dst(static_cast<size_t>(g.w_dst) * g.h_dst * db);
  tavo_irsz_desc d = {g.fmt,   TAVO_IRSZ_MODE_FULL, g.w_src, g.h_src, g.w_src, 0, g.w_dst, g.h_dst,
                      g.w_dst, dst.data()};
  struct tavo_irsz *rs = tavo_irsz_create(&d, nullptr);
  EXPECT_NE(rs, nullptr);
  if (rs) tavo_irsz(rs, src.data(), 0, 0);
  tavo_irsz_delete(rs);
  return dst;
}

// Feeds the chunks through a buffer that holds exactly the chunk's rows that exist
// and ends at an unmapped page, and checks after each call which rows are written.
void expect_chunks_match(const Geometry &g, uint64_t seed) {
  const int sb = src_bytes(g.fmt), db = dst_bytes(g.fmt);
  const size_t row = static_cast<size_t>(g.w_src) * sb, out_row = static_cast<size_t>(g.w_dst) * db;
  Rng rng(seed);
  std::vector<uint8_t> src(row * g.h_src);
  for (uint8_t &b : src) b = static_cast<uint8_t>(rng.bits(8));
  const std::vector<uint8_t> want = full_mode(g, src);
  ASSERT_EQ(want, resize_oracle(g.fmt, src.data(), row, g.w_src, g.h_src, g.w_dst, g.h_dst));

  std::vector<uint8_t> dst(out_row * g.h_dst, kGuardByte);
  tavo_irsz_desc d = {
      g.fmt,   TAVO_IRSZ_MODE_LINE, g.w_src, g.h_src, g.w_src, g.h_buf, g.w_dst, g.h_dst,
      g.w_dst, dst.data()};
  int err = 1;
  struct tavo_irsz *rs = tavo_irsz_create(&d, &err);
  ASSERT_NE(rs, nullptr) << err;
  const AxisRule ay = axis_rule(g.h_src, g.h_dst);
  const std::string where = "format " + std::to_string(g.fmt) + " " + std::to_string(g.w_src) +
                            "x" + std::to_string(g.h_src) + " -> " + std::to_string(g.w_dst) + "x" +
                            std::to_string(g.h_dst) + " chunks of " + std::to_string(g.h_buf);
  for (int first = 0; first < g.h_src; first += g.h_buf) {
    const int rows = std::min(g.h_buf, g.h_src - first);
    PageEndBuffer chunk(row * rows);
    memcpy(chunk.data(), &src[row * first], row * rows);
    EXPECT_EQ(tavo_irsz(rs, chunk.data(), first, g.h_buf), 0);
    // Written: exactly the rows whose lower source row lies before the chunk's end.
    for (int j = 0; j < g.h_dst; j++) {
      const bool ready = taps(ay, j).c1 < first + g.h_buf;
      const uint8_t *got = &dst[out_row * j];
      if (ready)
        ASSERT_EQ(memcmp(got, &want[out_row * j], out_row), 0)
            << where << ": row " << j << " after the chunk at " << first;
      else
        for (size_t x = 0; x < out_row; x++)
          ASSERT_EQ(got[x], kGuardByte) << where << ": row " << j << " early, chunk at " << first;
    }
  }
  EXPECT_EQ(dst, want) << where;
  // Once every row is written, further calls write nothing.
  std::vector<uint8_t> scribble(row * g.h_buf, 0x5A);
  std::fill(dst.begin(), dst.end(), kGuardByte);
  tavo_irsz(rs, scribble.data(), 0, g.h_buf);
  tavo_irsz(rs, scribble.data(), g.h_src, g.h_buf);
  for (uint8_t b : dst) ASSERT_EQ(b, kGuardByte) << where;
  tavo_irsz_delete(rs);
}

TEST(ResizeLine, ChunksGiveTheFullPicture) {
  const Geometry kCases[] = {
      {TAVO_IRSZ_FMT_8B, 64, 1080, 32, 540, 16},  // halving height, 16-row chunks
      {TAVO_IRSZ_FMT_8B8B8B8B, 40, 1080, 24, 540, 16},
      {TAVO_IRSZ_FMT_8B8B8B, 37, 1080, 50, 540, 4},
      {TAVO_IRSZ_FMT_5B6B5B, 23, 1080, 24, 540, 2},  // the smallest chunk for 1080 -> 540
      {TAVO_IRSZ_FMT_8B8B8B_5B6B5B, 30, 1080, 17, 540, 64},
      {TAVO_IRSZ_FMT_8B, 20, 100, 20, 300, 2},  // enlargement, two rows per chunk
      {TAVO_IRSZ_FMT_8B8B8B8B, 19, 37, 19, 111, 8},
      {TAVO_IRSZ_FMT_8B, 33, 300, 11, 10, 32},      // shift 4, tap 16, step 28.8 rows
      {TAVO_IRSZ_FMT_8B8B8B, 16, 300, 16, 97, 4},   // shift 1, tap 2, step 3.07 rows
      {TAVO_IRSZ_FMT_8B8B8B8B, 16, 301, 8, 60, 8},  // shift 2 (ratio 5), step 5 rows
      {TAVO_IRSZ_FMT_5B6B5B, 9, 1, 18, 4, 1},       // one source row
      {TAVO_IRSZ_FMT_8B, 24, 77, 24, 13, 128},      // one chunk holds the whole picture
      {TAVO_IRSZ_FMT_8B, 24, 77, 24, 13, 7},        // chunks that are not powers of two
  };
  uint64_t seed = 3;
  for (const Geometry &g : kCases) expect_chunks_match(g, seed++);
}

TEST(ResizeLine, ChunksOfSeveralSizes) {
  for (int h_buf : {3, 4, 8, 16, 32, 100})
    expect_chunks_match({TAVO_IRSZ_FMT_8B8B8B8B, 21, 200, 18, 99, h_buf}, 40 + h_buf);
}

}  // namespace
