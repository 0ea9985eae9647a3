// The exported metric kernels as one table, and the block harness their checks share.
#ifndef TAVO_TESTS_METRIC_MEMBERS_H
#define TAVO_TESTS_METRIC_MEMBERS_H

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <limits>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "common/checkasm.h"

namespace tavo::metric::ref {}

namespace tavo::test::metric {

// The references that the checks compare the kernels with.
namespace ref = ::tavo::metric::ref;

// The sample-type variant, by name suffix: none, _16, _bi, _bi_16.
enum class Variant { k8, k16, kBi, kBi16 };

// The samples of a block.
enum class Sample { kU8, kS16, kU16 };
template <typename T>
constexpr Sample sample_of() {
  static_assert(std::is_same_v<T, uint8_t> || std::is_same_v<T, int16_t> ||
                std::is_same_v<T, uint16_t>);
  return std::is_same_v<T, uint8_t>   ? Sample::kU8
         : std::is_same_v<T, int16_t> ? Sample::kS16
                                      : Sample::kU16;
}

using SadFn = int (*)(const void *, const void *, int, int);               // also the fixed SATDs
using SadAnyFn = int (*)(int, int, const void *, const void *, int, int);  // and tavo_satd
using DiffFn = void (*)(const void *, const void *, int, int, int, int16_t *);
using DiffAnyFn = void (*)(int, int, const void *, const void *, int, int, int, int16_t *);
using SsdAnyFn = uint32_t (*)(int, int, const void *, const void *, int, int);
using HadamardFn = int (*)(const int16_t *);
using Kernel = std::variant<SadFn, SadAnyFn, DiffFn, DiffAnyFn, SsdAnyFn, HadamardFn>;

struct Member {
  const char *name;  // the exported name without "tavo_"
  Kernel fn;
  int w, h;       // 0 x 0 for the kernels of any size
  Sample s1, s2;  // of the first and the second block

  // "sad", "diff", "ssd", "hadamard" or "satd".
  std::string family() const;
  // By the name's suffix.
  Variant variant() const;
  // The exported name these fields describe: family, WxH, the variant's suffix.
  std::string expected_name() const;
};

// Every exported metric kernel, made from the library's list (kernel_list.h).
const std::vector<Member> &members();

template <typename T>
struct Type {
  using type = T;
};

// Calls f(Type<T1>{}, Type<T2>{}) with the sample types of the member's first and
// second block: the pairs that the kernels take.
template <typename F>
void with_sample_types(const Member &m, F &&f) {
  using S = Sample;
  if (m.s1 == S::kU8 && m.s2 == S::kU8) return f(Type<uint8_t>{}, Type<uint8_t>{});
  if (m.s1 == S::kS16 && m.s2 == S::kS16) return f(Type<int16_t>{}, Type<int16_t>{});
  if (m.s1 == S::kU16 && m.s2 == S::kU16) return f(Type<uint16_t>{}, Type<uint16_t>{});
  if (m.s1 == S::kS16 && m.s2 == S::kU8) return f(Type<int16_t>{}, Type<uint8_t>{});
  if (m.s1 == S::kS16 && m.s2 == S::kU16) return f(Type<int16_t>{}, Type<uint16_t>{});
  abort();  // a pair that no kernel takes
}

// What a block's samples are.
enum class Fill {
  kRandom,  // uniform over the type's whole range
  kMax,     // the type's maximum
  kMin,     // the type's minimum
  kEdges,   // drawn from the values around the type's limits, its middle and 0
  kHalf,    // uniform over the middle half of the range: differences below half of it
  kHalfMin,
  kHalfMax,  // kHalf with one sample at the minimum (maximum), the same one
             // in both blocks of a geometry
};

// One call: sizes, strides and misalignments of the two sources and the output. A
// negative stride makes its block bottom-up: the kernel gets the block's top row,
// which is the last row in memory, and the stride that leads upwards from it.
struct Geometry {
  int w = 0, h = 0;
  int s1 = 0, s2 = 0, sd = 0;
  int mis1 = 0, mis2 = 0, misd = 0;
  Fill f1 = Fill::kRandom, f2 = Fill::kRandom;
  uint64_t seed = 0;
  std::string str() const;
};

// For every w x h (each list may hold 0 and negative values), 'random' geometries
// with random strides (equal to the width now and then, larger otherwise) and
// misalignments, plus the worst cases max/min, min/max and edges/edges, two with
// negative strides (every block bottom-up, and some of them, max/min), and blocks
// whose differences stay below half the range, alone and with one difference
// between the type's limits.
std::vector<Geometry> geometries(const std::vector<int> &ws, const std::vector<int> &hs,
                                 uint64_t seed, int random = 1);

template <typename T>
void fill_block(Plane<T> &p, Fill f, Rng &rng) {
  switch (f) {
    case Fill::kRandom: p.fill_random(rng); return;
    case Fill::kMax: Case::fill(p, Pattern::kMax, rng, 8 * sizeof(T)); return;
    case Fill::kMin: Case::fill(p, Pattern::kMin, rng, 8 * sizeof(T)); return;
    case Fill::kHalf:
    case Fill::kHalfMin:
    case Fill::kHalfMax: {
      using L = std::numeric_limits<T>;
      const long long lo = L::min(), span = static_cast<long long>(L::max()) - lo + 1;
      for (int y = 0; y < p.h(); y++)
        for (int x = 0; x < p.w(); x++)
          p.at(x, y) = static_cast<T>(lo + span / 4 + rng.range(0, static_cast<int>(span / 2 - 1)));
      return;
    }
    case Fill::kEdges: break;
  }
  using L = std::numeric_limits<T>;
  const int lo = L::min(), hi = L::max(), mid = (lo + hi) / 2;
  const int values[] = {lo,     lo + 1, lo + 2, mid - 1, mid, mid + 1, mid + 2, hi - 2,
                        hi - 1, hi,     0,      1,       -1,  2,       -2};
  for (int y = 0; y < p.h(); y++)
    for (int x = 0; x < p.w(); x++)
      p.at(x, y) = static_cast<T>(values[rng.range(0, L::is_signed ? 14 : 11)]);
}

// A w x h source block (sizes below 1 give an empty area) of the geometry's first
// or second block: random bytes everywhere, the area filled as the geometry says.
template <typename T>
Plane<T> source_block(const Geometry &g, int which, int w, int h, Rng &rng) {
  Plane<T> p(w, h, abs(which == 1 ? g.s1 : g.s2), which == 1 ? g.mis1 : g.mis2);
  p.fill_all_random(rng);
  const Fill f = which == 1 ? g.f1 : g.f2;
  fill_block(p, f, rng);
  if ((f == Fill::kHalfMin || f == Fill::kHalfMax) && w > 0 && h > 0)
    p.at(static_cast<int>(g.seed % w), static_cast<int>((g.seed >> 32) % h)) =
        f == Fill::kHalfMin ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
  return p;
}

// How a kernel is given a block of 'rows' rows stored in a plane whose first row is
// at 'first', as the geometry's stride 'stride' says: the plane's stride, and the
// plane's first row; or, for a negative stride, the stride negated and the plane's
// last row, from which the block's rows lead upwards. A copy of a plane of 16-bit
// samples may lie at an odd address (see Placed), hence the byte arithmetic.
inline int kernel_stride(int stride, int plane_stride) {
  return stride < 0 ? -plane_stride : plane_stride;
}
template <typename T, typename P>
P *top_row(P *first, int rows, int stride) {
  if (stride >= 0 || rows <= 0) return first;
  const ptrdiff_t last = static_cast<ptrdiff_t>(rows - 1) * -stride * ptrdiff_t{sizeof(T)};
  return reinterpret_cast<P *>(reinterpret_cast<uintptr_t>(first) + last);
}

// Memory that faults when touched: what kernels get for an empty block, to show
// that they read and write nothing.
void *untouchable();

// The memory of a plane, guards included, copied to lie exactly 'misalign' bytes past
// a 64-byte boundary. A Plane of 16-bit samples rounds its misalignment down to even;
// the copy is how a kernel gets such samples at odd addresses, which it must load and
// store like any others. The reference runs on the plane, the kernel on the copy.
template <typename T>
class Placed {
 public:
  Placed(const Plane<T> &p, int misalign)
      : offset_(p.data_offset()), bytes_(p.memory_bytes()), store_(bytes_ + 128) {
    uintptr_t base = reinterpret_cast<uintptr_t>(store_.data());
    base = (base + 63) & ~uintptr_t{63};
    origin_ = reinterpret_cast<uint8_t *>(base) + (misalign & 63);
    memcpy(origin_, p.memory(), bytes_);
  }
  void *data() { return origin_ + offset_; }
  // Writes the copy back into the plane it was made from, for compare_planes.
  void copy_to(Plane<T> &p) const {
    memcpy(reinterpret_cast<uint8_t *>(p.data()) - p.data_offset(), origin_, bytes_);
  }

 private:
  size_t offset_, bytes_;
  std::vector<uint8_t> store_;
  uint8_t *origin_ = nullptr;
};

// The geometries of a generic kernel's check. Empty and negative sizes (down to
// INT_MIN), every width up to 17 and awkward ones up to 128; and a few rows long
// enough to cross the accumulator limits of the kernels, from both sides, with
// worst-case samples: the NEON 8-bit SAD widens its 16-bit lanes every 128 steps of
// 16 samples, so rows of 2048 samples and more take several runs per row. The other
// NEON kernels accumulate in 32-bit lanes that wrap as the reference's sums do, or
// not at all (the residuals), but long rows still reach their every step and tail,
// and will reach the limits of kernels for other instruction sets.
std::vector<Geometry> generic_geometries(uint64_t seed);

// Compares a kernel that returns a value with its reference on every geometry:
// tested(w, h, src1, src2, s_src1, s_src2) against ref(...), with the reference on
// the blocks as allocated and the kernel on copies at the geometry's exact
// misalignments, both given the blocks top-down or bottom-up as the geometry says. Blocks are
// 'cover(w) x cover(h)' samples large (for kernels that read whole tiles); for an empty size the
// kernel gets memory it cannot touch and must give 0. Stops at the first mismatch.
template <typename T1, typename T2, typename Tested, typename Ref, typename Cover>
bool compare_values(Checker &chk, const std::vector<Geometry> &gs, Tested tested, Ref ref,
                    Cover cover) {
  for (const Geometry &g : gs) {
    long long want, got;
    if (g.w <= 0 || g.h <= 0) {
      want = 0;
      got = tested(g.w, g.h, untouchable(), untouchable(), g.s1, g.s2);
    } else {
      Rng rng(g.seed);
      const Plane<T1> a = source_block<T1>(g, 1, cover(g.w), cover(g.h), rng);
      const Plane<T2> b = source_block<T2>(g, 2, cover(g.w), cover(g.h), rng);
      Placed<T1> pa(a, g.mis1);
      Placed<T2> pb(b, g.mis2);
      const int rows = cover(g.h);
      const int sa = kernel_stride(g.s1, a.stride()), sb = kernel_stride(g.s2, b.stride());
      want =
          ref(g.w, g.h, top_row<T1>(a.data(), rows, sa), top_row<T2>(b.data(), rows, sb), sa, sb);
      got = tested(g.w, g.h, top_row<T1>(pa.data(), rows, sa), top_row<T2>(pb.data(), rows, sb), sa,
                   sb);
    }
    if (want != got) {
      chk.fail("want " + std::to_string(want) + ", got " + std::to_string(got) + " " + g.str());
      return false;
    }
  }
  return true;
}

// The same with both blocks ending right before an unmapped page, with strides equal
// to the width and larger: a read past the last sample faults.
template <typename T1, typename T2, typename Tested, typename Ref>
bool page_end_values(Checker &chk, int w, int h, int cover_w, int cover_h, Tested tested, Ref ref) {
  Rng rng(w * 131 + h);
  for (const int extra : {0, 7}) {
    PageEndPlane<T1> a(cover_w, cover_h, cover_w + extra);
    PageEndPlane<T2> b(cover_w, cover_h, cover_w + 7 - extra);
    a.fill_random(rng);
    b.fill_random(rng);
    const long long want = ref(w, h, a.data(), b.data(), a.stride(), b.stride());
    const long long got = tested(w, h, a.data(), b.data(), a.stride(), b.stride());
    if (want != got) {
      chk.fail("at a page end: want " + std::to_string(want) + ", got " + std::to_string(got) +
               " [" + std::to_string(w) + "x" + std::to_string(h) + "]");
      return false;
    }
  }
  return true;
}

// Times tested against ref on a w x h block of random samples.
template <typename T1, typename T2, typename Tested, typename Ref>
void bench_values(Checker &chk, const std::string &name, int w, int h, Tested tested, Ref ref) {
  if (!chk.benching()) return;
  Rng rng(1);
  Plane<T1> a(w, h, w + 32);
  Plane<T2> b(w, h, w + 32);
  a.fill_random(rng);
  b.fill_random(rng);
  volatile long long sink = 0;
  chk.bench(
      name + " " + std::to_string(w) + "x" + std::to_string(h), double(w) * h, "px",
      [&] { sink = sink + tested(w, h, a.data(), b.data(), a.stride(), b.stride()); },
      [&] { sink = sink + ref(w, h, a.data(), b.data(), a.stride(), b.stride()); });
}

}  // namespace tavo::test::metric

#endif  // TAVO_TESTS_METRIC_MEMBERS_H
