/*
 * Checks the floor and ceiling base-2 logarithms against a table of edge values, then against
 * plain shift-and-compare loops at each power of two and its neighbours.
 */
#include <stdint.h>

#include <gtest/gtest.h>

#include "tavo/base.h"

namespace {

struct Log2Case {
  uint32_t x;
  int floor, ceil;
};

// Zero gives floor -1 and ceil 0; values from 0x80000000 up become negative ints but still count
// as unsigned.
constexpr Log2Case kCases[] = {
    {0, -1, 0},
    {1, 0, 0},
    {2, 1, 1},
    {3, 1, 2},
    {4, 2, 2},
    {5, 2, 3},
    {31, 4, 5},
    {32, 5, 5},
    {33, 5, 6},
    {0x7FFFFFFF, 30, 31},
    {0x80000000u, 31, 31},
    {0x80000001u, 31, 32},
    {0xFFFFFFFFu, 31, 32},
};

TEST(Log2, Table) {
  for (const Log2Case &c : kCases) {
    EXPECT_EQ(tavo_floor_log2(static_cast<int>(c.x)), c.floor) << c.x;
    EXPECT_EQ(tavo_ceil_log2(static_cast<int>(c.x)), c.ceil) << c.x;
  }
}

TEST(Log2, AgreesWithDefinitionOnEveryPowerAndNeighbour) {
  for (int n = 0; n < 32; n++) {
    for (int64_t d : {-1, 0, 1}) {
      const uint64_t x64 = (uint64_t{1} << n) + d;
      if (x64 == 0 || x64 > 0xFFFFFFFFu) continue;
      const uint32_t x = static_cast<uint32_t>(x64);
      // The 64-bit shifts can reach 2^32, which ends both loops for any x: 5 gives fl = 2, cl = 3.
      int fl = 0;
      while ((uint64_t{2} << fl) <= x) fl++;
      int cl = 0;
      while ((uint64_t{1} << cl) < x) cl++;
      EXPECT_EQ(tavo_floor_log2(static_cast<int>(x)), fl) << x;
      EXPECT_EQ(tavo_ceil_log2(static_cast<int>(x)), cl) << x;
    }
  }
}

}  // namespace
