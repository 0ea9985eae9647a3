#include <string.h>

#include <vector>

#include <gtest/gtest.h>

#include "base/common.h"
#include "common/checkasm.h"
#include "tavo/base.h"

namespace tavo::test {
void tavo_register_checks_base(CheckRegistry &r);
}

namespace {

using tavo::test::kGuardByte;
using tavo::test::Plane;
using tavo::test::Rng;

// The exported fills and copies run the version chosen at compile time. Where no
// vector version is built (the references alone) the check compares the reference with
// itself and tests only the reference against its definition: the name says which it
// is. On x86-64 only the 16-bit fill has its own version; the rest are the references.
#if TAVO_HAVE_NEON
#define TAVO_MEM_VERSION_TEST NeonAgainstReference
#elif TAVO_X86_LEVEL >= 2
#define TAVO_MEM_VERSION_TEST X86AgainstReference
#else
#define TAVO_MEM_VERSION_TEST ReferenceAgainstItself
#endif

TEST(Mem, TAVO_MEM_VERSION_TEST) {
  tavo::test::run_checks_in_gtest(tavo::test::tavo_register_checks_base);
}

TEST(Fill, ListedExtents) {
  using Fill = void (*)(void *, int, int64_t);
  struct {
    const char *name;
    Fill fill;
    int64_t size, set;
  } const kCases[] = {
      {"mset_x128", [](void *d, int v, int64_t n) { tavo_mset_x128(d, v, static_cast<int>(n)); },
       256, 256},
      {"mset_x64", tavo_mset_x64, 192, 128},
      {"mset_x32", [](void *d, int v, int64_t n) { tavo_mset_x32(d, v, static_cast<int>(n)); }, 40,
       32},
      {"mset_x64a", tavo_mset_x64a, 100, 100},
      {"mset_x64a", tavo_mset_x64a, 63, 63},
      {"mset_x32ax4",
       [](void *d, int v, int64_t n) { tavo_mset_x32ax4(d, v, static_cast<int>(n)); }, 40, 40},
  };
  for (const auto &c : kCases) {
    std::vector<uint8_t> buf(600, kGuardByte);
    c.fill(buf.data() + 64, 0x1FF, c.size);  // only the low byte counts
    for (int64_t i = 0; i < 600; i++) {
      const bool inside = i >= 64 && i < 64 + c.set;
      ASSERT_EQ(buf[i], inside ? 0xFF : kGuardByte) << c.name << " " << c.size << " at " << i;
    }
  }
}

TEST(Fill, Mset16ListedCounts) {
  // 5 is one group of 4 and a single sample; 27 is 16 + 8 + 3.
  for (int cnt : {5, 27}) {
    std::vector<uint16_t> buf(40, 0xA5A5);
    tavo_mset16(buf.data() + 4, 0x12345, cnt);  // only the low 16 bits count
    for (int i = 0; i < 40; i++)
      EXPECT_EQ(buf[i], i >= 4 && i < 4 + cnt ? 0x2345 : 0xA5A5) << cnt << " at " << i;
  }
}

TEST(Copy, ListedCases) {
  Rng rng(5);
  // 100 x 3 with strides of 100: one contiguous run of 300 bytes.
  {
    Plane<uint8_t> src(300, 1, 300), dst(300, 1, 300);
    src.fill_random(rng);
    tavo_mcpy_pic(dst.data(), src.data(), 100, 100, 100, 3);
    EXPECT_EQ(memcmp(dst.data(), src.data(), 300), 0);
    EXPECT_EQ(tavo::test::find_guard_write(dst), "");
  }
  // Strides of 128: 100 bytes per row, bytes 100..127 of each row unchanged.
  {
    Plane<uint8_t> src(100, 3, 128), dst(100, 3, 128);
    src.fill_random(rng);
    tavo_mcpy_pic(dst.data(), src.data(), 128, 128, 100, 3);
    EXPECT_EQ(tavo::test::find_guard_write(dst), "");
    for (int y = 0; y < 3; y++) EXPECT_EQ(memcmp(dst.row(y), src.row(y), 100), 0);
  }
  // 16-bit, w = 40 with strides of 64: exactly 40 samples per row.
  {
    Plane<uint16_t> src(40, 4, 64), dst(40, 4, 64);
    src.fill_random(rng);
    tavo_mcpy_pic_16(dst.data(), src.data(), 64, 64, 40, 4);
    EXPECT_EQ(tavo::test::find_guard_write(dst), "");
    for (int y = 0; y < 4; y++) EXPECT_EQ(memcmp(dst.row(y), src.row(y), 80), 0);
  }
}

}  // namespace
