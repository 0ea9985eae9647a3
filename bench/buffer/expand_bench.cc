// Edge replication of a 1920x1080 4:2:0 picture with 32-pixel padding: the exported
// version against the reference primitives, in bytes of border written per second.
#include <benchmark/benchmark.h>

#include "buffer/expand.h"
#include "expand_picture.h"

namespace {

using tavo::bench::border_bytes;
using tavo::bench::kPad32;
using tavo::bench::make_expand_picture;

void run(benchmark::State &state, int cs, bool reference) {
  tavo_imgb *img = make_expand_picture(cs);
  if (!img) {
    state.SkipWithError("no memory");
    return;
  }
  for (auto _ : state) {
    if (reference)
      tavo::buffer::expand_picture(img, kPad32, tavo::buffer::kRefExpand);
    else
      tavo_imgb_expand(img, kPad32);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * border_bytes(img)));
  img->release(img);
}

void BM_expand_1080p_420(benchmark::State &s) { run(s, TAVO_CF_YUV420, false); }
void BM_expand_1080p_420_ref(benchmark::State &s) { run(s, TAVO_CF_YUV420, true); }
void BM_expand_1080p_p010(benchmark::State &s) { run(s, TAVO_CF_P010, false); }
void BM_expand_1080p_p010_ref(benchmark::State &s) { run(s, TAVO_CF_P010, true); }

BENCHMARK(BM_expand_1080p_420);
BENCHMARK(BM_expand_1080p_420_ref);
BENCHMARK(BM_expand_1080p_p010);
BENCHMARK(BM_expand_1080p_p010_ref);

}  // namespace
