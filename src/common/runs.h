// Runs of outputs along one axis that share one phase and whose first tap advances by
// the same whole number of decimated samples from each output to the next.
//
// Write the step as adv * 2^18 + delta, adv the nearest whole number. For a position
// u = 2^15 q + r (r = u AND 0x7FFF),
//   u + k * step = 2^15 (q + 8 adv k) + (r + k delta),
// so while r + k delta stays in 0 .. 2^15 - 1 the output k steps after u has the
// phase of u (q AND 7) and its first tap lies adv * k decimated samples after u's.
// Runs are about 2^15 / |delta| outputs long: 120 for 1920 to 960.
#ifndef TAVO_SRC_COMMON_RUNS_H
#define TAVO_SRC_COMMON_RUNS_H

#include <stdint.h>

#include "common/bilinear.h"

namespace tavo::common {

struct Runs {
  int adv;    // decimated samples per output inside a run, 0 for a step of 0
  int delta;  // step - adv * 2^18, in -2^17 .. 2^17 - 1

  // Outputs from the one at position u on, at most 'left', that lie in u's run:
  // at least 1.
  int length(uint32_t u, int left) const {
    const uint32_t r = u & 0x7FFF;
    uint32_t n;
    if (delta < 0)
      n = r / static_cast<uint32_t>(-delta) + 1;
    else if (delta > 0)
      n = (0x7FFF - r) / static_cast<uint32_t>(delta) + 1;
    else
      return left;
    return n < static_cast<uint32_t>(left) ? static_cast<int>(n) : left;
  }
};

constexpr Runs make_runs(int step) {
  const int adv = (step + (1 << (kFracBits - 1))) >> kFracBits;
  return Runs{adv, step - (adv << kFracBits)};
}

}  // namespace tavo::common

#endif  // TAVO_SRC_COMMON_RUNS_H
