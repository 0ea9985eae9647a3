#include <string.h>

#include <vector>

#include <gtest/gtest.h>

#include "base/mem.h"
#include "common/checkasm.h"
#include "tavo/base.h"

namespace {

using tavo::test::Case;
using tavo::test::kGuardByte;
using tavo::test::Plane;
using tavo::test::Rng;

// Every byte fill under one signature; 'extent' is the number of bytes it sets.
using Fill = void (*)(void *dst, int val, int64_t size);
struct FillKernel {
  const char *name;
  Fill exported, reference;
  int64_t (*extent)(int64_t size);
};

int64_t exact(int64_t size) { return size > 0 ? size : 0; }
int64_t whole128(int64_t size) { return size >= 128 ? size / 128 * 128 : 0; }
int64_t whole32(int64_t size) { return size >= 32 ? size / 32 * 32 : 0; }

#define TAVO_FILL(name, extent)                                                     \
  FillKernel {                                                                      \
#name, [](void *d, int v, int64_t n) { tavo_##name(d, v, static_cast<int>(n)); }, \
        [](void *d, int v, int64_t n) { tavo::ref::name(d, v, static_cast<int>(n)); }, extent \
  }
const FillKernel kFills[] = {
    TAVO_FILL(mset_x128, exact),
    {"mset_x64", tavo_mset_x64, tavo::ref::mset_x64, whole128},
    {"mset_x64a", tavo_mset_x64a, tavo::ref::mset_x64a, exact},
    TAVO_FILL(mset_x32, whole32),
    TAVO_FILL(mset_x32ax4, exact),
    {"mclr_x64", [](void *d, int, int64_t n) { tavo_mclr_x64(d, static_cast<int>(n)); },
     [](void *d, int, int64_t n) { tavo::ref::mclr_x64(d, static_cast<int>(n)); }, exact},
};
#undef TAVO_FILL

// At least 64 guard bytes on both sides of a destination 'misalign' bytes past a
// 64-byte boundary.
struct Guarded {
  Guarded(size_t n, int misalign) : buf(n + 192, kGuardByte) {
    const uintptr_t a = (reinterpret_cast<uintptr_t>(buf.data()) + 63) & ~uintptr_t{63};
    start = static_cast<ptrdiff_t>(a - reinterpret_cast<uintptr_t>(buf.data())) + 64 + misalign;
  }
  uint8_t *dst() { return buf.data() + start; }
  std::vector<uint8_t> buf;
  ptrdiff_t start;
};

TEST(Fill, ExtentsAndGuardsAgainstReference) {
  Rng rng(11);
  std::vector<int64_t> sizes;
  for (int64_t n = -3; n <= 300; n++) sizes.push_back(n);
  for (int64_t n : {383, 384, 385, 1000, 4095, 4096, 65536, 65537}) sizes.push_back(n);
  for (const FillKernel &k : kFills) {
    for (int64_t size : sizes) {
      const int misalign = rng.range(0, 15);
      const int val = static_cast<int>(rng.u32());
      Guarded got(static_cast<size_t>(size > 0 ? size : 0), misalign);
      Guarded want(static_cast<size_t>(size > 0 ? size : 0), misalign);
      k.exported(got.dst(), val, size);
      k.reference(want.dst(), val, size);
      const bool clear = strcmp(k.name, "mclr_x64") == 0;
      const uint8_t v = clear ? 0 : static_cast<uint8_t>(val);
      const int64_t n = k.extent(size);
      for (const Guarded *g : {&got, &want}) {
        for (size_t i = 0; i < g->buf.size(); i++) {
          const ptrdiff_t rel = static_cast<ptrdiff_t>(i) - g->start;
          const uint8_t expect = rel >= 0 && rel < n ? v : kGuardByte;
          ASSERT_EQ(g->buf[i], expect)
              << (g == &want ? "reference " : "") << k.name << " size " << size << " byte " << rel;
        }
      }
    }
  }
}

TEST(Fill, ListedExtents) {
  struct {
    const char *name;
    int64_t size, set;
  } const kCases[] = {
      {"mset_x128", 256, 256}, {"mset_x64", 192, 128}, {"mset_x32", 40, 32},
      {"mset_x64a", 100, 100}, {"mset_x64a", 63, 63},  {"mset_x32ax4", 40, 40},
  };
  for (const auto &c : kCases) {
    for (const FillKernel &k : kFills) {
      if (strcmp(k.name, c.name) != 0) continue;
      std::vector<uint8_t> buf(600, kGuardByte);
      k.exported(buf.data() + 64, 0x1FF, c.size);  // only the low byte counts
      for (int64_t i = 0; i < 600; i++) {
        const bool inside = i >= 64 && i < 64 + c.set;
        ASSERT_EQ(buf[i], inside ? 0xFF : kGuardByte) << c.name << " " << c.size << " at " << i;
      }
    }
  }
}

TEST(Fill, Mset16SetsExactlyCntSamples) {
  Rng rng(12);
  // Samples need no alignment: odd addresses included.
  for (int cnt = -2; cnt <= 200; cnt++) {
    for (int misalign : {0, 1, 2, 7}) {
      const size_t bytes = 2 * static_cast<size_t>(cnt > 0 ? cnt : 0);
      Guarded want(bytes, misalign), got(bytes, misalign);
      const int val = static_cast<int>(rng.u32());
      tavo::ref::mset16(want.dst(), val, cnt);
      tavo_mset16(got.dst(), val, cnt);
      for (const Guarded *g : {&got, &want}) {
        for (size_t i = 0; i < g->buf.size(); i++) {
          const ptrdiff_t rel = static_cast<ptrdiff_t>(i) - g->start;
          const bool inside = rel >= 0 && rel < static_cast<ptrdiff_t>(bytes);
          const uint8_t expect =
              !inside ? kGuardByte : static_cast<uint8_t>(val >> (8 * (rel & 1)));
          ASSERT_EQ(g->buf[i], expect) << (g == &want ? "reference, " : "") << "cnt " << cnt
                                       << " misalign " << misalign << " byte " << rel;
        }
      }
    }
  }
}

// Picture and block copies: exported against reference on guarded planes.
using Copy = void (*)(void *, const void *, int, int, int, int);
struct CopyKernel {
  const char *name;
  Copy exported, reference;
  int sample;  // bytes per sample
};
const CopyKernel kCopies[] = {
    {"mcpy_pic", tavo_mcpy_pic, tavo::ref::mcpy_pic, 1},
    {"mcpy_pic_16", tavo_mcpy_pic_16, tavo::ref::mcpy_pic_16, 2},
    {"mcpy_blk", tavo_mcpy_blk, tavo::ref::mcpy_blk, 1},
    {"mcpy_blk_16", tavo_mcpy_blk_16, tavo::ref::mcpy_blk_16, 2},
};

template <typename T>
void check_copy(const CopyKernel &k, const Case &c) {
  Rng rng(c.seed);
  Plane<T> src = c.source<T>(rng);
  Plane<T> want = c.destination<T>(), got = want;
  k.reference(want.data(), src.data(), want.stride(), src.stride(), c.w, c.h);
  k.exported(got.data(), src.data(), got.stride(), src.stride(), c.w, c.h);
  EXPECT_PLANES_EQ(want, got) << k.name << " " << c;
  // The reference is the definition: the block equals the source.
  for (int y = 0; y < c.h; y++)
    for (int x = 0; x < c.w; x++)
      ASSERT_EQ(want.at(x, y), src.at(x, y)) << k.name << " x=" << x << " y=" << y;
}

TEST(Copy, PicturesAgainstReference) {
  // Contract widths and the narrower ones outside it, contiguous pictures included.
  for (const Case &c : tavo::test::cases(tavo::test::widths(200, 70), {1, 2, 3, 5, 8})) {
    check_copy<uint8_t>(kCopies[0], c);
    check_copy<uint16_t>(kCopies[1], c);
  }
}

TEST(Copy, BlocksAgainstReference) {
  // The listed widths with heights that are and are not whole steps, and widths
  // outside the list, which are copied exactly.
  const std::vector<int> ws = {1, 2, 3, 4, 5, 6, 8, 10, 12, 16, 20, 24, 32, 40, 48, 64, 65, 100};
  for (const Case &c : tavo::test::cases(ws, {1, 2, 3, 4, 6, 8, 12, 16, 64})) {
    check_copy<uint8_t>(kCopies[2], c);
    check_copy<uint16_t>(kCopies[3], c);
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
