// The bilinear sampling grid shared by the resizer and the scaled conversions:
// the decimation rule, the per-axis step and the 8 x 8 phase weight table.
#ifndef TAVO_SRC_COMMON_BILINEAR_H
#define TAVO_SRC_COMMON_BILINEAR_H

#include <stdint.h>

#include "base/common.h"

namespace tavo::common {

constexpr int kFracBits = 18;    // fraction bits of a position
constexpr int kPhaseShift = 15;  // bits 17..15 of a position are its phase

// Shift s for an integer size ratio r: 0 for r <= 2, else ceil(log2 r) - 1, so 2^s is
// the largest power of two below r (16 at most: ratios above 31 count as 31).
constexpr uint8_t kDecimation[32] = {0, 0, 0, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3,
                                     3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};

// The weight table's initializer, shared by the internal copy below and the two
// exported ones: entry (a, b) at 32a + 4b holds the upper-left, upper-right,
// lower-left and lower-right weights (8 - a)(8 - b), a(8 - b), (8 - a)b and ab, which
// add up to 64.
#define TAVO_BILINEAR_ENTRY(a, b) (8 - a) * (8 - b), a *(8 - b), (8 - a) * b, a *b
#define TAVO_BILINEAR_ROW(a)                                                           \
  TAVO_BILINEAR_ENTRY(a, 0), TAVO_BILINEAR_ENTRY(a, 1), TAVO_BILINEAR_ENTRY(a, 2),     \
      TAVO_BILINEAR_ENTRY(a, 3), TAVO_BILINEAR_ENTRY(a, 4), TAVO_BILINEAR_ENTRY(a, 5), \
      TAVO_BILINEAR_ENTRY(a, 6), TAVO_BILINEAR_ENTRY(a, 7)
#define TAVO_BILINEAR_WEIGHTS                                                             \
  TAVO_BILINEAR_ROW(0), TAVO_BILINEAR_ROW(1), TAVO_BILINEAR_ROW(2), TAVO_BILINEAR_ROW(3), \
      TAVO_BILINEAR_ROW(4), TAVO_BILINEAR_ROW(5), TAVO_BILINEAR_ROW(6), TAVO_BILINEAR_ROW(7)

struct WeightTable {
  uint8_t w[256];
};
constexpr WeightTable kWeights = {{TAVO_BILINEAR_WEIGHTS}};

// One axis of the grid.
struct Axis {
  int shift;  // decimation shift, 0..4
  int step;   // destination-to-source step, 18 fraction bits, in decimated samples
  int tap;    // distance of the second tap in source samples: 2^shift, or 0 when the
              // step is 0 (a source of one sample, whose second tap has weight 0)
};

// The axis from source size s and destination size d; the all-zero axis for a size
// of 0 or less, which has nothing to sample.
constexpr Axis make_axis(int s, int d) {
  if (s <= 0 || d <= 0) return Axis{0, 0, 0};
  const int r = s / d > 31 ? 31 : s / d;
  const int shift = kDecimation[r];
  const int64_t span = static_cast<int64_t>((s - 1) >> shift) * (int64_t{1} << kFracBits);
  const int step = static_cast<int>(span / d);
  return Axis{shift, step, step > 0 ? 1 << shift : 0};
}

// Whether sizes s -> d give an axis that the resizer and the scaled conversions
// serve: both sizes at least 1, the last decimated source position below 2^13 (so
// that every position stays below 2^31) and the step below 2^28 (so that it packs).
// A source of more than 16384 d samples onto d < 8 has a larger step.
constexpr bool axis_fits(int s, int d) {
  if (s < 1 || d < 1) return false;
  const Axis a = make_axis(s, d);
  return ((s - 1) >> a.shift) < (1 << 13) && a.step < (1 << 28);
}

// The packed axis word: shift in bits 2..0, step above; 0 for a step of 2^28 or more,
// which the word cannot hold.
constexpr int pack_axis(const Axis &a) {
  if (a.step >= 1 << 28) return 0;
  return static_cast<int>(static_cast<uint32_t>(a.step) << 3) | a.shift;
}
constexpr Axis unpack_axis(int word) {
  const int shift = word & 7, step = word >> 3;
  return Axis{shift, step, step > 0 ? 1 << shift : 0};
}

// Source sample of grid position p (in samples, not decimated) and its phase.
constexpr int sample_of(uint32_t pos, int shift) {
  return static_cast<int>(pos >> kFracBits) << shift;
}
constexpr int phase_of(uint32_t pos) { return static_cast<int>(pos >> kPhaseShift) & 7; }

}  // namespace tavo::common

#endif  // TAVO_SRC_COMMON_BILINEAR_H
