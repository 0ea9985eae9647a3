// Packed RGB to YUV at 1280x720, tavo against libyuv where libyuv has the job (BT.601
// only: ARGBToI420 and ARGBToI444 limited range, ARGBToJ420 full range): the time of
// one conversion, and as counters the accuracy against the real-valued formula,
// rounded to nearest and clamped, on uniformly random pixels and, for 4:4:4, on every
// colour of the cube (max_* the largest error, exact_* the share of samples equal to
// the formula's, in percent; Y and the chroma planes apart). 4:2:0 chroma is measured
// against the formula applied to the rounded 2x2 mean (a + b + c + d + 2) >> 2, which
// tavo's header defines.
//
//   cmake --preset default && cmake --build --preset default --target tavo_bench_video
//   build/default/bench/video/tavo_bench_video --benchmark_filter=to_yuv
#include <math.h>
#include <stdint.h>

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "tavo/video.h"

#if TAVO_BENCH_LIBYUV
#include "libyuv.h"
#endif

namespace {

constexpr int kW = 1280, kH = 720;

struct Matrix {
  const char *name;
  double kr, kb;
};
constexpr Matrix kMatrices[] = {
    {"bt601", 0.299, 0.114}, {"bt709", 0.2126, 0.0722}, {"bt2020", 0.2627, 0.0593}};

// The formula, in doubles: Y, Cb, Cr of an RGB colour.
void formula(int m, bool full, int r, int g, int b, double out[3]) {
  const double kr = kMatrices[m].kr, kb = kMatrices[m].kb, yp = kr * r + (1 - kr - kb) * g + kb * b;
  const double sy = full ? 1 : 219.0 / 255, sc = full ? 1 : 224.0 / 255;
  out[0] = (full ? 0 : 16) + sy * yp;
  out[1] = 128 + sc * (b - yp) / (2 * (1 - kb));
  out[2] = 128 + sc * (r - yp) / (2 * (1 - kr));
}
int round_clamp(double x) {
  const double v = floor(x + 0.5 + 1e-9);
  return v < 0 ? 0 : v > 255 ? 255 : static_cast<int>(v);
}

// Pixels in libyuv's ARGB, which is tavo's BGRA8888: bytes B, G, R, A.
struct Picture {
  int w, h;
  std::vector<uint8_t> bgra, y, u, v;
  Picture(int w_, int h_)
      : w(w_),
        h(h_),
        bgra(4 * size_t(w) * h),
        y(size_t(w) * h),
        u(size_t(w) * h),
        v(size_t(w) * h) {}
  int r(int x, int yy) const { return bgra[4 * (size_t(yy) * w + x) + 2]; }
  int g(int x, int yy) const { return bgra[4 * (size_t(yy) * w + x) + 1]; }
  int b(int x, int yy) const { return bgra[4 * (size_t(yy) * w + x)]; }
};

Picture random_picture() {
  Picture p(kW, kH);
  uint64_t s = 0x9E3779B97F4A7C15ull;
  for (uint8_t &c : p.bgra) {
    s ^= s << 13, s ^= s >> 7, s ^= s << 17;
    c = static_cast<uint8_t>(s >> 24);
  }
  return p;
}
// Every colour once: R in the row's high bits, G and B along it.
Picture cube_picture() {
  Picture p(4096, 4096);
  for (int i = 0; i < 4096 * 4096; i++) {
    p.bgra[4 * size_t(i) + 2] = static_cast<uint8_t>(i >> 16);
    p.bgra[4 * size_t(i) + 1] = static_cast<uint8_t>(i >> 8);
    p.bgra[4 * size_t(i)] = static_cast<uint8_t>(i);
    p.bgra[4 * size_t(i) + 3] = 255;
  }
  return p;
}

struct Accuracy {
  int max_err[2] = {0, 0};
  long exact[2] = {0, 0}, n[2] = {0, 0};
  void add(int plane, int got, double want) {
    const int d = abs(got - round_clamp(want));
    if (d > max_err[plane]) max_err[plane] = d;
    exact[plane] += d == 0;
    n[plane]++;
  }
};

Accuracy measure(const Picture &p, int m, bool full, bool sub) {
  Accuracy a;
  double f[3];
  for (int yy = 0; yy < p.h; yy++)
    for (int x = 0; x < p.w; x++) {
      formula(m, full, p.r(x, yy), p.g(x, yy), p.b(x, yy), f);
      a.add(0, p.y[size_t(yy) * p.w + x], f[0]);
    }
  const int cw = sub ? (p.w + 1) / 2 : p.w, ch = sub ? (p.h + 1) / 2 : p.h;
  for (int j = 0; j < ch; j++)
    for (int i = 0; i < cw; i++) {
      int r = p.r(i, j), g = p.g(i, j), b = p.b(i, j);
      if (sub) {
        const int x0 = 2 * i, x1 = x0 + 1 < p.w ? x0 + 1 : x0, y0 = 2 * j,
                  y1 = y0 + 1 < p.h ? y0 + 1 : y0;
        r = (p.r(x0, y0) + p.r(x1, y0) + p.r(x0, y1) + p.r(x1, y1) + 2) >> 2;
        g = (p.g(x0, y0) + p.g(x1, y0) + p.g(x0, y1) + p.g(x1, y1) + 2) >> 2;
        b = (p.b(x0, y0) + p.b(x1, y0) + p.b(x0, y1) + p.b(x1, y1) + 2) >> 2;
      }
      formula(m, full, r, g, b, f);
      a.add(1, p.u[size_t(j) * cw + i], f[1]);
      a.add(1, p.v[size_t(j) * cw + i], f[2]);
    }
  return a;
}

// One job: a conversion of a Picture into its y, u, v planes (u and v of the chroma
// width as pitch).
using Convert = void (*)(Picture &, int m, bool full, bool sub);

void tavo_convert(Picture &p, int m, bool full, bool sub) {
  const tavo_vcolor col = {m, full ? TAVO_RANGE_FULL : TAVO_RANGE_LIMITED, TAVO_CHROMA_NEAREST};
  const int cw = sub ? (p.w + 1) / 2 : p.w;
  const void *src[3] = {p.bgra.data(), nullptr, nullptr};
  const int s_src[3] = {4 * p.w, 0, 0}, s_dst[3] = {p.w, cw, cw};
  void *dst[3] = {p.y.data(), p.u.data(), p.v.data()};
  (sub ? tavo_video_bgra8888_to_i420 : tavo_video_bgra8888_to_i444)(src, s_src, dst, s_dst, p.w,
                                                                    p.h, &col);
}

#if TAVO_BENCH_LIBYUV
void libyuv_convert(Picture &p, int, bool full, bool sub) {
  const int cw = sub ? (p.w + 1) / 2 : p.w;
  if (!sub)
    libyuv::ARGBToI444(p.bgra.data(), 4 * p.w, p.y.data(), p.w, p.u.data(), cw, p.v.data(), cw, p.w,
                       p.h);
  else if (full)
    libyuv::ARGBToJ420(p.bgra.data(), 4 * p.w, p.y.data(), p.w, p.u.data(), cw, p.v.data(), cw, p.w,
                       p.h);
  else
    libyuv::ARGBToI420(p.bgra.data(), 4 * p.w, p.y.data(), p.w, p.u.data(), cw, p.v.data(), cw, p.w,
                       p.h);
}
#endif

void run(benchmark::State &state, Convert fn, int m, bool full, bool sub) {
  Picture p = random_picture();
  for (auto _ : state) {
    fn(p, m, full, sub);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
  const Accuracy a = measure(p, m, full, sub);
  state.counters["max_y"] = a.max_err[0];
  state.counters["exact_y"] = 100.0 * a.exact[0] / a.n[0];
  state.counters["max_c"] = a.max_err[1];
  state.counters["exact_c"] = 100.0 * a.exact[1] / a.n[1];
  if (!sub) {
    Picture cube = cube_picture();
    fn(cube, m, full, false);
    const Accuracy c = measure(cube, m, full, false);
    state.counters["cube_max_y"] = c.max_err[0];
    state.counters["cube_exact_y"] = 100.0 * c.exact[0] / c.n[0];
    state.counters["cube_max_c"] = c.max_err[1];
    state.counters["cube_exact_c"] = 100.0 * c.exact[1] / c.n[1];
  }
}

int register_all() {
  for (int sub = 1; sub >= 0; sub--)
    for (int m = 0; m < 3; m++)
      for (int full = 0; full < 2; full++) {
        const std::string job =
            std::string(sub ? "to_yuv/bgra8888_to_i420/" : "to_yuv/bgra8888_to_i444/") +
            kMatrices[m].name + (full ? "_full" : "_limited");
        benchmark::RegisterBenchmark(("tavo/" + job).c_str(), [=](benchmark::State &s) {
          run(s, tavo_convert, m, full, sub);
        });
#if TAVO_BENCH_LIBYUV
        // libyuv converts BT.601 only, and 4:4:4 in limited range only.
        if (m == 0 && (sub || !full)) {
          const char *peer = !sub ? "ARGBToI444" : full ? "ARGBToJ420" : "ARGBToI420";
          benchmark::RegisterBenchmark(
              ("libyuv/" + job + " (" + peer + ")").c_str(),
              [=](benchmark::State &s) { run(s, libyuv_convert, m, full, sub); });
        }
#endif
      }
  return 0;
}
const int registered = register_all();

}  // namespace
