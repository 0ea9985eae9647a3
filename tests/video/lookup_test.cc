// The lookup of the video conversions: refusals.
#include <gtest/gtest.h>

#include "tavo.h"

namespace {

TEST(VideoLookup, RefusesUnknownPairsAndDescriptions) {
  const tavo_vcolor ok = {TAVO_MATRIX_BT709, TAVO_RANGE_LIMITED, TAVO_CHROMA_NEAREST};
  // Each entry breaks one field and keeps the other two valid, so a lookup that skips the check of
  // one field is caught.
  const tavo_vcolor bad[] = {{3, TAVO_RANGE_LIMITED, TAVO_CHROMA_NEAREST},
                             {-1, TAVO_RANGE_FULL, TAVO_CHROMA_NEAREST},
                             {TAVO_MATRIX_BT601, 2, TAVO_CHROMA_NEAREST},
                             {TAVO_MATRIX_BT601, TAVO_RANGE_FULL, 2}};
  struct Pair {
    int src, dst;
  };
  const Pair unknown[] = {{0, TAVO_VL_RGBA8888},
                          {TAVO_VL_I420, TAVO_VL_I420},
                          {TAVO_VL_RGBA8888, TAVO_VL_RGBA8888},
                          {TAVO_VL_I420, 99}};
  for (const Pair &p : unknown) {
    // Declared inside the loop, so the code left by one refused pair cannot satisfy the check of
    // the next.
    int err = 0;
    EXPECT_EQ(tavo_video_get_fn(p.src, p.dst, &ok, &err), nullptr) << p.src << " " << p.dst;
    EXPECT_EQ(err, TAVO_ERR_UNSUPPORTED);
  }
  for (const tavo_vcolor &c : bad) {
    int err = 0;
    EXPECT_EQ(tavo_video_get_fn(TAVO_VL_I420, TAVO_VL_RGBA8888, &c, &err), nullptr);
    EXPECT_EQ(err, TAVO_ERR_UNSUPPORTED);
  }
  // A missing description is refused like a bad one, with the same error code.
  int err = 0;
  EXPECT_EQ(tavo_video_get_fn(TAVO_VL_I420, TAVO_VL_RGBA8888, nullptr, &err), nullptr);
  EXPECT_EQ(err, TAVO_ERR_UNSUPPORTED);
  // The error pointer is optional: the refusal must not write through a null one.
  EXPECT_EQ(tavo_video_get_fn(TAVO_VL_I420, TAVO_VL_RGBA8888, nullptr, nullptr), nullptr);
}

}  // namespace
