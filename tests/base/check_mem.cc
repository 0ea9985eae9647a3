// Fills and copies against their references: exact extents, guards on both sides.
#include <limits.h>
#include <string.h>

#include <sstream>
#include <utility>
#include <vector>

#include "base/mem_ref.h"
#include "common/checkasm.h"
#include "tavo/base.h"

namespace tavo::test {
namespace {

namespace ref = tavo::base::ref;

// Every fill under one signature, with the kernel's own size argument (a count of
// 16-bit samples for mset16); 'extent' is the number of samples it sets.
using Fill = void (*)(void *dst, int val, int64_t n);
struct FillKernel {
  const char *name;
  Fill exported, reference;
  int64_t (*extent)(int64_t n);
  int sample;   // bytes per sample
  bool clears;  // ignores val
};

int64_t exact(int64_t n) { return n > 0 ? n : 0; }
int64_t whole128(int64_t n) { return n >= 128 ? n / 128 * 128 : 0; }
int64_t whole32(int64_t n) { return n >= 32 ? n / 32 * 32 : 0; }

const FillKernel kFills[] = {
    {"mset_x128", [](void *d, int v, int64_t n) { tavo_mset_x128(d, v, static_cast<int>(n)); },
     [](void *d, int v, int64_t n) { ref::mset_x128(d, v, static_cast<int>(n)); }, exact, 1, false},
    {"mset_x64", tavo_mset_x64, ref::mset_x64, whole128, 1, false},
    {"mset_x64a", tavo_mset_x64a, ref::mset_x64a, exact, 1, false},
    {"mset_x32", [](void *d, int v, int64_t n) { tavo_mset_x32(d, v, static_cast<int>(n)); },
     [](void *d, int v, int64_t n) { ref::mset_x32(d, v, static_cast<int>(n)); }, whole32, 1,
     false},
    {"mset_x32ax4", [](void *d, int v, int64_t n) { tavo_mset_x32ax4(d, v, static_cast<int>(n)); },
     [](void *d, int v, int64_t n) { ref::mset_x32ax4(d, v, static_cast<int>(n)); }, exact, 1,
     false},
    {"mclr_x64", [](void *d, int, int64_t n) { tavo_mclr_x64(d, static_cast<int>(n)); },
     [](void *d, int, int64_t n) { ref::mclr_x64(d, static_cast<int>(n)); }, exact, 1, true},
    {"mset16", [](void *d, int v, int64_t n) { tavo_mset16(d, v, static_cast<int>(n)); },
     [](void *d, int v, int64_t n) { ref::mset16(d, v, static_cast<int>(n)); }, exact, 2, false},
};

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

// Checks that 'g' holds the fill's bytes in [0, n) and guards elsewhere.
bool check_extent(Checker &chk, const Guarded &g, int64_t n, int val, const FillKernel &k,
                  const std::string &what) {
  for (size_t i = 0; i < g.buf.size(); i++) {
    const ptrdiff_t rel = static_cast<ptrdiff_t>(i) - g.start;
    uint8_t expect = kGuardByte;
    if (rel >= 0 && rel < n)
      expect = k.clears ? 0 : static_cast<uint8_t>(k.sample == 2 ? val >> (8 * (rel & 1)) : val);
    if (g.buf[i] != expect) {
      chk.fail(what + ": byte " + std::to_string(rel) + " is " + std::to_string(g.buf[i]) +
               ", want " + std::to_string(expect));
      return false;
    }
  }
  return true;
}

void check_fills(Checker &chk) {
  std::vector<int64_t> sizes;
  for (int64_t n = -3; n <= 300; n++) sizes.push_back(n);
  for (int64_t n : {383, 384, 385, 1000, 4095, 4096, 65536, 65537}) sizes.push_back(n);
  // Sizes far below zero, which must write nothing either.
  for (int64_t n : {-16, INT_MIN}) sizes.push_back(n);
  for (const FillKernel &k : kFills) {
    if (!chk.want(k.name)) continue;
    Rng rng(11);
    for (int64_t size : sizes) {
      const int misalign = rng.range(0, 15);  // samples need no alignment, even 16-bit ones
      const int val = static_cast<int>(rng.u32());
      const int64_t set = k.sample * k.extent(size);  // bytes
      const size_t bytes = static_cast<size_t>(k.sample * (size > 0 ? size : 0));
      Guarded got(bytes, misalign), want(bytes, misalign);
      k.exported(got.dst(), val, size);
      k.reference(want.dst(), val, size);
      const std::string what =
          "size " + std::to_string(size) + " misalign " + std::to_string(misalign);
      if (!check_extent(chk, want, set, val, k, "reference, " + what)) break;
      if (!check_extent(chk, got, set, val, k, what)) break;
    }
    std::vector<uint8_t> big(1 << 20);
    const int64_t n = static_cast<int64_t>(big.size()) / k.sample;
    chk.bench(
        std::string(k.name) + " 1 MiB", big.size(), "B", [&] { k.exported(big.data(), 7, n); },
        [&] { k.reference(big.data(), 7, n); });
  }
}

// Picture and block copies on guarded planes.
using Copy = void (*)(void *, const void *, int, int, int, int);
struct CopyKernel {
  const char *name;
  Copy exported, reference;
  bool is16;
  bool block;
};
const CopyKernel kCopies[] = {
    {"mcpy_pic", tavo_mcpy_pic, ref::mcpy_pic, false, false},
    {"mcpy_pic_16", tavo_mcpy_pic_16, ref::mcpy_pic_16, true, false},
    {"mcpy_blk", tavo_mcpy_blk, ref::mcpy_blk, false, true},
    {"mcpy_blk_16", tavo_mcpy_blk_16, ref::mcpy_blk_16, true, true},
};

// Which pictures a copy walks bottom up: with a negative stride, from its last row.
enum Flip { kTopDown = 0, kSourceUp = 1, kDestinationUp = 2, kBothUp = 3 };
const char *const kFlipNames[] = {"", "source bottom up", "destination bottom up",
                                  "both bottom up"};

template <typename T>
bool check_copy_case(Checker &chk, const CopyKernel &k, const Case &c, Flip flip) {
  Rng rng(c.seed);
  Plane<T> src = c.source<T>(rng);
  Plane<T> want = c.destination<T>(), got = want;
  const bool src_up = flip & kSourceUp, dst_up = flip & kDestinationUp;
  const int last = c.h - 1;
  const T *s = src_up ? src.row(last) : src.data();
  const int s_src = src_up ? -src.stride() : src.stride();
  const int s_dst = dst_up ? -want.stride() : want.stride();
  k.reference(dst_up ? want.row(last) : want.data(), s, s_dst, s_src, c.w, c.h);
  k.exported(dst_up ? got.row(last) : got.data(), s, s_dst, s_src, c.w, c.h);
  if (!chk.planes(want, got, c, kFlipNames[flip])) return false;
  // The reference is the definition: row y of the copy is row y of the source, each
  // counted in the direction of its stride.
  for (int y = 0; y < c.h; y++)
    for (int x = 0; x < c.w; x++)
      if (want.at(x, dst_up ? last - y : y) != src.at(x, src_up ? last - y : y)) {
        chk.fail(std::string("reference differs from the source ") + kFlipNames[flip]);
        return false;
      }
  return true;
}

template <typename T>
void check_copy(Checker &chk, const CopyKernel &k) {
  // Pictures: contract widths and the narrower ones outside it, contiguous pictures
  // included. Blocks: the listed widths with heights that are and are not whole
  // steps, and widths outside the list, which are copied exactly. Each top down and
  // with negative strides.
  const std::vector<Case> cs =
      k.block ? cases({1, 2, 3, 4, 5, 6, 8, 10, 12, 16, 20, 24, 32, 40, 48, 64, 65, 100},
                      {1, 2, 3, 4, 6, 8, 12, 16, 64})
              : cases(widths(200, 70), {1, 2, 3, 5, 8});
  for (const Case &c : cs)
    for (const Flip flip : {kTopDown, kSourceUp, kDestinationUp, kBothUp})
      if (!check_copy_case<T>(chk, k, c, flip)) return;
  if (!chk.benching()) return;
  const int w = k.block ? 16 : 1920, h = k.block ? 16 : 1080;
  Plane<T> src(w, h, w + 64), dst(w, h, w + 64);
  chk.bench(
      std::string(k.name) + " " + std::to_string(w) + "x" + std::to_string(h),
      double(w) * h * sizeof(T), "B",
      [&] { k.exported(dst.data(), src.data(), dst.stride(), src.stride(), w, h); },
      [&] { k.reference(dst.data(), src.data(), dst.stride(), src.stride(), w, h); });
}

// Widths or heights of 0 or below copy nothing, from either side: the destination
// keeps every guard byte. -1073741825 is a width whose doubled value, in 32 bits, is
// +2147483646.
template <typename T>
bool check_copy_nothing(Checker &chk, const CopyKernel &k) {
  const int kNone[] = {0, -1, -16, INT_MIN, -1073741825};
  std::vector<std::pair<int, int>> sizes;
  for (const int bad : kNone) {
    for (const int good : {1, 2, 16, 64, 100}) {
      sizes.push_back({bad, good});
      sizes.push_back({good, bad});
    }
    for (const int bad2 : kNone) sizes.push_back({bad, bad2});
  }
  for (const auto &[w, h] : sizes) {
    Case c;
    c.w = w;
    c.h = h;
    c.src_stride = c.dst_stride = 80;
    Rng rng(static_cast<uint64_t>(static_cast<uint32_t>(w)) << 32 | static_cast<uint32_t>(h));
    const Plane<T> src = c.source<T>(rng);
    Plane<T> want = c.destination<T>(), got = want;
    k.reference(want.data(), src.data(), want.stride(), src.stride(), w, h);
    k.exported(got.data(), src.data(), got.stride(), src.stride(), w, h);
    for (const Plane<T> *p : {&want, &got}) {
      const std::string wrote = find_guard_write(*p);
      if (!wrote.empty()) {
        std::ostringstream os;
        os << (p == &want ? "reference: " : "") << wrote << " " << c;
        chk.fail(os.str());
        return false;
      }
    }
  }
  return true;
}

void check_copies(Checker &chk) {
  for (const CopyKernel &k : kCopies) {
    if (!chk.want(k.name)) continue;
    if (k.is16) {
      if (check_copy_nothing<uint16_t>(chk, k)) check_copy<uint16_t>(chk, k);
    } else {
      if (check_copy_nothing<uint8_t>(chk, k)) check_copy<uint8_t>(chk, k);
    }
  }
}

}  // namespace

void tavo_register_checks_base(CheckRegistry &r) {
  r.add("fill", check_fills);
  r.add("copy", check_copies);
}

}  // namespace tavo::test
