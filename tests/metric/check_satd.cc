// Hadamard transform and SATD kernels against the reference: random and extreme
// residuals for the transform, every SATD member on random and worst-case blocks,
// the generic kernels over sizes that are and are not whole tiles (with the tiles'
// whole area readable and, at a page end, nothing beyond it).
#include "metric/members.h"
#include "metric/satd_ref.h"

namespace tavo::test::metric {
namespace {

int same_size(int n) { return n; }
int whole_tiles(int n) { return n <= 0 ? n : (n + 3) / 4 * 4; }

void check_hadamard(Checker &chk, const Member &m) {
  const HadamardFn fn = std::get<HadamardFn>(m.fn);
  Rng rng(400);
  for (int i = 0; i < 400; i++) {
    Plane<int16_t> blk(16, 1, 16);
    fill_block(blk, i < 100 ? Fill::kEdges : Fill::kRandom, rng);
    if (i == 0) blk.fill_value(-32768);
    if (i == 1) blk.fill_value(32767);
    // The kernel's copy lies 0 to 15 bytes past alignment, odd offsets included.
    Placed<int16_t> at(blk, i % 16);
    const int want = ref::hadamard4x4(blk.data());
    const int got = fn(static_cast<const int16_t *>(at.data()));
    if (want != got) {
      chk.fail("want " + std::to_string(want) + ", got " + std::to_string(got));
      return;
    }
  }
  if (chk.benching()) {
    int16_t blk[16];
    for (int16_t &v : blk) v = static_cast<int16_t>(rng.bits(9));
    volatile int sink = 0;
    chk.bench(
        "hadamard4x4", 16, "px", [&] { sink = sink + fn(blk); },
        [&] { sink = sink + ref::hadamard4x4(blk); });
  }
}

template <typename T1, typename T2>
void check_member(Checker &chk, const Member &m, uint64_t seed) {
  if (m.w > 0) {
    const SadFn fn = std::get<SadFn>(m.fn);
    const bool is4 = m.w == 4;
    const auto reference = [is4](int, int, const T1 *a, const T2 *b, int sa, int sb) {
      return is4 ? ref::satd4x4<T1, T2>(a, b, sa, sb) : ref::satd8x8<T1, T2>(a, b, sa, sb);
    };
    const auto tested = [fn](int, int, const void *a, const void *b, int sa, int sb) {
      return fn(a, b, sa, sb);
    };
    if (compare_values<T1, T2>(chk, geometries({m.w}, {m.h}, seed, 16), tested, reference,
                               same_size))
      page_end_values<T1, T2>(chk, m.w, m.h, m.w, m.h, tested, reference);
    bench_values<T1, T2>(chk, m.name, m.w, m.h, tested, reference);
  } else if constexpr (std::is_same_v<T1, T2>) {
    const SadAnyFn fn = std::get<SadAnyFn>(m.fn);
    const auto reference = [](int w, int h, const T1 *a, const T2 *b, int sa, int sb) {
      return ref::satd_any<T1>(w, h, a, b, sa, sb);
    };
    if (compare_values<T1, T2>(chk, generic_geometries(seed), fn, reference, whole_tiles)) {
      for (const int w : {1, 4, 8, 13, 16, 20, 33})
        for (const int h : {1, 4, 6, 16})
          if (!page_end_values<T1, T2>(chk, w, h, whole_tiles(w), whole_tiles(h), fn, reference))
            return;
    }
    bench_values<T1, T2>(chk, m.name, 16, 16, fn, reference);
  }
}

}  // namespace

void check_satd(Checker &chk) {
  uint64_t seed = 500;
  for (const Member &m : members()) {
    const std::string fam = m.family();
    if ((fam != "satd" && fam != "hadamard") || !chk.want(m.name)) continue;
    if (fam == "hadamard") {
      check_hadamard(chk, m);
      continue;
    }
    with_sample_types(m, [&](auto t1, auto t2) {
      check_member<typename decltype(t1)::type, typename decltype(t2)::type>(chk, m, seed++);
    });
  }
}

}  // namespace tavo::test::metric
