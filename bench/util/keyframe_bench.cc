// tavo_is_vkeyfrm over the packets of real encoders, per packet, against the plain
// byte-by-byte statement of the rules; and the scan rate over a long packet that
// holds no start code, the worst case of the start-code formats.
#include <benchmark/benchmark.h>

#include "packets.h"
#include "tavo/util.h"
#include "util/keyframe_model.h"

namespace {

using Detector = int (*)(int, const uint8_t *, int);

void run_clip(benchmark::State &state, const tavo::bench::Clip &clip, Detector detect) {
  int keys = 0;
  for (auto _ : state) {
    for (const auto &p : clip.packets)
      keys += detect(clip.mt, p.data(), static_cast<int>(p.size()));
    benchmark::DoNotOptimize(keys);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(clip.packets.size()));
  state.counters["ns_per_packet"] =
      benchmark::Counter(static_cast<double>(state.iterations() * clip.packets.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void run_noise(benchmark::State &state, int mt, Detector detect) {
  // Bytes 2 to 255: no zero, so no start code anywhere.
  std::vector<uint8_t> d(static_cast<size_t>(state.range(0)));
  uint32_t x = 12345;
  for (uint8_t &b : d) {
    x = x * 1103515245u + 12345u;
    b = static_cast<uint8_t>(2 + (x >> 16) % 254);
  }
  for (auto _ : state) benchmark::DoNotOptimize(detect(mt, d.data(), static_cast<int>(d.size())));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

const int kRegistered = [] {
  for (const tavo::bench::Clip &clip : tavo::bench::read_clips()) {
    const std::string name = clip.name.substr(0, clip.name.find('.'));
    benchmark::RegisterBenchmark(("keyframe/" + name).c_str(), run_clip, clip, tavo_is_vkeyfrm);
    benchmark::RegisterBenchmark(("keyframe_bytewise/" + name).c_str(), run_clip, clip,
                                 tavo::test::model_is_vkeyfrm);
  }
  for (int mt : {104, 120, 102, 103}) {
    const std::string t = std::to_string(mt);
    benchmark::RegisterBenchmark(("keyframe_noise/" + t).c_str(), run_noise, mt, tavo_is_vkeyfrm)
        ->Arg(65536);
    benchmark::RegisterBenchmark(("keyframe_noise_bytewise/" + t).c_str(), run_noise, mt,
                                 tavo::test::model_is_vkeyfrm)
        ->Arg(65536);
  }
  return 0;
}();

}  // namespace
