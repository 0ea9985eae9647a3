// Checking vectorised kernels against their references, in the manner of checkasm:
// the same inputs for both (random, and the worst cases: all-maximum against
// all-minimum samples), many widths including odd ones, strides larger than the
// rows, sources 1 to 15 bytes off alignment, destinations pre-filled with a pattern,
// and a comparison that reports the first differing sample and any write outside
// the block.
//
// A family's check is a function of a Checker, so that the same code runs as a
// GoogleTest test and inside `tavo check` (which also times the kernels):
//
//   void check_copy(Checker &chk) {
//     if (!chk.want("mcpy_pic")) return;
//     for (const Case &c : cases(widths(200), {1, 2, 5})) {
//       Rng rng(c.seed);
//       Plane<uint8_t> src = c.source<uint8_t>(rng);
//       Plane<uint8_t> want = c.destination<uint8_t>(), got = want;
//       ref::mcpy_pic(want.data(), src.data(), ...);
//       tavo_mcpy_pic(got.data(), src.data(), ...);
//       if (!chk.planes(want, got, c)) return;  // the first mismatch is enough
//     }
//     chk.bench("mcpy_pic 1920x1080", 1920 * 1080, "B", [&] { tavo_mcpy_pic(...); },
//               [&] { ref::mcpy_pic(...); });
//   }
//
// A subsystem registers its checks in tavo_register_checks_<subsystem>(CheckRegistry &)
// (in tests/<subsystem>/checks.cc, built into the library target tavo_checks_<subsystem>);
// its test program runs them with run_checks_in_gtest and the tool finds them by name.
#ifndef TAVO_TESTS_COMMON_CHECKASM_H
#define TAVO_TESTS_COMMON_CHECKASM_H

#include <functional>
#include <limits>
#include <ostream>
#include <sstream>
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

// Runs kernel checks, counts and reports mismatches, and times kernels on request.
class Checker {
 public:
  struct Options {
    std::string filter;  // substring of the kernel names to check; empty for all
    bool bench = false;  // time each kernel against its reference
    // Where messages go; by default standard error.
    std::function<void(const std::string &)> report;
  };
  explicit Checker(Options options);

  // Starts the check of one kernel; false when the filter leaves it out.
  bool want(const std::string &kernel);
  const std::string &kernel() const { return kernel_; }

  // Records a mismatch of the current kernel. Only the first one per kernel is
  // reported; the check may go on or return.
  void fail(const std::string &what);

  // Compares planes (see compare_planes); reports a mismatch and returns false.
  template <typename T>
  bool planes(const Plane<T> &want, const Plane<T> &got, const Case &c,
              const std::string &what = {}) {
    const std::string diff = compare_planes(want, got);
    if (diff.empty()) return true;
    std::ostringstream os;
    if (!what.empty()) os << what << ": ";
    os << diff << " " << c;
    fail(os.str());
    return false;
  }

  // Compares two results; reports a mismatch and returns false.
  template <typename V>
  bool values(V want, V got, const Case &c, const std::string &what = {}) {
    if (want == got) return true;
    std::ostringstream os;
    if (!what.empty()) os << what << ": ";
    os << "want " << +want << ", got " << +got << " " << c;
    fail(os.str());
    return false;
  }

  // With bench on: runs 'tested' and 'reference' repeatedly and records the units
  // (pixels, bytes, blocks) processed per second and the speed-up; does nothing
  // otherwise. 'units' is the number of units one call processes.
  void bench(const std::string &name, double units, const char *unit,
             const std::function<void()> &tested, const std::function<void()> &reference);
  bool benching() const { return options_.bench; }

  int kernels() const { return kernels_; }
  int failed_kernels() const { return failed_kernels_; }
  void print_bench_table() const;

 private:
  struct BenchRow {
    std::string name, unit;
    double tested_per_s, reference_per_s;
  };
  Options options_;
  std::string kernel_;
  bool kernel_failed_ = false;
  int kernels_ = 0, failed_kernels_ = 0;
  std::vector<BenchRow> rows_;
};

using CheckFn = void (*)(Checker &);
class CheckRegistry {
 public:
  struct Entry {
    std::string name;  // the family, e.g. "sad"
    CheckFn fn;
  };
  void add(const char *name, CheckFn fn) { entries_.push_back({name, fn}); }
  const std::vector<Entry> &entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

// Runs every check that 'register_checks' adds; each mismatch becomes a GoogleTest
// failure naming the kernel. Call it inside a TEST.
void run_checks_in_gtest(void (*register_checks)(CheckRegistry &));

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
