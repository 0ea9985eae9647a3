// The resizer: tables, axis rule, creation errors, and full-mode pictures against the
// per-pixel sampling rule for every format.
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdio.h>

#include <vector>

#include <gtest/gtest.h>

#include "common/bilinear_oracle.h"
#include "common/checkasm.h"
#include "tavo/csc.h"
#include "tavo/resize.h"

namespace tavo::test {
void tavo_register_checks_resize(CheckRegistry &r);
}

namespace {

using namespace tavo::test;

const int kFormats[] = {TAVO_IRSZ_FMT_8B, TAVO_IRSZ_FMT_8B8B8B, TAVO_IRSZ_FMT_8B8B8B_5B6B5B,
                        TAVO_IRSZ_FMT_5B6B5B, TAVO_IRSZ_FMT_8B8B8B8B};

TEST(Resize, KernelsAgainstReference) { run_checks_in_gtest(tavo_register_checks_resize); }

TEST(ResizeTables, WeightsAreProductsOfPhasesAndBothCopiesAgree) {
  for (int a = 0; a < 8; a++)
    for (int b = 0; b < 8; b++) {
      const unsigned char *e = tavo_irsz_tbl_rsz_weight + 32 * a + 4 * b;
      int sum = 0;
      for (int k = 0; k < 4; k++) {
        EXPECT_EQ(e[k], weight(k, a, b)) << a << " " << b << " " << k;
        sum += e[k];
      }
      EXPECT_EQ(sum, 64);
    }
  EXPECT_EQ(memcmp(tavo_irsz_tbl_rsz_weight, tavo_tbl_bilinear_rszw, 256), 0);
}

// Source size, destination size, shift, step: the axis rule through the scaled
// conversions' step function, which both subsystems share.
TEST(ResizeAxis, ListedSteps) {
  const struct {
    int s, d, shift, step;
  } kCases[] = {
      {8, 8, 0, 229376},   {16, 8, 0, 491520},     {64, 16, 1, 507904},   {1000, 10, 4, 1625292},
      {8, 16, 0, 114688},  {1920, 640, 1, 392806}, {640, 1920, 0, 87244}, {1280, 720, 0, 465669},
      {100, 3, 4, 524288}, {4, 4, 0, 196608},      {1, 7, 0, 0},          {2, 1, 0, 262144},
  };
  for (const auto &c : kCases) {
    int x = -1, y = -1;
    bilinear_rsz_step_size(c.s, c.s, c.d, c.d, &x, &y);
    EXPECT_EQ(x, c.step << 3 | c.shift) << c.s << " -> " << c.d;
    EXPECT_EQ(y, x);
    const AxisRule r = axis_rule(c.s, c.d);
    EXPECT_EQ(r.shift, c.shift);
    EXPECT_EQ(r.step, c.step);
  }
  int x = -1, y = -1;
  bilinear_rsz_step_size(1920, 1080, 640, 360, &x, &y);
  EXPECT_EQ(x, 3142449);
  bilinear_rsz_step_size(640, 480, 1920, 0, &x, &y);
  EXPECT_EQ(x, 697952);
  EXPECT_EQ(y, 0);  // no division by a destination size of 0
  bilinear_rsz_step_size(640, 480, -3, 5, &x, &y);
  EXPECT_EQ(x, 0);
  bilinear_rsz_step_size(0, INT_MIN, 5, 5, &x, &y);  // sources of 0 or less likewise
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

tavo_irsz_desc desc(int fmt, int mode, int w_src, int h_src, int w_dst, int h_dst, void *dst) {
  tavo_irsz_desc d;
  d.fmt = fmt;
  d.mode = mode;
  d.w_src = w_src;
  d.h_src = h_src;
  d.s_src = w_src;
  d.h_buf = 16;
  d.w_dst = w_dst;
  d.h_dst = h_dst;
  d.s_dst = w_dst;
  d.dst = dst;
  return d;
}

TEST(ResizeCreate, Errors) {
  uint8_t dst[64];
  const tavo_irsz_desc ok = desc(TAVO_IRSZ_FMT_8B, TAVO_IRSZ_MODE_FULL, 16, 16, 8, 8, dst);
  struct Case {
    const char *what;
    void (*edit)(tavo_irsz_desc &);
    int err;
  };
  const Case kCases[] = {
      {"mode", [](tavo_irsz_desc &d) { d.mode = 12; }, TAVO_ERR_IRSZ_MODE},
      {"mode before format", [](tavo_irsz_desc &d) { d.mode = 0, d.fmt = 22; }, TAVO_ERR_IRSZ_MODE},
      {"format", [](tavo_irsz_desc &d) { d.fmt = 22; }, TAVO_ERR_IRSZ_FORMAT},
      {"format 24", [](tavo_irsz_desc &d) { d.fmt = 24; }, TAVO_ERR_IRSZ_FORMAT},
      {"w_src 0", [](tavo_irsz_desc &d) { d.w_src = 0; }, TAVO_ERR_BADARG},
      {"h_src -1", [](tavo_irsz_desc &d) { d.h_src = -1; }, TAVO_ERR_BADARG},
      {"w_dst 0", [](tavo_irsz_desc &d) { d.w_dst = 0; }, TAVO_ERR_BADARG},
      {"h_dst 0", [](tavo_irsz_desc &d) { d.h_dst = 0; }, TAVO_ERR_BADARG},
      {"s_src below width", [](tavo_irsz_desc &d) { d.s_src = 15; }, TAVO_ERR_BADARG},
      {"s_dst below width", [](tavo_irsz_desc &d) { d.s_dst = 7; }, TAVO_ERR_BADARG},
      {"stride in bytes overflows", [](tavo_irsz_desc &d) { d.fmt = 29, d.s_src = 1 << 30; },
       TAVO_ERR_BADARG},
      // (S - 1) >> s must stay below 2^13 for 32-bit positions.
      {"positions overflow",
       [](tavo_irsz_desc &d) { d.w_src = 8193, d.s_src = 8193, d.w_dst = 8000; }, TAVO_ERR_BADARG},
      // 16 -> 8 rows: tap 1, step 1.875 rows; 1 row per chunk is below both bounds.
      {"chunk of 1 row", [](tavo_irsz_desc &d) { d.mode = TAVO_IRSZ_MODE_LINE, d.h_buf = 1; },
       TAVO_ERR_BADARG},
      // 64 -> 8 rows: shift 2, tap 4, step 1.875 decimated rows = 7.5 rows: a chunk
      // needs 8 rows.
      {"chunk of tap rows",
       [](tavo_irsz_desc &d) { d.mode = TAVO_IRSZ_MODE_LINE, d.h_src = 64, d.h_buf = 4; },
       TAVO_ERR_BADARG},
      {"chunk below the step",
       [](tavo_irsz_desc &d) { d.mode = TAVO_IRSZ_MODE_LINE, d.h_src = 64, d.h_buf = 7; },
       TAVO_ERR_BADARG},
  };
  for (const Case &c : kCases) {
    tavo_irsz_desc d = ok;
    c.edit(d);
    int err = 1;
    EXPECT_EQ(tavo_irsz_create(&d, &err), nullptr) << c.what;
    EXPECT_EQ(err, c.err) << c.what;
    EXPECT_EQ(tavo_irsz_create(&d, nullptr), nullptr) << c.what;
  }
  int err = 1;
  EXPECT_EQ(tavo_irsz_create(nullptr, &err), nullptr);
  EXPECT_EQ(err, TAVO_ERR_BADARG);

  // The smallest chunks that pass, and a success storing 0.
  const struct { int h_src, h_buf; } kChunks[] = {{16, 2}, {64, 8}, {1, 1}, {4, 2}};
  for (const auto &c : kChunks) {
    tavo_irsz_desc d = ok;
    d.mode = TAVO_IRSZ_MODE_LINE;
    d.h_src = c.h_src;
    d.h_buf = c.h_buf;
    err = 1;
    struct tavo_irsz *rs = tavo_irsz_create(&d, &err);
    EXPECT_NE(rs, nullptr) << c.h_src << " rows, chunks of " << c.h_buf;
    EXPECT_EQ(err, 0);
    tavo_irsz_delete(rs);
  }
  tavo_irsz_delete(nullptr);
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVO_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TAVO_TEST_ASAN 1
#endif

// The carry row of a line-mode resizer cannot be allocated: -3 and no object. Run in
// a child whose address space is capped and then filled, so that small blocks can
// still be had but not the 512 KiB carry row: a full-mode object of the same
// geometry is created before and after, so the failure is the carry row's and the
// object allocated before it went back. Emulators that ignore the cap skip the test.
TEST(ResizeCreate, CarryRowAllocationFails) {
#if defined(TAVO_TEST_ASAN)
  GTEST_SKIP() << "the sanitizer's allocator ignores the address-space cap";
#elif defined(TAVO_TEST_EMULATED)
  GTEST_SKIP() << "under an emulator the address-space cap limits the emulator";
#else
  const int kWidth = 1 << 17;  // 4-byte pixels: a 512 KiB carry row
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    long vm_kib = 0;
    if (FILE *f = fopen("/proc/self/status", "r")) {
      char line[256];
      while (fgets(line, sizeof line, f))
        if (sscanf(line, "VmSize: %ld kB", &vm_kib) == 1) break;
      fclose(f);
    }
    rlimit lim;
    getrlimit(RLIMIT_AS, &lim);
    lim.rlim_cur = static_cast<rlim_t>(vm_kib + 8192) << 10;
    if (vm_kib == 0 || setrlimit(RLIMIT_AS, &lim) != 0) _exit(77);
    // Eat the space in blocks of the carry row's size, then smaller ones, and give
    // back one small block for the objects.
    void *last = nullptr;
    for (size_t size : {static_cast<size_t>(kWidth) * 4, size_t{64} << 10, size_t{4} << 10})
      while (void *p = malloc(size)) last = p;
    free(last);
    if (malloc(static_cast<size_t>(kWidth) * 4)) _exit(78);
    uint8_t dst[64];
    tavo_irsz_desc d = desc(TAVO_IRSZ_FMT_8B8B8B8B, TAVO_IRSZ_MODE_FULL, kWidth, 2, 16, 1, dst);
    d.h_buf = 2;
    for (int round = 0; round < 100; round++) {
      d.mode = TAVO_IRSZ_MODE_FULL;
      int err = 1;
      struct tavo_irsz *rs = tavo_irsz_create(&d, &err);
      if (!rs || err != 0) _exit(2);
      tavo_irsz_delete(rs);
      d.mode = TAVO_IRSZ_MODE_LINE;
      err = 1;
      if (tavo_irsz_create(&d, &err)) _exit(3);
      if (err != TAVO_ERR_IRSZ_NOMEM) _exit(4);
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) >= 77) GTEST_SKIP() << "the address-space cap does not apply here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

// Full mode through tavo_irsz on a source with spare stride and a guarded destination.
void expect_full(int fmt, int w_src, int h_src, int w_dst, int h_dst, uint64_t seed) {
  Rng rng(seed);
  const int sb = src_bytes(fmt), db = dst_bytes(fmt);
  const int s_src = w_src + rng.range(0, 9), s_dst = w_dst + rng.range(0, 9);
  Plane<uint8_t> src(w_src * sb, h_src, s_src * sb, 2 * rng.range(0, 7));
  src.fill_all_random(rng);
  Plane<uint8_t> dst(w_dst * db, h_dst, s_dst * db, 2 * rng.range(0, 7));
  tavo_irsz_desc d = desc(fmt, TAVO_IRSZ_MODE_FULL, w_src, h_src, w_dst, h_dst, dst.data());
  d.s_src = s_src;
  d.s_dst = s_dst;
  int err = 1;
  struct tavo_irsz *rs = tavo_irsz_create(&d, &err);
  ASSERT_NE(rs, nullptr);
  EXPECT_EQ(tavo_irsz(rs, src.data(), 123, -7), 0);  // first and nrows are ignored
  tavo_irsz_delete(rs);
  const std::vector<uint8_t> want =
      resize_oracle(fmt, src.data(), src.stride(), w_src, h_src, w_dst, h_dst);
  const std::string where = "format " + std::to_string(fmt) + " " + std::to_string(w_src) + "x" +
                            std::to_string(h_src) + " -> " + std::to_string(w_dst) + "x" +
                            std::to_string(h_dst);
  for (int y = 0; y < h_dst; y++)
    for (int x = 0; x < w_dst * db; x++)
      ASSERT_EQ(dst.at(x, y), want[static_cast<size_t>(y) * w_dst * db + x])
          << where << " at byte " << x << " of row " << y;
  EXPECT_EQ(find_guard_write(dst), "") << where;
}

// Enlargements, equal sizes, reductions by 2, 3, 5, 9, 17, 31 and beyond (shifts 0 to
// 4 and the cap at 31), odd sizes, sources of one column or one row, and long rows
// whose steps lie near 1, 2 or 4 source pixels (runs of one phase, one of them as
// long as the row).
const struct {
  int w_src, h_src, w_dst, h_dst;
} kSizes[] = {
    {8, 8, 16, 16},    {8, 8, 8, 8},       {13, 7, 40, 23},   {31, 17, 31, 17},   {40, 30, 20, 15},
    {61, 45, 20, 15},  {100, 50, 20, 10},  {171, 83, 19, 9},  {289, 35, 17, 2},   {527, 62, 17, 2},
    {1000, 40, 10, 1}, {67, 5, 2, 63},     {1, 9, 17, 5},     {9, 1, 5, 17},      {1, 1, 3, 2},
    {2, 2, 1, 1},      {33, 129, 71, 3},   {250, 3, 37, 3},   {1920, 4, 960, 2},  {1921, 3, 960, 3},
    {2048, 5, 512, 2}, {1001, 3, 1000, 2}, {999, 2, 1000, 3}, {1920, 3, 1280, 2},
};

TEST(ResizeFull, EveryFormatAgainstSamplingRule) {
  uint64_t seed = 1;
  for (int fmt : kFormats)
    for (const auto &s : kSizes) expect_full(fmt, s.w_src, s.h_src, s.w_dst, s.h_dst, seed++);
}

TEST(ResizeFull, EqualSizeIsNotACopy) {
  // Width 8 to 8: step 0.875, output column 1 at phase 7 of columns 0 and 1.
  uint8_t src[8] = {0, 200, 0, 0, 0, 0, 0, 9}, dst[8] = {0};
  tavo_irsz_desc d = desc(TAVO_IRSZ_FMT_8B, TAVO_IRSZ_MODE_FULL, 8, 1, 8, 1, dst);
  struct tavo_irsz *rs = tavo_irsz_create(&d, nullptr);
  ASSERT_NE(rs, nullptr);
  tavo_irsz(rs, src, 0, 1);
  tavo_irsz_delete(rs);
  EXPECT_EQ(dst[0], 0);
  EXPECT_EQ(dst[1], (7 * 200 + 0) / 8);
}

TEST(ResizeFull, UniformSourcesStayUniform) {
  // White 5-6-5 stays white, three bytes of 255 become 0xFFFF, any byte value stays.
  const struct {
    int fmt;
    uint8_t in[4];
    uint8_t out[4];
  } kCases[] = {
      {TAVO_IRSZ_FMT_5B6B5B, {0xFF, 0xFF}, {0xFF, 0xFF}},
      {TAVO_IRSZ_FMT_8B8B8B_5B6B5B, {255, 255, 255}, {0xFF, 0xFF}},
      {TAVO_IRSZ_FMT_8B8B8B8B, {1, 128, 254, 77}, {1, 128, 254, 77}},
      {TAVO_IRSZ_FMT_8B8B8B, {255, 0, 9}, {255, 0, 9}},
      {TAVO_IRSZ_FMT_8B, {255}, {255}},
  };
  for (const auto &c : kCases)
    for (const auto &s : kSizes) {
      const int sb = src_bytes(c.fmt), db = dst_bytes(c.fmt);
      std::vector<uint8_t> src(static_cast<size_t>(s.w_src) * s.h_src * sb);
      for (size_t i = 0; i < src.size(); i++) src[i] = c.in[i % sb];
      std::vector<uint8_t> dst(static_cast<size_t>(s.w_dst) * s.h_dst * db);
      tavo_irsz_desc d =
          desc(c.fmt, TAVO_IRSZ_MODE_FULL, s.w_src, s.h_src, s.w_dst, s.h_dst, dst.data());
      struct tavo_irsz *rs = tavo_irsz_create(&d, nullptr);
      ASSERT_NE(rs, nullptr);
      tavo_irsz(rs, src.data(), 0, 0);
      tavo_irsz_delete(rs);
      for (size_t i = 0; i < dst.size(); i++)
        ASSERT_EQ(dst[i], c.out[i % db]) << "format " << c.fmt << " " << s.w_src << "x" << s.h_src;
    }
}

// Sources whose last byte is the last one before an unmapped page: a read of the
// zero-weight tap outside a one-column or one-row source, or of anything past the
// last tap, faults. Every format, full mode.
TEST(ResizeFull, SourcesEndingAtAPageReadNothingBeyond) {
  const struct {
    int w_src, h_src, w_dst, h_dst;
  } kCases[] = {{1, 1, 4, 3},    {1, 40, 3, 70},   {40, 1, 70, 3},  {1, 7, 1, 2},
                {300, 5, 77, 9}, {64, 64, 16, 16}, {37, 3, 111, 9}, {1000, 2, 10, 1}};
  Rng rng(5);
  for (int fmt : kFormats)
    for (const auto &c : kCases) {
      const int sb = src_bytes(fmt), db = dst_bytes(fmt);
      PageEndPlane<uint8_t> src(c.w_src * sb, c.h_src, (c.w_src + 3) * sb);
      src.fill_random(rng);
      std::vector<uint8_t> dst(static_cast<size_t>(c.w_dst) * c.h_dst * db);
      tavo_irsz_desc d =
          desc(fmt, TAVO_IRSZ_MODE_FULL, c.w_src, c.h_src, c.w_dst, c.h_dst, dst.data());
      d.s_src = c.w_src + 3;
      struct tavo_irsz *rs = tavo_irsz_create(&d, nullptr);
      ASSERT_NE(rs, nullptr);
      tavo_irsz(rs, src.data(), 0, 0);
      tavo_irsz_delete(rs);
      EXPECT_EQ(dst,
                resize_oracle(fmt, src.data(), src.stride(), c.w_src, c.h_src, c.w_dst, c.h_dst))
          << "format " << fmt << " " << c.w_src << "x" << c.h_src;
    }
}

}  // namespace
