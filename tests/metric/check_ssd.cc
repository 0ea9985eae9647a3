// SSD kernels against the reference, over the sizes of the generic kernels and at a
// page end; 16-bit extremes make the sums wrap modulo 2^32.
#include "metric/members.h"
#include "metric/ssd_ref.h"

namespace tavo::test::metric {
namespace {

int same_size(int n) { return n; }

template <typename T>
void check_member(Checker &chk, const Member &m, uint64_t seed) {
  const SsdAnyFn fn = std::get<SsdAnyFn>(m.fn);
  const auto reference = [](int w, int h, const T *a, const T *b, int sa, int sb) {
    return ref::ssd_any<T>(w, h, a, b, sa, sb);
  };
  if (compare_values<T, T>(chk, generic_geometries(seed), fn, reference, same_size)) {
    for (const int w : {1, 8, 15, 16, 17, 20, 33})
      for (const int h : {1, 3, 8, 16})
        if (!page_end_values<T, T>(chk, w, h, w, h, fn, reference)) return;
  }
  bench_values<T, T>(chk, m.name, 16, 16, fn, reference);
}

}  // namespace

void check_ssd(Checker &chk) {
  uint64_t seed = 300;
  for (const Member &m : members()) {
    if (m.family() != "ssd" || !chk.want(m.name)) continue;
    with_sample_types(
        m, [&](auto t1, auto) { check_member<typename decltype(t1)::type>(chk, m, seed++); });
  }
}

}  // namespace tavo::test::metric
