// Edge replication of a 1920x1080 4:2:0 picture with 32-pixel padding: the exported
// version against the reference primitives, in bytes of border written per second.
// The row primitives alone, at border widths and row lengths from a few bytes to
// whole rows, on buffers that stay in cache, so that the kernels' own cost shows.
#include <vector>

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

// 64 rows of a 'len'-byte left border, its edge samples just right of it. The rows
// are 4160 bytes apart: a multiple of 4096 would make each row's load wait on the
// previous row's stores (4K aliasing), which no real picture's stride does for long.
void row_ver(benchmark::State &state, bool reference) {
  const int len = static_cast<int>(state.range(0));
  std::vector<unsigned char> p(64 * 4160, 3);
  const auto ver = reference ? tavo::buffer::ref::expand_ver : tavo_imgb_expand_ver;
  for (auto _ : state) {
    ver(p.data() + 8 + len, p.data() + 8, 64, 4160, len);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 64 * len));
}

// 32 copies of a 'len'-byte row.
void row_hor(benchmark::State &state, bool reference) {
  const int len = static_cast<int>(state.range(0));
  std::vector<unsigned char> p(33 * static_cast<size_t>(len), 5);
  const auto hor = reference ? tavo::buffer::ref::expand_hor : tavo_imgb_expand_hor;
  for (auto _ : state) {
    hor(p.data(), p.data() + len, len, 32);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 32 * len));
}

void BM_expand_ver(benchmark::State &s) { row_ver(s, false); }
void BM_expand_ver_ref(benchmark::State &s) { row_ver(s, true); }
void BM_expand_hor(benchmark::State &s) { row_hor(s, false); }
void BM_expand_hor_ref(benchmark::State &s) { row_hor(s, true); }

#define VER_LENS ->Arg(4)->Arg(13)->Arg(32)->Arg(48)->Arg(80)->Arg(100)->Arg(200)
#define HOR_LENS ->Arg(12)->Arg(40)->Arg(80)->Arg(100)->Arg(200)->Arg(500)->Arg(1000)->Arg(2000)
BENCHMARK(BM_expand_ver) VER_LENS;
BENCHMARK(BM_expand_ver_ref) VER_LENS;
BENCHMARK(BM_expand_hor) HOR_LENS;
BENCHMARK(BM_expand_hor_ref) HOR_LENS;

BENCHMARK(BM_expand_1080p_420);
BENCHMARK(BM_expand_1080p_420_ref);
BENCHMARK(BM_expand_1080p_p010);
BENCHMARK(BM_expand_1080p_p010_ref);

}  // namespace
