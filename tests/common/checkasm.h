// Checking vectorised kernels against their references, in the manner of checkasm:
// the same inputs for both (random, and the worst cases: all-maximum against
// all-minimum samples), many widths including odd ones, strides larger than the
// rows, sources 1 to 15 bytes off alignment, destinations pre-filled with a pattern,
// and a comparison that reports the first differing sample and any write outside
// the block.
//
//   for (const Case &c : cases(widths(64), {1, 2, 7, 16})) {
//     Plane<uint8_t> src = c.source<uint8_t>(rng);
//     Plane<uint8_t> want = c.destination<uint8_t>(), got = want;
//     ref::kernel(want.data(), src.data(), ...);
//     tavo_kernel(got.data(), src.data(), ...);
//     EXPECT_PLANES_EQ(want, got) << c;
//   }
#ifndef TAVO_TESTS_COMMON_CHECKASM_H
#define TAVO_TESTS_COMMON_CHECKASM_H

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "common/guarded.h"
#include "common/rng.h"

namespace tavo::test {

// What the source samples are.
enum class Pattern {
  kRandom,  // uniform random samples
  kMax,     // every sample at the maximum of its range
  kMin,     // every sample at the minimum of its range
};
const char *pattern_name(Pattern p);

// One geometry and pattern to run a kernel on. Strides are in samples.
struct Case {
  int w = 0, h = 0;
  int src_stride = 0, dst_stride = 0;
  int src_misalign = 0, dst_misalign = 0;  // bytes past a 64-byte boundary
  Pattern pattern = Pattern::kRandom;
  Pattern pattern2 = Pattern::kRandom;  // for a second source: kMin against kMax and so on
  uint64_t seed = 0;

  // A source plane of this case's geometry, filled with 'pattern' (samples of
  // 'bits' bits; signed types span their whole range for kMin and kMax). The bytes
  // between the rows are random, as in a real picture.
  template <typename T>
  Plane<T> source(Rng &rng, int bits = 8 * sizeof(T), Pattern p = Pattern::kRandom,
                  bool use_case_pattern = true) const {
    Plane<T> plane(w, h, src_stride, src_misalign);
    plane.fill_all_random(rng);
    fill(plane, use_case_pattern ? pattern : p, rng, bits);
    return plane;
  }
  // A second source, filled with 'pattern2'.
  template <typename T>
  Plane<T> source2(Rng &rng, int bits = 8 * sizeof(T)) const {
    return source<T>(rng, bits, pattern2, false);
  }
  // A destination of this case's geometry, every byte at kGuardByte.
  template <typename T>
  Plane<T> destination() const {
    return Plane<T>(w, h, dst_stride, dst_misalign);
  }

  template <typename T>
  static void fill(Plane<T> &plane, Pattern p, Rng &rng, int bits) {
    const bool is_signed = std::numeric_limits<T>::is_signed;
    const long long hi = is_signed ? std::numeric_limits<T>::max() : (1ll << bits) - 1;
    const long long lo = is_signed ? std::numeric_limits<T>::min() : 0;
    switch (p) {
      case Pattern::kRandom: plane.fill_random(rng, bits); break;
      case Pattern::kMax: plane.fill_value(static_cast<T>(hi)); break;
      case Pattern::kMin: plane.fill_value(static_cast<T>(lo)); break;
    }
  }
};
std::ostream &operator<<(std::ostream &os, const Case &c);

// 1 to 'small' (every width), then awkward larger ones up to 'max'.
std::vector<int> widths(int max, int small = 17);

// Every width against every height, each with random strides (equal to the width
// now and then, larger otherwise), random misalignments of 1 to 15 bytes (0 now and
// then), the random pattern and, once per size, the worst cases.
std::vector<Case> cases(const std::vector<int> &ws, const std::vector<int> &hs, uint64_t seed = 1);

}  // namespace tavo::test

// GoogleTest assertion: planes equal inside, untouched outside.
#define EXPECT_PLANES_EQ(want, got)                                           \
  if (const std::string tavo_diff_ = ::tavo::test::compare_planes(want, got); \
      tavo_diff_.empty()) {                                                   \
  } else                                                                      \
    ADD_FAILURE() << tavo_diff_ << " "

#endif  // TAVO_TESTS_COMMON_CHECKASM_H
