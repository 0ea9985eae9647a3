#include <stdio.h>
#include <string.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "metric/members.h"
#include "metric/satd_ref.h"
#include "tavo/metric.h"

namespace tavo::test {
void tavo_register_checks_metric(CheckRegistry &r);
}

namespace {

using tavo::test::Rng;
using tavo::test::metric::members;

// The checks compare the exported kernels with the references. Where the library has
// no vectorised kernels of its own (x86-64 below level 2, and builds without SIMD),
// the exported kernels are the references, and the check runs the reference against
// itself; the test's name says which it is.
#if TAVO_HAVE_NEON
#define TAVO_KERNELS_AGAINST_REFERENCE NeonKernelsAgainstReference
#elif TAVO_X86_LEVEL >= 2
#define TAVO_KERNELS_AGAINST_REFERENCE X86KernelsAgainstReference
#else
#define TAVO_KERNELS_AGAINST_REFERENCE ReferenceKernelsAgainstThemselves
#endif
TEST(Metric, TAVO_KERNELS_AGAINST_REFERENCE) {
  tavo::test::run_checks_in_gtest(tavo::test::tavo_register_checks_metric);
}

// The list names every exported metric kernel once, each entry's size is the one its
// name spells, and its sample types are the ones its suffix stands for in
// tavo/metric.h: none, 8-bit against 8-bit; _bi, signed 16-bit against 8-bit; _16
// and _bi_16, 16-bit against 16-bit, signed for the SAD and SSD, unsigned for the
// 8x8 SATD's _16 and signed against unsigned for its _bi_16.
TEST(Metric, TableCoversTheExportedKernels) {
  std::ifstream sym(TAVO_TESTS_DIR "/../../abi/metric.sym");
  ASSERT_TRUE(sym.good());
  std::set<std::string> exported, listed;
  for (std::string line; std::getline(sym, line);)
    if (!line.empty() && line[0] != '#') exported.insert(line);
  using tavo::test::metric::Sample;
  using tavo::test::metric::Variant;
  for (const auto &m : members()) {
    EXPECT_EQ(m.expected_name(), m.name);
    EXPECT_TRUE(listed.insert(std::string("tavo_") + m.name).second) << m.name << " twice";
    const std::string fam = m.family();
    if (fam == "hadamard") continue;  // one block of residuals, no sample types
    const bool signed16 = fam == "sad" || fam == "ssd";
    Sample want1 = Sample::kU8, want2 = Sample::kU8;
    switch (m.variant()) {
      case Variant::k8: break;
      case Variant::kBi: want1 = Sample::kS16; break;
      case Variant::k16:
      case Variant::kBi16:
        want1 = want2 = signed16 ? Sample::kS16 : Sample::kU16;
        if (fam == "satd" && m.w == 8 && m.variant() == Variant::kBi16) want1 = Sample::kS16;
        break;
    }
    // Residuals and 4x4 SATDs reduce 16-bit differences modulo 2^16, where the
    // signedness of the samples does not matter.
    const auto same16 = [&](Sample got, Sample want) {
      const bool modular = fam == "diff" || (fam == "satd" && m.w != 8);
      if (modular && got != Sample::kU8 && want != Sample::kU8) return true;
      return got == want;
    };
    EXPECT_TRUE(same16(m.s1, want1) && same16(m.s2, want2)) << m.name << ": other sample types";
  }
  EXPECT_EQ(exported, listed);
}

// Blocks of W x H samples stored with a stride of W, all set to one value except
// those the test writes.
template <typename T>
struct Block {
  Block(int w, int h, int v = 0) : w(w), s(static_cast<size_t>(w) * h, static_cast<T>(v)) {}
  T &at(int x, int y) { return s[static_cast<size_t>(y) * w + x]; }
  const T *data() const { return s.data(); }
  int w;
  std::vector<T> s;
};

TEST(Metric, IdenticalBlocksGiveZero) {
  Rng rng(7);
  for (const auto &m : members()) {
    const int w = m.w > 0 ? m.w : 16, h = m.h > 0 ? m.h : 16;
    // Values every sample type holds, the same in both blocks.
    Block<uint8_t> a8(w, h);
    for (auto &v : a8.s) v = static_cast<uint8_t>(rng.bits(8));
    Block<int16_t> a16(w, h);
    for (size_t i = 0; i < a8.s.size(); i++) a16.s[i] = a8.s[i];
    const bool first16 = m.s1 != tavo::test::metric::Sample::kU8;
    const bool second16 = m.s2 != tavo::test::metric::Sample::kU8;
    const void *p1 = first16 ? static_cast<const void *>(a16.data()) : a8.data();
    const void *p2 = second16 ? static_cast<const void *>(a16.data()) : a8.data();
    using namespace tavo::test::metric;
    long long got = 0;
    std::vector<int16_t> out(static_cast<size_t>(w) * h, 99);
    if (auto f = std::get_if<SadFn>(&m.fn)) got = (*f)(p1, p2, w, w);
    if (auto f = std::get_if<SadAnyFn>(&m.fn)) got = (*f)(w, h, p1, p2, w, w);
    if (auto f = std::get_if<SsdAnyFn>(&m.fn)) got = (*f)(w, h, p1, p2, w, w);
    if (auto f = std::get_if<HadamardFn>(&m.fn)) {
      const int16_t residual[16] = {};  // of two identical blocks
      got = (*f)(residual);
    }
    if (auto f = std::get_if<DiffFn>(&m.fn)) (*f)(p1, p2, w, w, w, out.data());
    if (auto f = std::get_if<DiffAnyFn>(&m.fn)) (*f)(w, h, p1, p2, w, w, w, out.data());
    if (m.family() == "diff")
      for (int16_t v : out) got |= v;
    EXPECT_EQ(got, 0) << m.name;
  }
}

// A picture stored bottom-up: w x h samples of 'bytes' bytes, random bytes (a valid
// sample of every type), and the same rows in reverse order in memory.
struct UpsideDown {
  UpsideDown(int w, int h, int bytes, Rng &rng)
      : row(static_cast<size_t>(w) * bytes), down(row * h), up(row * h) {
    for (auto &v : down) v = static_cast<uint8_t>(rng.bits(8));
    for (int y = 0; y < h; y++) memcpy(&up[(h - 1 - y) * row], &down[y * row], row);
  }
  // The top row of the bottom-up copy, the last in memory.
  const uint8_t *top() const { return up.data() + up.size() - row; }
  size_t row;
  std::vector<uint8_t> down, up;
};

// Given by its top row (the last in memory) and a negative stride, a bottom-up block
// gives what the same block stored top-down gives, and a residual written with a
// negative stride is the top-down residual with its rows in reverse order in memory.
TEST(Metric, BottomUpBlocksAreTheTopDownBlocks) {
  Rng rng(13);
  using namespace tavo::test::metric;
  for (const auto &m : members()) {
    if (m.family() == "hadamard") continue;  // one block, no stride
    // Whole 4x4 tiles for the generic SATD: a reversal maps its tiles onto tiles,
    // and the SATD of a tile is that of the tile upside down.
    const int w = m.w > 0 ? m.w : 20, h = m.h > 0 ? m.h : 12;
    const UpsideDown a(w, h, m.s1 == Sample::kU8 ? 1 : 2, rng);
    const UpsideDown b(w, h, m.s2 == Sample::kU8 ? 1 : 2, rng);
    long long down = 0, up = 0;
    std::vector<int16_t> out_down(static_cast<size_t>(w) * h), out_up(out_down.size());
    int16_t *const out_top = out_up.data() + out_up.size() - w;
    if (auto f = std::get_if<SadFn>(&m.fn)) {
      down = (*f)(a.down.data(), b.down.data(), w, w);
      up = (*f)(a.top(), b.top(), -w, -w);
    }
    if (auto f = std::get_if<SadAnyFn>(&m.fn)) {
      down = (*f)(w, h, a.down.data(), b.down.data(), w, w);
      up = (*f)(w, h, a.top(), b.top(), -w, -w);
    }
    if (auto f = std::get_if<SsdAnyFn>(&m.fn)) {
      down = (*f)(w, h, a.down.data(), b.down.data(), w, w);
      up = (*f)(w, h, a.top(), b.top(), -w, -w);
    }
    if (auto f = std::get_if<DiffFn>(&m.fn)) {
      (*f)(a.down.data(), b.down.data(), w, w, w, out_down.data());
      (*f)(a.top(), b.top(), -w, -w, -w, out_top);
    }
    if (auto f = std::get_if<DiffAnyFn>(&m.fn)) {
      (*f)(w, h, a.down.data(), b.down.data(), w, w, w, out_down.data());
      (*f)(w, h, a.top(), b.top(), -w, -w, -w, out_top);
    }
    EXPECT_EQ(up, down) << m.name;
    std::vector<int16_t> out_reversed;
    for (int y = h - 1; y >= 0; y--)
      out_reversed.insert(out_reversed.end(), out_up.begin() + y * w, out_up.begin() + (y + 1) * w);
    EXPECT_EQ(out_reversed, out_down) << m.name;
  }
}

// ---- SAD ------------------------------------------------------------------------

TEST(Sad, AllMaximumAgainstAllMinimum) {
  Block<uint8_t> hi(64, 64, 255), lo(64, 64, 0);
  EXPECT_EQ(tavo_sad64x64(hi.data(), lo.data(), 64, 64), 1044480);
  EXPECT_EQ(tavo_sad64x64(lo.data(), hi.data(), 64, 64), 1044480);
  EXPECT_EQ(tavo_sad(64, 64, lo.data(), hi.data(), 64, 64), 1044480);
  Block<int16_t> hi16(64, 64, 32767), lo16(64, 64, -32768);
  // d = 65535 counts 65533, d = -65535 counts 65537.
  EXPECT_EQ(tavo_sad64x64_16(hi16.data(), lo16.data(), 64, 64), 4096 * 65533);
  EXPECT_EQ(tavo_sad64x64_16(lo16.data(), hi16.data(), 64, 64), 4096 * 65537);
}

// One differing pair in a 16-bit block: the term is abs16 of the exact difference.
TEST(Sad, SixteenBitTermIsTheSignMaskAbsolute) {
  const struct {
    int a, b, term;
  } kPairs[] = {
      {-32768, 0, 32768},                                                  // d = -32768
      {0, -32768, 32768},                                                  // d = 32768
      {32767, -2, 32767},                                                  // d = 32769
      {32767, -32768, 65533}, {-32768, 32767, 65537}, {-32768, 1, 32771},  // d = -32769
      {100, -5, 105},
  };
  for (const auto &p : kPairs) {
    Block<int16_t> a(8, 8, 7), b(8, 8, 7);
    a.at(3, 5) = static_cast<int16_t>(p.a);
    b.at(3, 5) = static_cast<int16_t>(p.b);
    EXPECT_EQ(tavo_sad8x8_16(a.data(), b.data(), 8, 8), p.term) << p.a << " " << p.b;
    EXPECT_EQ(tavo_sad8x8_bi_16(a.data(), b.data(), 8, 8), p.term) << p.a << " " << p.b;
    EXPECT_EQ(tavo_sad_16(8, 8, a.data(), b.data(), 8, 8), p.term) << p.a << " " << p.b;
    // The same pair in the scalar tail of the generic kernel.
    EXPECT_EQ(tavo_sad_16(7, 1, a.data() + 40, b.data() + 40, 8, 8), p.term);
    EXPECT_EQ(tavo_ssd_16(8, 8, a.data(), b.data(), 8, 8),
              static_cast<uint32_t>(p.term) * static_cast<uint32_t>(p.term));
  }
}

TEST(Sad, BiTermAgainstEightBitPrediction) {
  Block<int16_t> a(8, 4, 10);
  Block<uint8_t> b(8, 4, 10);
  a.at(7, 3) = -5;
  b.at(7, 3) = 250;
  EXPECT_EQ(tavo_sad8x4_bi(a.data(), b.data(), 8, 8), 255);
}

TEST(Sad, BiSixteenIsTheSixteenBitKernel) {
  Rng rng(3);
  Block<int16_t> a(16, 16), b(16, 16);
  for (int i = 0; i < 20; i++) {
    for (auto &v : a.s) v = static_cast<int16_t>(rng.bits(16));
    for (auto &v : b.s) v = static_cast<int16_t>(rng.bits(16));
    EXPECT_EQ(tavo_sad8x8_bi_16(a.data(), b.data(), 16, 16),
              tavo_sad8x8_16(a.data(), b.data(), 16, 16));
    EXPECT_EQ(tavo_sad16x16_bi_16(a.data(), b.data(), 16, 16),
              tavo_sad16x16_16(a.data(), b.data(), 16, 16));
  }
}

// ---- Residuals ------------------------------------------------------------------

TEST(Diff, ValuesAreSourceMinusPrediction) {
  const struct {
    tavo::test::metric::Variant v;
    int a, b, want;
  } kCases[] = {
      {tavo::test::metric::Variant::k8, 255, 0, 255},
      {tavo::test::metric::Variant::k8, 0, 255, -255},
      {tavo::test::metric::Variant::k16, 0, 1, -1},
      {tavo::test::metric::Variant::k16, 1023, 0, 1023},
      {tavo::test::metric::Variant::k16, 40000, 0, -25536},
      {tavo::test::metric::Variant::kBi, -100, 200, -300},
  };
  using tavo::test::metric::Variant;
  for (const auto &c : kCases) {
    int16_t got[16], got_any[16];
    if (c.v == Variant::k8) {
      Block<uint8_t> a(4, 4, c.a), b(4, 4, c.b);
      tavo_diff4x4(a.data(), b.data(), 4, 4, 4, got);
      tavo_diff(4, 4, a.data(), b.data(), 4, 4, 4, got_any);
    } else if (c.v == Variant::k16) {
      Block<uint16_t> a(4, 4, c.a), b(4, 4, c.b);
      tavo_diff4x4_16(a.data(), b.data(), 4, 4, 4, got);
      tavo_diff_16(4, 4, a.data(), b.data(), 4, 4, 4, got_any);
    } else {
      Block<int16_t> a(4, 4, c.a);
      Block<uint8_t> b(4, 4, c.b);
      tavo_diff4x4_bi(a.data(), b.data(), 4, 4, 4, got);
      for (int16_t &v : got_any) v = static_cast<int16_t>(c.want);
    }
    for (int i = 0; i < 16; i++) {
      EXPECT_EQ(got[i], c.want) << c.a << " - " << c.b;
      EXPECT_EQ(got_any[i], c.want) << c.a << " - " << c.b;
    }
  }
}

// ---- SSD ------------------------------------------------------------------------

TEST(Ssd, ListedSums) {
  Block<uint8_t> hi(4, 4, 255), lo(4, 4, 0);
  EXPECT_EQ(tavo_ssd(4, 4, hi.data(), lo.data(), 4, 4), 1040400u);
  // 128 x 128 of 255 against 0: 1065369600, below 2^32.
  Block<uint8_t> hi2(128, 128, 255), lo2(128, 128, 0);
  EXPECT_EQ(tavo_ssd(128, 128, lo2.data(), hi2.data(), 128, 128), 1065369600u);
  Block<int16_t> a(2, 1, -32768), b(2, 1, 0);
  EXPECT_EQ(tavo_ssd_16(1, 1, a.data(), b.data(), 2, 2), 1073741824u);
  // d = -65535 counts 65537, whose square is 2^32 + 131073: the sum wraps.
  Block<int16_t> c(2, 1, 32767);
  EXPECT_EQ(tavo_ssd_16(2, 1, a.data(), c.data(), 2, 2), 2 * 131073u);
}

// ---- Hadamard and SATD ----------------------------------------------------------

TEST(Satd, HadamardListedValues) {
  for (int i = 0; i < 16; i++) {
    int16_t blk[16] = {};
    blk[i] = 3;
    EXPECT_EQ(tavo_hadamard4x4(blk), 24) << "at " << i;
  }
  int16_t twos[16];
  for (int16_t &v : twos) v = 2;
  EXPECT_EQ(tavo_hadamard4x4(twos), 16);
}

TEST(Satd, EightByEightListedValues) {
  Block<uint8_t> a(8, 8, 100), b(8, 8, 100);
  b.at(5, 2) = 107;
  EXPECT_EQ(tavo_satd8x8(a.data(), b.data(), 8, 8), 112);
  Block<uint8_t> c(8, 8, 105);
  EXPECT_EQ(tavo_satd8x8(c.data(), a.data(), 8, 8), 80);

  Block<int16_t> bi(8, 8, 200);
  Block<uint8_t> pred(8, 8, 200);
  bi.at(0, 0) = -100;
  EXPECT_EQ(tavo_satd8x8_bi(bi.data(), pred.data(), 8, 8), 4800);
}

// 40000 - 0: the 4x4 kernels transform the 16-bit residual -25536, the 8x8 kernels
// the exact difference.
TEST(Satd, SixteenBitDifferenceWidths) {
  Block<uint16_t> a(8, 8, 0), b(8, 8, 0);
  a.at(0, 0) = 40000;
  EXPECT_EQ(tavo_satd4x4_16(a.data(), b.data(), 8, 8), 204288);
  EXPECT_EQ(tavo_satd4x4_bi_16(a.data(), b.data(), 8, 8), 204288);
  EXPECT_EQ(tavo_satd_16(4, 4, a.data(), b.data(), 8, 8), 204288);
  EXPECT_EQ(tavo_satd8x8_16(a.data(), b.data(), 8, 8), 640000);
  // Read as signed, 40000 is -25536: the signed-against-unsigned 8x8 kernel sees that.
  EXPECT_EQ(tavo_satd8x8_bi_16(a.data(), b.data(), 8, 8), 16 * 25536);
}

TEST(Satd, GenericIsTheSumOfFourByFourTiles) {
  Rng rng(9);
  Block<uint8_t> a(16, 16), b(16, 16);
  for (int i = 0; i < 10; i++) {
    for (auto &v : a.s) v = static_cast<uint8_t>(rng.bits(8));
    for (auto &v : b.s) v = static_cast<uint8_t>(rng.bits(8));
    EXPECT_EQ(tavo_satd(4, 4, a.data(), b.data(), 16, 16),
              tavo_satd4x4(a.data(), b.data(), 16, 16));
    int quadrants = 0;
    for (int q = 0; q < 4; q++) {
      const int off = (q / 2) * 4 * 16 + (q % 2) * 4;
      quadrants += tavo_satd4x4(a.data() + off, b.data() + off, 16, 16);
    }
    EXPECT_EQ(tavo_satd(8, 8, a.data(), b.data(), 16, 16), quadrants);
    // A size that is not whole tiles still covers whole tiles.
    EXPECT_EQ(tavo_satd(5, 6, a.data(), b.data(), 16, 16), quadrants);
  }
  EXPECT_EQ(tavo_satd(0, 8, a.data(), b.data(), 16, 16), 0);
  EXPECT_EQ(tavo_satd(8, 0, a.data(), b.data(), 16, 16), 0);
}

// The reference butterflies against the transforms written as matrix products with
// the Sylvester Hadamard matrices, T = H D H^T.
std::vector<long long> hadamard_by_matrix(const std::vector<long long> &d, int n) {
  std::vector<int> h(n * n);
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++) h[i * n + j] = __builtin_popcount(i & j) & 1 ? -1 : 1;
  std::vector<long long> t(n * n, 0), hd(n * n, 0);
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++)
      for (int k = 0; k < n; k++) hd[i * n + j] += h[i * n + k] * d[k * n + j];
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++)
      for (int k = 0; k < n; k++) t[i * n + j] += hd[i * n + k] * h[j * n + k];
  return t;
}

long long abs_sum(const std::vector<long long> &t) {
  long long s = 0;
  for (long long v : t) s += v < 0 ? -v : v;
  return s;
}

TEST(Satd, ReferenceIsTheHadamardTransform) {
  Rng rng(11);
  for (int i = 0; i < 300; i++) {
    // 4x4 residuals over the whole 16-bit range.
    int16_t blk[16];
    std::vector<long long> d4(16);
    for (int k = 0; k < 16; k++) {
      blk[k] = static_cast<int16_t>(i < 20 ? (rng.coin() ? 32767 : -32768) : rng.bits(16));
      d4[k] = blk[k];
    }
    EXPECT_EQ(tavo::metric::ref::hadamard4x4(blk), abs_sum(hadamard_by_matrix(d4, 4)) / 2);
    EXPECT_EQ(tavo_hadamard4x4(blk), abs_sum(hadamard_by_matrix(d4, 4)) / 2);

    // 8x8: signed 16-bit against unsigned 16-bit, the widest differences.
    Block<int16_t> a(8, 8);
    Block<uint16_t> b(8, 8);
    std::vector<long long> d8(64);
    for (int k = 0; k < 64; k++) {
      a.s[k] = static_cast<int16_t>(i < 20 ? -32768 + rng.bits(2) : rng.bits(16));
      b.s[k] = static_cast<uint16_t>(i < 20 ? 65535 - rng.bits(2) : rng.bits(16));
      if (i % 3 == 1) b.s[k] = static_cast<uint16_t>(rng.bits(10));
      d8[k] = static_cast<long long>(a.s[k]) - b.s[k];
    }
    const long long want = (abs_sum(hadamard_by_matrix(d8, 8)) + 2) >> 2;
    EXPECT_EQ((tavo::metric::ref::satd8x8<int16_t, uint16_t>(a.data(), b.data(), 8, 8)), want);
    EXPECT_EQ(tavo_satd8x8_bi_16(a.data(), b.data(), 8, 8), want);
  }
}

}  // namespace
