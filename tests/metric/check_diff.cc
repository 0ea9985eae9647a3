// Residual kernels against the reference: the values inside the block, and nothing
// written outside it (guard bytes around and between the output rows); blocks and
// outputs at a page end.
#include "metric/diff_ref.h"
#include "metric/members.h"

namespace tavo::test::metric {
namespace {

// tested(w, h, src1, src2, s_src1, s_src2, s_diff, diff) on every geometry, the
// reference on the blocks as allocated and the kernel on copies at the geometry's
// exact misalignments, the output's included, each block top-down or bottom-up as
// the geometry says.
template <typename T1, typename T2, typename Tested>
bool compare_diffs(Checker &chk, const std::vector<Geometry> &gs, Tested tested) {
  for (const Geometry &g : gs) {
    Plane<int16_t> got(g.w, g.h, abs(g.sd), g.misd);
    Placed<int16_t> out(got, g.misd);
    const int sd = kernel_stride(g.sd, got.stride());
    if (g.w <= 0 || g.h <= 0) {
      // Reads nothing (any access to the sources faults) and writes nothing: every
      // byte around the empty output stays a guard byte.
      tested(g.w, g.h, untouchable(), untouchable(), g.s1, g.s2, sd,
             static_cast<int16_t *>(out.data()));
      out.copy_to(got);
      const std::string written = find_guard_write(got);
      if (!written.empty()) {
        chk.fail(written + " " + g.str());
        return false;
      }
      continue;
    }
    Rng rng(g.seed);
    const Plane<T1> a = source_block<T1>(g, 1, g.w, g.h, rng);
    const Plane<T2> b = source_block<T2>(g, 2, g.w, g.h, rng);
    Placed<T1> pa(a, g.mis1);
    Placed<T2> pb(b, g.mis2);
    Plane<int16_t> want = got;
    const int sa = kernel_stride(g.s1, a.stride()), sb = kernel_stride(g.s2, b.stride());
    ref::diff_block<T1, T2>(g.w, g.h, top_row<T1>(a.data(), g.h, sa),
                            top_row<T2>(b.data(), g.h, sb), sa, sb, sd,
                            top_row<int16_t>(want.data(), g.h, sd));
    tested(g.w, g.h, top_row<T1>(pa.data(), g.h, sa), top_row<T2>(pb.data(), g.h, sb), sa, sb, sd,
           static_cast<int16_t *>(top_row<int16_t>(out.data(), g.h, sd)));
    out.copy_to(got);
    const std::string diff = compare_planes(want, got);
    if (!diff.empty()) {
      chk.fail(diff + " " + g.str());
      return false;
    }
  }
  return true;
}

template <typename T1, typename T2, typename Tested>
bool page_end_diffs(Checker &chk, int w, int h, Tested tested) {
  Rng rng(w * 131 + h);
  for (const int extra : {0, 5}) {
    PageEndPlane<T1> a(w, h, w + extra);
    PageEndPlane<T2> b(w, h, w + 5 - extra);
    PageEndPlane<int16_t> got(w, h, w + extra);
    a.fill_random(rng);
    b.fill_random(rng);
    std::vector<int16_t> want(static_cast<size_t>(w) * h);
    ref::diff_block<T1, T2>(w, h, a.data(), b.data(), a.stride(), b.stride(), w, want.data());
    tested(w, h, a.data(), b.data(), a.stride(), b.stride(), got.stride(), got.data());
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++)
        if (got.row(y)[x] != want[static_cast<size_t>(y) * w + x]) {
          chk.fail("at a page end: first difference at x=" + std::to_string(x) + " y=" +
                   std::to_string(y) + " [" + std::to_string(w) + "x" + std::to_string(h) + "]");
          return false;
        }
  }
  return true;
}

template <typename T1, typename T2, typename Tested>
void bench_diff(Checker &chk, const std::string &name, int w, int h, Tested tested) {
  if (!chk.benching()) return;
  Rng rng(1);
  Plane<T1> a(w, h, w + 32);
  Plane<T2> b(w, h, w + 32);
  Plane<int16_t> d(w, h, w + 32);
  a.fill_random(rng);
  b.fill_random(rng);
  chk.bench(
      name + " " + std::to_string(w) + "x" + std::to_string(h), double(w) * h, "px",
      [&] { tested(w, h, a.data(), b.data(), a.stride(), b.stride(), d.stride(), d.data()); },
      [&] {
        ref::diff_block<T1, T2>(w, h, a.data(), b.data(), a.stride(), b.stride(), d.stride(),
                                d.data());
      });
}

template <typename T1, typename T2>
void check_member(Checker &chk, const Member &m, uint64_t seed) {
  if (m.w > 0) {
    const DiffFn fn = std::get<DiffFn>(m.fn);
    const auto tested = [fn](int, int, const void *a, const void *b, int sa, int sb, int sd,
                             int16_t *d) { fn(a, b, sa, sb, sd, d); };
    if (compare_diffs<T1, T2>(chk, geometries({m.w}, {m.h}, seed, 8), tested))
      page_end_diffs<T1, T2>(chk, m.w, m.h, tested);
    bench_diff<T1, T2>(chk, m.name, m.w, m.h, tested);
  } else {
    const DiffAnyFn fn = std::get<DiffAnyFn>(m.fn);
    if (compare_diffs<T1, T2>(chk, generic_geometries(seed), fn)) {
      for (const int w : {1, 8, 15, 16, 17, 20, 33})
        for (const int h : {1, 3, 8, 16})
          if (!page_end_diffs<T1, T2>(chk, w, h, fn)) return;
    }
    bench_diff<T1, T2>(chk, m.name, 64, 64, fn);
  }
}

}  // namespace

void check_diff(Checker &chk) {
  uint64_t seed = 200;
  for (const Member &m : members()) {
    if (m.family() != "diff" || !chk.want(m.name)) continue;
    with_sample_types(m, [&](auto t1, auto t2) {
      check_member<typename decltype(t1)::type, typename decltype(t2)::type>(chk, m, seed++);
    });
  }
}

}  // namespace tavo::test::metric
