// Host timings of the 8-bit SSD against libyuv's ComputeSumSquareErrorPlane (where
// libyuv is installed), which dispatches to its SSE2 or AVX2 row kernel at run time.
// Both get the same unaligned 64x64 blocks with a stride larger than the row, the
// sizes a codec's distortion search asks for.
#include <benchmark/benchmark.h>
#include <stdint.h>

#include <vector>

#if TAVO_BENCH_LIBYUV
#include <libyuv/compare.h>
#endif

#include "tavo/metric.h"

namespace {

constexpr int kStride = 80;

struct Blocks {
  Blocks() : a(kStride * 64 + 64), b(kStride * 64 + 64) {
    uint32_t s = 11;
    for (size_t i = 0; i < a.size(); i++) {
      s = s * 1664525u + 1013904223u;
      a[i] = static_cast<uint8_t>(s >> 24);
      b[i] = static_cast<uint8_t>(s >> 16);
    }
  }
  const uint8_t *pa() const { return a.data() + 3; }
  const uint8_t *pb() const { return b.data() + 5; }
  std::vector<uint8_t> a, b;
};

void BM_tavo_ssd(benchmark::State &state) {
  const Blocks blk;
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(tavo_ssd(n, n, blk.pa(), blk.pb(), kStride, kStride));
}

#if TAVO_BENCH_LIBYUV
void BM_libyuv_ssd(benchmark::State &state) {
  const Blocks blk;
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(
        libyuv::ComputeSumSquareErrorPlane(blk.pa(), kStride, blk.pb(), kStride, n, n));
}
#endif

}  // namespace

BENCHMARK(BM_tavo_ssd)->Name("tavo_ssd")->Arg(16)->Arg(64);
#if TAVO_BENCH_LIBYUV
BENCHMARK(BM_libyuv_ssd)->Name("libyuv_ComputeSumSquareErrorPlane")->Arg(16)->Arg(64);
#endif
