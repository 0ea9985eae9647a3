/*
 * Builds the table of kernels under test and the list of block shapes they are run on, and
 * registers the checks that bring the two together. A check walks members(), picks its kernels by
 * family(), and feeds them sizes from geometries() or generic_geometries(). Each geometry carries
 * its own seed, so the sample data can be rebuilt from the geometry alone. The table and the page
 * from untouchable() are made on first use and then shared by the checks.
 */
#include "metric/members.h"

#include <limits.h>
#include <sys/mman.h>
#include <unistd.h>

#include <sstream>

#include "metric/kernel_list.h"
#include "tavo/metric.h"

namespace tavo::test::metric {

namespace {
// "tavo_sad8x8" without its "tavo_".
constexpr const char *short_name(const char *exported) { return exported + 5; }
}  // namespace

const std::vector<Member> &members() {
// The 0 x 0 size marks a kernel that takes its size as arguments; the SAD, SATD and residual
// checks branch on w > 0. The function's signature selects the alternative of Kernel that holds
// it.
#define TAVO_MEMBER_ANY(name, T) {short_name(#name), name, 0, 0, sample_of<T>(), sample_of<T>()},
#define TAVO_MEMBER(name, W, H, T1, T2) \
  {short_name(#name), name, W, H, sample_of<T1>(), sample_of<T2>()},
#define TAVO_MEMBER_HADAMARD(name, W, H) \
  {short_name(#name), name, W, H, Sample::kS16, Sample::kS16},
  static const std::vector<Member> table = {
      TAVO_METRIC_SAD_ANY(TAVO_MEMBER_ANY)        //
      TAVO_METRIC_SAD_FIXED(TAVO_MEMBER)          //
      TAVO_METRIC_DIFF_ANY(TAVO_MEMBER_ANY)       //
      TAVO_METRIC_DIFF_FIXED(TAVO_MEMBER)         //
      TAVO_METRIC_SSD_ANY(TAVO_MEMBER_ANY)        //
      TAVO_METRIC_HADAMARD(TAVO_MEMBER_HADAMARD)  //
      TAVO_METRIC_SATD_ANY(TAVO_MEMBER_ANY)       //
      TAVO_METRIC_SATD_FIXED(TAVO_MEMBER)         //
  };
#undef TAVO_MEMBER_ANY
#undef TAVO_MEMBER
#undef TAVO_MEMBER_HADAMARD
  return table;
}

std::string Member::family() const {
  const std::string n = name;
  // The order of the prefixes is free: "sad" cannot match "satd8x8", whose third letter differs. A
  // name that fits none gives "?", which no check asks for, so such a kernel is not run.
  for (const char *f : {"sad", "diff", "ssd", "hadamard", "satd"})
    if (n.compare(0, strlen(f), f) == 0) return f;
  return "?";
}

Variant Member::variant() const {
  const std::string n = name;
  const auto ends = [&n](const std::string &tail) {
    return n.size() >= tail.size() && n.compare(n.size() - tail.size(), tail.size(), tail) == 0;
  };
  // The longest suffix goes first, since a name ending in "_bi_16" ends in "_16" too. The
  // underscore matters as well: "sad16x16" ends in 16 but stays k8.
  if (ends("_bi_16")) return Variant::kBi16;
  if (ends("_bi")) return Variant::kBi;
  if (ends("_16")) return Variant::k16;
  return Variant::k8;
}

std::string Member::expected_name() const {
  std::string n = family();
  if (w > 0) n += std::to_string(w) + "x" + std::to_string(h);
  switch (variant()) {
    case Variant::k8: break;
    case Variant::k16: n += "_16"; break;
    case Variant::kBi: n += "_bi"; break;
    case Variant::kBi16: n += "_bi_16"; break;
  }
  return n;
}

namespace {
const char *fill_name(Fill f) {
  switch (f) {
    case Fill::kRandom: return "random";
    case Fill::kMax: return "max";
    case Fill::kMin: return "min";
    case Fill::kEdges: return "edges";
    case Fill::kHalf: return "half";
    case Fill::kHalfMin: return "half+min";
    case Fill::kHalfMax: return "half+max";
  }
  return "?";
}
}  // namespace

std::string Geometry::str() const {
  std::ostringstream os;
  os << "[" << w << "x" << h << ", strides " << s1 << "/" << s2 << "/" << sd << ", misalign +"
     << mis1 << "/+" << mis2 << "/+" << misd << ", " << fill_name(f1) << "/" << fill_name(f2)
     << "]";
  return os.str();
}

std::vector<Geometry> geometries(const std::vector<int> &ws, const std::vector<int> &hs,
                                 uint64_t seed, int random) {
  Rng rng(seed);
  std::vector<Geometry> out;
  // A width below 1 counts as an empty row, so INT_MIN gives a small stride instead of entering
  // the sum.
  const auto stride = [&](int w) {
    const int row = w > 0 ? w : 0;
    return rng.range(0, 3) == 0 ? row : row + rng.range(1, 37);
  };
  const auto misalign = [&] { return rng.range(0, 4) == 0 ? 0 : rng.range(1, 15); };
  for (int h : hs) {
    for (int w : ws) {
      for (int i = 0; i < random + 7; i++) {
        Geometry g;
        g.w = w;
        g.h = h;
        g.s1 = stride(w);
        g.s2 = stride(w);
        g.sd = stride(w);
        g.mis1 = misalign();
        g.mis2 = misalign();
        g.misd = misalign();
        g.seed = rng.next();
        if (i == random) {
          g.f1 = Fill::kMax;
          g.f2 = Fill::kMin;
        } else if (i == random + 1) {
          g.f1 = Fill::kMin;
          g.f2 = Fill::kMax;
        } else if (i == random + 2) {
          g.f1 = g.f2 = Fill::kEdges;
        } else if (i == random + 3) {
          // Bottom-up: every block given by its top row, the last in memory.
          g.s1 = -g.s1;
          g.s2 = -g.s2;
          g.sd = -g.sd;
        } else if (i == random + 4) {
          // Some of the blocks bottom-up, the others top-down.
          const int up = rng.range(1, 6);
          // up runs from 1 to 6, never 0 or 7, so at least one of the three strides is negated and
          // at least one is not: 5 flips s1 and sd and leaves s2.
          if (up & 1) g.s1 = -g.s1;
          if (up & 2) g.s2 = -g.s2;
          if (up & 4) g.sd = -g.sd;
          g.f1 = Fill::kMax;
          g.f2 = Fill::kMin;
        } else if (i == random + 5) {
          g.f1 = g.f2 = Fill::kHalf;
        } else if (i == random + 6) {
          // For unsigned 8-bit samples the middle half is 64 to 191, so differences reach at most
          // 127; the one planted pair, 0 against 255, differs by 255.
          g.f1 = Fill::kHalfMin;
          g.f2 = Fill::kHalfMax;
        }
        out.push_back(g);
      }
    }
  }
  return out;
}

std::vector<Geometry> generic_geometries(uint64_t seed) {
  const std::vector<int> ws = {INT_MIN, -16, -1, 0,  1,  2,  3,   4,   5,  6,  7,
                               8,       9,   10, 11, 12, 13, 14,  15,  16, 17, 20,
                               23,      31,  32, 33, 47, 64, 100, 127, 128};
  const std::vector<int> hs = {INT_MIN, -16, -4, -1, 0, 1, 2, 3, 4, 5, 8, 15, 16, 17, 20, 64, 128};
  // 31 widths by 17 heights at 8 geometries each (one random, seven special) make 4216; the long
  // rows below add 8 x 2 x 8 = 128.
  std::vector<Geometry> gs = geometries(ws, hs, seed);
  // In steps of 16: 127 steps and both tails; 128 steps alone, with one sample and
  // with both tails; 128 + 1 steps alone and with both tails; 2 x 128 steps;
  // 2 x 128 + 1 steps and both tails.
  const std::vector<int> long_ws = {2047, 2048, 2049, 2063, 2064, 2079, 4096, 4127};
  // Within the SAD's bound of 2^31 for 16-bit samples (w * h * 65537).
  const std::vector<int> long_hs = {1, 3};
  for (const Geometry &g : geometries(long_ws, long_hs, seed + 1)) gs.push_back(g);
  return gs;
}

void *untouchable() {
  // One page that is never mapped readable; kept for the life of the program.
  static void *page = [] {
    void *p = mmap(nullptr, static_cast<size_t>(sysconf(_SC_PAGESIZE)), PROT_NONE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // A failed mapping yields null, so callers never see MAP_FAILED.
    return p == MAP_FAILED ? nullptr : p;
  }();
  return page;
}

void check_sad(Checker &chk);
void check_diff(Checker &chk);
void check_ssd(Checker &chk);
void check_satd(Checker &chk);

}  // namespace tavo::test::metric

namespace tavo::test {

void tavo_register_checks_metric(CheckRegistry &r) {
  r.add("sad", metric::check_sad);
  r.add("diff", metric::check_diff);
  r.add("ssd", metric::check_ssd);
  // check_satd takes the hadamard family as well, so these four entries cover the five families.
  r.add("satd", metric::check_satd);
}

}  // namespace tavo::test
