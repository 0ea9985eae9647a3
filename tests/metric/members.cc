#include "metric/members.h"

#include <limits.h>
#include <sys/mman.h>
#include <unistd.h>

#include <sstream>

#include "tavo/metric.h"

namespace tavo::test::metric {

const std::vector<Member> &members() {
  static const std::vector<Member> table = {
      // SAD
      {"sad", tavo_sad, 0, 0, Variant::k8},
      {"sad_16", tavo_sad_16, 0, 0, Variant::k16},
      {"sad2x2", tavo_sad2x2, 2, 2, Variant::k8},
      {"sad2x4", tavo_sad2x4, 2, 4, Variant::k8},
      {"sad4x2", tavo_sad4x2, 4, 2, Variant::k8},
      {"sad4x4", tavo_sad4x4, 4, 4, Variant::k8},
      {"sad4x8", tavo_sad4x8, 4, 8, Variant::k8},
      {"sad8x4", tavo_sad8x4, 8, 4, Variant::k8},
      {"sad8x8", tavo_sad8x8, 8, 8, Variant::k8},
      {"sad8x16", tavo_sad8x16, 8, 16, Variant::k8},
      {"sad16x8", tavo_sad16x8, 16, 8, Variant::k8},
      {"sad16x16", tavo_sad16x16, 16, 16, Variant::k8},
      {"sad16x32", tavo_sad16x32, 16, 32, Variant::k8},
      {"sad32x16", tavo_sad32x16, 32, 16, Variant::k8},
      {"sad32x32", tavo_sad32x32, 32, 32, Variant::k8},
      {"sad32x64", tavo_sad32x64, 32, 64, Variant::k8},
      {"sad64x32", tavo_sad64x32, 64, 32, Variant::k8},
      {"sad64x64", tavo_sad64x64, 64, 64, Variant::k8},
      {"sad2x2_16", tavo_sad2x2_16, 2, 2, Variant::k16},
      {"sad2x4_16", tavo_sad2x4_16, 2, 4, Variant::k16},
      {"sad4x2_16", tavo_sad4x2_16, 4, 2, Variant::k16},
      {"sad4x4_16", tavo_sad4x4_16, 4, 4, Variant::k16},
      {"sad4x8_16", tavo_sad4x8_16, 4, 8, Variant::k16},
      {"sad8x4_16", tavo_sad8x4_16, 8, 4, Variant::k16},
      {"sad8x8_16", tavo_sad8x8_16, 8, 8, Variant::k16},
      {"sad8x16_16", tavo_sad8x16_16, 8, 16, Variant::k16},
      {"sad16x8_16", tavo_sad16x8_16, 16, 8, Variant::k16},
      {"sad16x16_16", tavo_sad16x16_16, 16, 16, Variant::k16},
      {"sad16x32_16", tavo_sad16x32_16, 16, 32, Variant::k16},
      {"sad32x16_16", tavo_sad32x16_16, 32, 16, Variant::k16},
      {"sad32x32_16", tavo_sad32x32_16, 32, 32, Variant::k16},
      {"sad32x64_16", tavo_sad32x64_16, 32, 64, Variant::k16},
      {"sad64x32_16", tavo_sad64x32_16, 64, 32, Variant::k16},
      {"sad64x64_16", tavo_sad64x64_16, 64, 64, Variant::k16},
      {"sad4x8_bi", tavo_sad4x8_bi, 4, 8, Variant::kBi},
      {"sad8x4_bi", tavo_sad8x4_bi, 8, 4, Variant::kBi},
      {"sad8x8_bi", tavo_sad8x8_bi, 8, 8, Variant::kBi},
      {"sad8x16_bi", tavo_sad8x16_bi, 8, 16, Variant::kBi},
      {"sad16x8_bi", tavo_sad16x8_bi, 16, 8, Variant::kBi},
      {"sad16x16_bi", tavo_sad16x16_bi, 16, 16, Variant::kBi},
      {"sad16x32_bi", tavo_sad16x32_bi, 16, 32, Variant::kBi},
      {"sad32x16_bi", tavo_sad32x16_bi, 32, 16, Variant::kBi},
      {"sad32x32_bi", tavo_sad32x32_bi, 32, 32, Variant::kBi},
      {"sad32x64_bi", tavo_sad32x64_bi, 32, 64, Variant::kBi},
      {"sad64x32_bi", tavo_sad64x32_bi, 64, 32, Variant::kBi},
      {"sad64x64_bi", tavo_sad64x64_bi, 64, 64, Variant::kBi},
      {"sad4x8_bi_16", tavo_sad4x8_bi_16, 4, 8, Variant::kBi16},
      {"sad8x4_bi_16", tavo_sad8x4_bi_16, 8, 4, Variant::kBi16},
      {"sad8x8_bi_16", tavo_sad8x8_bi_16, 8, 8, Variant::kBi16},
      {"sad8x16_bi_16", tavo_sad8x16_bi_16, 8, 16, Variant::kBi16},
      {"sad16x8_bi_16", tavo_sad16x8_bi_16, 16, 8, Variant::kBi16},
      {"sad16x16_bi_16", tavo_sad16x16_bi_16, 16, 16, Variant::kBi16},
      {"sad16x32_bi_16", tavo_sad16x32_bi_16, 16, 32, Variant::kBi16},
      {"sad32x16_bi_16", tavo_sad32x16_bi_16, 32, 16, Variant::kBi16},
      {"sad32x32_bi_16", tavo_sad32x32_bi_16, 32, 32, Variant::kBi16},
      {"sad32x64_bi_16", tavo_sad32x64_bi_16, 32, 64, Variant::kBi16},
      {"sad64x32_bi_16", tavo_sad64x32_bi_16, 64, 32, Variant::kBi16},
      {"sad64x64_bi_16", tavo_sad64x64_bi_16, 64, 64, Variant::kBi16},
      // Residuals
      {"diff", tavo_diff, 0, 0, Variant::k8},
      {"diff_16", tavo_diff_16, 0, 0, Variant::k16},
      {"diff2x2", tavo_diff2x2, 2, 2, Variant::k8},
      {"diff2x4", tavo_diff2x4, 2, 4, Variant::k8},
      {"diff4x2", tavo_diff4x2, 4, 2, Variant::k8},
      {"diff4x4", tavo_diff4x4, 4, 4, Variant::k8},
      {"diff4x8", tavo_diff4x8, 4, 8, Variant::k8},
      {"diff8x4", tavo_diff8x4, 8, 4, Variant::k8},
      {"diff8x8", tavo_diff8x8, 8, 8, Variant::k8},
      {"diff8x16", tavo_diff8x16, 8, 16, Variant::k8},
      {"diff16x8", tavo_diff16x8, 16, 8, Variant::k8},
      {"diff16x16", tavo_diff16x16, 16, 16, Variant::k8},
      {"diff16x32", tavo_diff16x32, 16, 32, Variant::k8},
      {"diff32x16", tavo_diff32x16, 32, 16, Variant::k8},
      {"diff32x32", tavo_diff32x32, 32, 32, Variant::k8},
      {"diff32x64", tavo_diff32x64, 32, 64, Variant::k8},
      {"diff64x32", tavo_diff64x32, 64, 32, Variant::k8},
      {"diff64x64", tavo_diff64x64, 64, 64, Variant::k8},
      {"diff2x2_16", tavo_diff2x2_16, 2, 2, Variant::k16},
      {"diff2x4_16", tavo_diff2x4_16, 2, 4, Variant::k16},
      {"diff2x8_16", tavo_diff2x8_16, 2, 8, Variant::k16},
      {"diff4x2_16", tavo_diff4x2_16, 4, 2, Variant::k16},
      {"diff4x4_16", tavo_diff4x4_16, 4, 4, Variant::k16},
      {"diff4x8_16", tavo_diff4x8_16, 4, 8, Variant::k16},
      {"diff4x16_16", tavo_diff4x16_16, 4, 16, Variant::k16},
      {"diff8x4_16", tavo_diff8x4_16, 8, 4, Variant::k16},
      {"diff8x8_16", tavo_diff8x8_16, 8, 8, Variant::k16},
      {"diff8x16_16", tavo_diff8x16_16, 8, 16, Variant::k16},
      {"diff8x32_16", tavo_diff8x32_16, 8, 32, Variant::k16},
      {"diff16x8_16", tavo_diff16x8_16, 16, 8, Variant::k16},
      {"diff16x16_16", tavo_diff16x16_16, 16, 16, Variant::k16},
      {"diff16x32_16", tavo_diff16x32_16, 16, 32, Variant::k16},
      {"diff16x64_16", tavo_diff16x64_16, 16, 64, Variant::k16},
      {"diff32x16_16", tavo_diff32x16_16, 32, 16, Variant::k16},
      {"diff32x32_16", tavo_diff32x32_16, 32, 32, Variant::k16},
      {"diff32x64_16", tavo_diff32x64_16, 32, 64, Variant::k16},
      {"diff64x32_16", tavo_diff64x32_16, 64, 32, Variant::k16},
      {"diff64x64_16", tavo_diff64x64_16, 64, 64, Variant::k16},
      {"diff4x4_bi", tavo_diff4x4_bi, 4, 4, Variant::kBi},
      {"diff4x4_bi_16", tavo_diff4x4_bi_16, 4, 4, Variant::kBi16},
      // SSD
      {"ssd", tavo_ssd, 0, 0, Variant::k8},
      {"ssd_16", tavo_ssd_16, 0, 0, Variant::k16},
      // Hadamard transform and SATD
      {"hadamard4x4", tavo_hadamard4x4, 4, 4, Variant::k8},
      {"satd", tavo_satd, 0, 0, Variant::k8},
      {"satd_16", tavo_satd_16, 0, 0, Variant::k16},
      {"satd4x4", tavo_satd4x4, 4, 4, Variant::k8},
      {"satd4x4_16", tavo_satd4x4_16, 4, 4, Variant::k16},
      {"satd4x4_bi", tavo_satd4x4_bi, 4, 4, Variant::kBi},
      {"satd4x4_bi_16", tavo_satd4x4_bi_16, 4, 4, Variant::kBi16},
      {"satd8x8", tavo_satd8x8, 8, 8, Variant::k8},
      {"satd8x8_16", tavo_satd8x8_16, 8, 8, Variant::k16},
      {"satd8x8_bi", tavo_satd8x8_bi, 8, 8, Variant::kBi},
      {"satd8x8_bi_16", tavo_satd8x8_bi_16, 8, 8, Variant::kBi16},
  };
  return table;
}

std::string Member::family() const {
  const std::string n = name;
  for (const char *f : {"sad", "diff", "ssd", "hadamard", "satd"})
    if (n.compare(0, strlen(f), f) == 0) return f;
  return "?";
}

std::string Member::expected_name() const {
  std::string n = family();
  if (w > 0) n += std::to_string(w) + "x" + std::to_string(h);
  switch (variant) {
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
  // Strides are never negative, also for the empty sizes.
  const auto stride = [&](int w) {
    const int row = w > 0 ? w : 0;
    return rng.range(0, 3) == 0 ? row : row + rng.range(1, 37);
  };
  const auto misalign = [&] { return rng.range(0, 4) == 0 ? 0 : rng.range(1, 15); };
  for (int h : hs) {
    for (int w : ws) {
      for (int i = 0; i < random + 3; i++) {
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
        }
        out.push_back(g);
      }
    }
  }
  return out;
}

const std::vector<int> &generic_widths() {
  static const std::vector<int> ws = {INT_MIN, -16, -1, 0,  1,  2,  3,   4,   5,  6,  7,
                                      8,       9,   10, 11, 12, 13, 14,  15,  16, 17, 20,
                                      23,      31,  32, 33, 47, 64, 100, 127, 128};
  return ws;
}

const std::vector<int> &generic_heights() {
  static const std::vector<int> hs = {INT_MIN, -16, -4, -1, 0,  1,  2,  3,  4,
                                      5,       8,   15, 16, 17, 20, 64, 128};
  return hs;
}

void *untouchable() {
  // One page that is never mapped readable; kept for the life of the program.
  static void *page = [] {
    void *p = mmap(nullptr, static_cast<size_t>(sysconf(_SC_PAGESIZE)), PROT_NONE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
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
  r.add("satd", metric::check_satd);
}

}  // namespace tavo::test
