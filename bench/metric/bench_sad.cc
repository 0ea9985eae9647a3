// Host timings of the 8-bit SAD kernels against FFmpeg's av_pixelutils SAD (where
// libavutil is installed), which uses hand-written SSE2/AVX2 on x86-64. Both get the
// same unaligned blocks with a stride larger than the row.
#include <benchmark/benchmark.h>
#include <stdint.h>

#include <vector>

#if TAVO_BENCH_LIBAVUTIL
extern "C" {
#include <libavutil/pixelutils.h>
}
#endif

#include "tavo/metric.h"

namespace {

constexpr int kStride = 80;

struct Blocks {
  Blocks() : a(kStride * 64 + 64), b(kStride * 64 + 64) {
    uint32_t s = 7;
    for (size_t i = 0; i < a.size(); i++) {
      s = s * 1664525u + 1013904223u;
      a[i] = static_cast<uint8_t>(s >> 24);
      b[i] = static_cast<uint8_t>(s >> 16);
    }
  }
  // Three and five bytes past whatever alignment the vectors have.
  const uint8_t *pa() const { return a.data() + 3; }
  const uint8_t *pb() const { return b.data() + 5; }
  std::vector<uint8_t> a, b;
};

template <int (*kSad)(const void *, const void *, int, int)>
void BM_tavo(benchmark::State &state) {
  const Blocks blk;
  for (auto _ : state) benchmark::DoNotOptimize(kSad(blk.pa(), blk.pb(), kStride, kStride));
}

void BM_tavo_generic(benchmark::State &state) {
  const Blocks blk;
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(tavo_sad(n, n, blk.pa(), blk.pb(), kStride, kStride));
}

#if TAVO_BENCH_LIBAVUTIL
void BM_ffmpeg(benchmark::State &state) {
  const Blocks blk;
  const int bits = static_cast<int>(state.range(0));
  const av_pixelutils_sad_fn sad = av_pixelutils_get_sad_fn(bits, bits, 0, nullptr);
  if (!sad) {
    state.SkipWithError("no av_pixelutils SAD for this size");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(sad(blk.pa(), kStride, blk.pb(), kStride));
}
#endif

}  // namespace

BENCHMARK(BM_tavo<tavo_sad8x8>)->Name("tavo_sad8x8");
BENCHMARK(BM_tavo<tavo_sad16x16>)->Name("tavo_sad16x16");
BENCHMARK(BM_tavo<tavo_sad32x32>)->Name("tavo_sad32x32");
BENCHMARK(BM_tavo_generic)->Name("tavo_sad")->Arg(8)->Arg(16)->Arg(32);
#if TAVO_BENCH_LIBAVUTIL
BENCHMARK(BM_ffmpeg)->Name("av_pixelutils_sad_log2")->Arg(3)->Arg(4)->Arg(5);
#endif
