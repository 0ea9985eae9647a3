// Runs of one phase and a whole advance, against the positions themselves: every
// output of a run has the run's phase and its first tap exactly adv decimated samples
// after the previous output's, and the output just past a run breaks one of the two.
#include <stdint.h>

#include <gtest/gtest.h>

#include "common/bilinear.h"
#include "common/runs.h"

namespace {

using namespace tavo::common;

// Source and destination sizes: steps near 1, 2 (and 2 decimated, a reduction by 4)
// from both sides, exact ones (delta 0), and steps far from any whole number.
const struct {
  int s, d;
} kAxes[] = {{1920, 960}, {1921, 960},  {1919, 960},  {1280, 640}, {3986, 2000}, {2048, 512},
             {2051, 512}, {1001, 1000}, {1000, 1000}, {999, 1000}, {640, 1280},  {1920, 1280},
             {300, 17},   {17, 17},     {16, 8},      {4000, 3}};

TEST(ResizeRuns, RunsFollowThePositions) {
  for (const auto &a : kAxes) {
    const Axis ax = make_axis(a.s, a.d);
    const Runs runs = make_runs(ax.step);
    ASSERT_EQ(runs.adv * (1 << kFracBits) + runs.delta, ax.step);
    ASSERT_LE(runs.delta, 1 << 17);
    ASSERT_GE(runs.delta, -(1 << 17));
    for (int i = 0; i < a.d; i++) {
      const uint32_t u = static_cast<uint32_t>(i) * static_cast<uint32_t>(ax.step);
      const int n = runs.length(u, a.d - i);
      ASSERT_GE(n, 1);
      ASSERT_LE(n, a.d - i);
      const int phase = phase_of(u), first = static_cast<int>(u >> kFracBits);
      auto in_run = [&](int k) {
        const uint32_t uk = u + static_cast<uint32_t>(k) * static_cast<uint32_t>(ax.step);
        return phase_of(uk) == phase && static_cast<int>(uk >> kFracBits) == first + runs.adv * k;
      };
      for (int k = 0; k < n; k++)
        ASSERT_TRUE(in_run(k)) << a.s << " -> " << a.d << " run at " << i << " output " << k;
      if (i + n < a.d) ASSERT_FALSE(in_run(n)) << a.s << " -> " << a.d << " run at " << i;
    }
  }
}

TEST(ResizeRuns, Lengths) {
  // 1920 -> 960: step 2^19 - 274, so runs of 2^15 / 274 outputs, and a position at
  // the start of a phase begins the longest one.
  const Runs halve = make_runs(make_axis(1920, 960).step);
  EXPECT_EQ(halve.adv, 2);
  EXPECT_EQ(halve.delta, -274);
  EXPECT_EQ(halve.length(0x7FFF, 1000), 0x7FFF / 274 + 1);
  EXPECT_EQ(halve.length(0x8000, 1000), 1);
  EXPECT_EQ(halve.length(0x7FFF, 5), 5);  // cut at the end of the row
  // 1921 -> 960: exactly 2, one run for the whole row.
  EXPECT_EQ(make_runs(make_axis(1921, 960).step).delta, 0);
  EXPECT_EQ(make_runs(make_axis(1921, 960).step).length(12345, 960), 960);
  // Growing positions end the run when the low bits pass 2^15.
  const Runs up{1, 100};
  EXPECT_EQ(up.length(0, 1000), 0x7FFF / 100 + 1);
  EXPECT_EQ(up.length(0x7FFF - 99, 1000), 1);
  EXPECT_EQ(up.length(0x7FFF - 100, 1000), 2);
}

}  // namespace
