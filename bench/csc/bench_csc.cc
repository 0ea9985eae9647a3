// Conversion throughput at 1280x720: tavo's kernels against libyuv's nearest calls.
#include <benchmark/benchmark.h>

#include "jobs.h"

namespace {

using namespace tavo::bench;

// The Frame is filled before the timed loop, so only the conversion counts. Items are pixels: 1280
// * 720 = 921600 per iteration.
void run(benchmark::State &state, const std::function<void(Frame &)> &fn) {
  Frame f;
  for (auto _ : state) {
    fn(f);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
}

int register_all() {
  for (const Job &j : jobs()) {
    // Each lambda copies its function, because the vector from jobs() is gone after the loop.
    benchmark::RegisterBenchmark(("tavo/" + j.name).c_str(),
                                 [fn = j.tavo](benchmark::State &s) { run(s, fn); });
    if (j.libyuv)
      benchmark::RegisterBenchmark(("libyuv/" + j.name + " (" + j.peer + ")").c_str(),
                                   [fn = j.libyuv](benchmark::State &s) { run(s, fn); });
  }
  return 0;
}
// Initialising this constant registers the benchmarks before main.
const int registered = register_all();

}  // namespace
