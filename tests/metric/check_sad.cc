// SAD kernels against the reference: every member on random and worst-case blocks,
// the generic kernels over empty, odd and large sizes, and blocks at a page end.
#include "metric/members.h"
#include "metric/sad_ref.h"

namespace tavo::test::metric {
namespace {

// Cover function for compare_values: the source blocks get exactly w x h samples, with no rounding
// up to whole tiles.
int same_size(int n) { return n; }

template <typename T1, typename T2>
void check_member(Checker &chk, const Member &m, uint64_t seed) {
  const auto reference = [](int w, int h, const T1 *a, const T2 *b, int sa, int sb) {
    return w <= 0 || h <= 0 ? 0 : static_cast<int>(ref::sad_block<T1, T2>(w, h, a, b, sa, sb));
  };
  if (m.w > 0) {
    const SadFn fn = std::get<SadFn>(m.fn);
    // A fixed-size kernel has its size built in, so the two leading arguments are dropped to fit
    // the call shape that the harness shares with the kernels of any size.
    const auto tested = [fn](int, int, const void *a, const void *b, int sa, int sb) {
      return fn(a, b, sa, sb);
    };
    // The page-end run follows only when the geometries passed, so a broken kernel reports one
    // mismatch; the timing is reached either way.
    if (compare_values<T1, T2>(chk, geometries({m.w}, {m.h}, seed, 8), tested, reference,
                               same_size))
      page_end_values<T1, T2>(chk, m.w, m.h, m.w, m.h, tested, reference);
    bench_values<T1, T2>(chk, m.name, m.w, m.h, tested, reference);
  } else {
    const SadAnyFn fn = std::get<SadAnyFn>(m.fn);
    if (compare_values<T1, T2>(chk, generic_geometries(seed), fn, reference, same_size)) {
      for (const int w : {1, 8, 15, 16, 17, 20, 32, 33, 64})
        for (const int h : {1, 3, 8, 16})
          if (!page_end_values<T1, T2>(chk, w, h, w, h, fn, reference)) return;
    }
    bench_values<T1, T2>(chk, m.name, 64, 64, fn, reference);
  }
}

}  // namespace

void check_sad(Checker &chk) {
  // Goes up only for members that run, so a member selected alone starts from 100 and may see
  // other geometries than in a full run.
  uint64_t seed = 100;
  for (const Member &m : members()) {
    if (m.family() != "sad" || !chk.want(m.name)) continue;
    with_sample_types(m, [&](auto t1, auto t2) {
      check_member<typename decltype(t1)::type, typename decltype(t2)::type>(chk, m, seed++);
    });
  }
}

}  // namespace tavo::test::metric
