// x86-64 timings of the benchmarked resizes: tavo, libyuv and libswscale
// (SWS_BILINEAR) on the same pictures, each peer where it is installed.
#include <benchmark/benchmark.h>

#if TAVO_BENCH_LIBSWSCALE
extern "C" {
#include <libswscale/swscale.h>
}
#endif

#include "cases.h"

namespace {

using namespace tavo::bench;

// The pictures are built once, outside the timed loop. Items are destination pixels, 921600 for a
// 1280x720 result, so rates of different cases compare per output pixel.
void BM_tavo(benchmark::State &state, const Resize *r) {
  Buffers b(*r);
  for (auto _ : state) b.tavo();
  state.SetItemsProcessed(state.iterations() * r->w_dst * r->h_dst);
}

#if TAVO_BENCH_LIBYUV
void BM_libyuv(benchmark::State &state, const Resize *r) {
  Buffers b(*r);
  for (auto _ : state) b.libyuv();
  state.SetItemsProcessed(state.iterations() * r->w_dst * r->h_dst);
}
#endif

#if TAVO_BENCH_LIBSWSCALE
void BM_swscale(benchmark::State &state, const Resize *r) {
  Buffers b(*r);
  // Gray replaces both formats, while planar YUV replaces only the input and keeps RGBA as the
  // output.
  AVPixelFormat in = AV_PIX_FMT_RGBA, out = AV_PIX_FMT_RGBA;
  if (r->kind == Kind::kGray || r->kind == Kind::kGrayLines) in = out = AV_PIX_FMT_GRAY8;
  if (r->kind == Kind::kYuvToRgba) in = AV_PIX_FMT_YUVJ444P;
  // The context is made once and reused, so its set-up is not timed; Buffers::tavo() works out its
  // steps again in every iteration.
  SwsContext *ctx = sws_getContext(r->w_src, r->h_src, in, r->w_dst, r->h_dst, out, SWS_BILINEAR,
                                   nullptr, nullptr, nullptr);
  const int planes = r->kind == Kind::kYuvToRgba ? 3 : 1;
  const uint8_t *src[4] = {b.src[0], b.src[1], b.src[2], nullptr};
  // Strides are in bytes: 1920 RGBA pixels give 7680. Only the YUV case has second and third
  // planes, each with one byte per sample.
  const int s_src[4] = {r->w_src * b.bpp_src, planes > 1 ? r->w_src : 0, planes > 1 ? r->w_src : 0,
                        0};
  uint8_t *dst[4] = {b.dst, nullptr, nullptr, nullptr};
  const int s_dst[4] = {r->w_dst * b.bpp_dst, 0, 0, 0};
  for (auto _ : state) sws_scale(ctx, src, s_src, 0, r->h_src, dst, s_dst);
  sws_freeContext(ctx);
  state.SetItemsProcessed(state.iterations() * r->w_dst * r->h_dst);
}
#endif

int register_all() {
  for (const Resize &r : kResizes) {
    // Passing the address of r is sound because it refers to an element of kResizes, which lives
    // as long as the program.
    benchmark::RegisterBenchmark((std::string("tavo/") + r.name).c_str(), BM_tavo, &r)
        ->Unit(benchmark::kMicrosecond);
#if TAVO_BENCH_LIBYUV
    benchmark::RegisterBenchmark((std::string("libyuv/") + r.name).c_str(), BM_libyuv, &r)
        ->Unit(benchmark::kMicrosecond);
#endif
#if TAVO_BENCH_LIBSWSCALE
    benchmark::RegisterBenchmark((std::string("swscale/") + r.name).c_str(), BM_swscale, &r)
        ->Unit(benchmark::kMicrosecond);
#endif
  }
  return 0;
}
const int registered = register_all();

}  // namespace
