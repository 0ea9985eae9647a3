// Packed RGB to YUV at 1280x720, tavo against libyuv where libyuv has the job (BT.601
// only, limited range, and full range as its J420): the time of one conversion, and
// as counters the accuracy against the real-valued formula, rounded to nearest and
// clamped, on uniformly random pixels and, for 4:4:4, on every colour of the cube
// (max_* the largest error, exact_* the share of samples equal to the formula's, in
// percent; Y and the chroma planes apart). 4:2:0 chroma is measured against the
// formula applied to the rounded 2x2 mean (a + b + c + d + 2) >> 2, which tavo's
// header defines.
//
// libyuv names byte orders from the most significant byte of a little-endian word:
// its ARGB is tavo's BGRA8888 (bytes B, G, R, A), ABGR is RGBA8888, BGRA is ARGB8888,
// RGBA is ABGR8888, RGB24 is BGR888 and RAW is RGB888. Each job is registered for
// tavo and for libyuv one after the other, so that a run with
//   --benchmark_enable_random_interleaving=true --benchmark_repetitions=9
// alternates them and reports medians:
//
//   cmake --preset default && cmake --build --preset default --target tavo_bench_video
//   build/default/bench/video/tavo_bench_video --benchmark_filter=to_yuv \
//     --benchmark_enable_random_interleaving=true --benchmark_repetitions=9 \
//     --benchmark_report_aggregates_only=true
#include <math.h>
#include <stdint.h>
#include <stdlib.h>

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

int source_bytes(int layout) {
  return layout == TAVO_VL_RGB888 || layout == TAVO_VL_BGR888 ? 3
         : layout == TAVO_VL_RGB565                           ? 2
                                                              : 4;
}

struct Rgb {
  int r, g, b;
};

// Pixels of one packed layout, and the planes a conversion writes: Y, and U and V
// (I420, I444) or the interleaved chroma in u (NV12, NV21).
struct Picture {
  int layout, w, h, bpp;
  std::vector<uint8_t> src, y, u, v;
  Picture(int layout_, int w_, int h_)
      : layout(layout_),
        w(w_),
        h(h_),
        bpp(source_bytes(layout_)),
        src(size_t(bpp) * w * h),
        y(size_t(w) * h),
        u(2 * size_t(w) * h),
        v(size_t(w) * h) {}
  int pitch() const { return bpp * w; }
  // The colour of a pixel as tavo/video.h reads the layout.
  Rgb at(int x, int yy) const {
    const uint8_t *p = &src[size_t(bpp) * (size_t(yy) * w + x)];
    switch (layout) {
      case TAVO_VL_RGBA8888: return {p[0], p[1], p[2]};
      case TAVO_VL_BGRA8888: return {p[2], p[1], p[0]};
      case TAVO_VL_ARGB8888: return {p[1], p[2], p[3]};
      case TAVO_VL_ABGR8888: return {p[3], p[2], p[1]};
      case TAVO_VL_RGB888: return {p[0], p[1], p[2]};
      case TAVO_VL_BGR888: return {p[2], p[1], p[0]};
      default: {
        const int c = p[0] | p[1] << 8, r = c >> 11, g = c >> 5 & 63, b = c & 31;
        return {r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2};
      }
    }
  }
};

Picture random_picture(int layout) {
  Picture p(layout, kW, kH);
  uint64_t s = 0x9E3779B97F4A7C15ull;
  for (uint8_t &c : p.src) {
    s ^= s << 13, s ^= s >> 7, s ^= s << 17;
    c = static_cast<uint8_t>(s >> 24);
  }
  return p;
}
// Every colour once, in BGRA8888: R in the row's high bits, G and B along it.
Picture cube_picture() {
  Picture p(TAVO_VL_BGRA8888, 4096, 4096);
  for (int i = 0; i < 4096 * 4096; i++) {
    p.src[4 * size_t(i) + 2] = static_cast<uint8_t>(i >> 16);
    p.src[4 * size_t(i) + 1] = static_cast<uint8_t>(i >> 8);
    p.src[4 * size_t(i)] = static_cast<uint8_t>(i);
    p.src[4 * size_t(i) + 3] = 255;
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

Accuracy measure(const Picture &p, int dst, int m, bool full) {
  const bool sub = dst != TAVO_VL_I444;
  Accuracy a;
  double f[3];
  for (int yy = 0; yy < p.h; yy++)
    for (int x = 0; x < p.w; x++) {
      const Rgb c = p.at(x, yy);
      formula(m, full, c.r, c.g, c.b, f);
      a.add(0, p.y[size_t(yy) * p.w + x], f[0]);
    }
  const int cw = sub ? (p.w + 1) / 2 : p.w, ch = sub ? (p.h + 1) / 2 : p.h;
  for (int j = 0; j < ch; j++)
    for (int i = 0; i < cw; i++) {
      Rgb c = p.at(i, j);
      if (sub) {
        const int x0 = 2 * i, x1 = x0 + 1 < p.w ? x0 + 1 : x0, y0 = 2 * j,
                  y1 = y0 + 1 < p.h ? y0 + 1 : y0;
        const Rgb q[4] = {p.at(x0, y0), p.at(x1, y0), p.at(x0, y1), p.at(x1, y1)};
        c = {(q[0].r + q[1].r + q[2].r + q[3].r + 2) >> 2,
             (q[0].g + q[1].g + q[2].g + q[3].g + 2) >> 2,
             (q[0].b + q[1].b + q[2].b + q[3].b + 2) >> 2};
      }
      formula(m, full, c.r, c.g, c.b, f);
      const size_t k = size_t(j) * cw + i;
      int u, v;
      if (dst == TAVO_VL_NV12)
        u = p.u[2 * k], v = p.u[2 * k + 1];
      else if (dst == TAVO_VL_NV21)
        v = p.u[2 * k], u = p.u[2 * k + 1];
      else
        u = p.u[k], v = p.v[k];
      a.add(1, u, f[1]);
      a.add(1, v, f[2]);
    }
  return a;
}

// The destination pitches of a layout at the picture's width.
struct Planes {
  uint8_t *y, *u, *v;
  int sy, su, sv;
};
Planes planes(Picture &p, int dst) {
  const int cw = dst == TAVO_VL_I444 ? p.w : (p.w + 1) / 2;
  const bool nv = dst == TAVO_VL_NV12 || dst == TAVO_VL_NV21;
  return {p.y.data(), p.u.data(), p.v.data(), p.w, nv ? 2 * cw : cw, cw};
}

// Every packed source with every destination, and where libyuv has the job (BT.601),
// its function for limited and for full range.
using PlanarFn = int (*)(const uint8_t *, int, uint8_t *, int, uint8_t *, int, uint8_t *, int, int,
                         int);
using SemiFn = int (*)(const uint8_t *, int, uint8_t *, int, uint8_t *, int, int, int);
struct Peer {
  const char *name;
  PlanarFn planar;
  SemiFn semi;
};
struct Job {
  const char *name;
  int src, dst;
  tavo_fn_video fn;
  Peer limited, full;
};

#if TAVO_BENCH_LIBYUV
#define TAVO_PLANAR(f) \
  { #f, libyuv::f, nullptr }
#define TAVO_SEMI(f) \
  { #f, nullptr, libyuv::f }
#else
#define TAVO_PLANAR(f) \
  {}
#define TAVO_SEMI(f) \
  {}
#endif

const Job kJobs[] = {
    {"bgra8888_to_i420", TAVO_VL_BGRA8888, TAVO_VL_I420, tavo_video_bgra8888_to_i420,
     TAVO_PLANAR(ARGBToI420), TAVO_PLANAR(ARGBToJ420)},
    {"bgra8888_to_nv12",
     TAVO_VL_BGRA8888,
     TAVO_VL_NV12,
     tavo_video_bgra8888_to_nv12,
     TAVO_SEMI(ARGBToNV12),
     {}},
    {"bgra8888_to_nv21",
     TAVO_VL_BGRA8888,
     TAVO_VL_NV21,
     tavo_video_bgra8888_to_nv21,
     TAVO_SEMI(ARGBToNV21),
     {}},
    {"bgra8888_to_i444",
     TAVO_VL_BGRA8888,
     TAVO_VL_I444,
     tavo_video_bgra8888_to_i444,
     TAVO_PLANAR(ARGBToI444),
     {}},
    {"rgba8888_to_i420", TAVO_VL_RGBA8888, TAVO_VL_I420, tavo_video_rgba8888_to_i420,
     TAVO_PLANAR(ABGRToI420), TAVO_PLANAR(ABGRToJ420)},
    {"rgba8888_to_nv12",
     TAVO_VL_RGBA8888,
     TAVO_VL_NV12,
     tavo_video_rgba8888_to_nv12,
     TAVO_SEMI(ABGRToNV12),
     {}},
    {"rgba8888_to_nv21",
     TAVO_VL_RGBA8888,
     TAVO_VL_NV21,
     tavo_video_rgba8888_to_nv21,
     TAVO_SEMI(ABGRToNV21),
     {}},
    {"rgba8888_to_i444", TAVO_VL_RGBA8888, TAVO_VL_I444, tavo_video_rgba8888_to_i444, {}, {}},
    {"argb8888_to_i420",
     TAVO_VL_ARGB8888,
     TAVO_VL_I420,
     tavo_video_argb8888_to_i420,
     TAVO_PLANAR(BGRAToI420),
     {}},
    {"abgr8888_to_i420",
     TAVO_VL_ABGR8888,
     TAVO_VL_I420,
     tavo_video_abgr8888_to_i420,
     TAVO_PLANAR(RGBAToI420),
     {}},
    {"rgb888_to_i420", TAVO_VL_RGB888, TAVO_VL_I420, tavo_video_rgb888_to_i420,
     TAVO_PLANAR(RAWToI420), TAVO_PLANAR(RAWToJ420)},
    {"rgb888_to_i444", TAVO_VL_RGB888, TAVO_VL_I444, tavo_video_rgb888_to_i444, {}, {}},
    {"bgr888_to_i420", TAVO_VL_BGR888, TAVO_VL_I420, tavo_video_bgr888_to_i420,
     TAVO_PLANAR(RGB24ToI420), TAVO_PLANAR(RGB24ToJ420)},
    {"rgb565_to_i420",
     TAVO_VL_RGB565,
     TAVO_VL_I420,
     tavo_video_rgb565_to_i420,
     TAVO_PLANAR(RGB565ToI420),
     {}},
    {"rgb565_to_nv12", TAVO_VL_RGB565, TAVO_VL_NV12, tavo_video_rgb565_to_nv12, {}, {}},
    {"rgb565_to_i444", TAVO_VL_RGB565, TAVO_VL_I444, tavo_video_rgb565_to_i444, {}, {}},
};

#undef TAVO_PLANAR
#undef TAVO_SEMI

// One conversion of a job: tavo's kernel, or the peer's call when there is one.
void convert(Picture &p, const Job &job, int m, bool full, const Peer *peer) {
  const Planes d = planes(p, job.dst);
  if (peer && peer->planar) {
    peer->planar(p.src.data(), p.pitch(), d.y, d.sy, d.u, d.su, d.v, d.sv, p.w, p.h);
  } else if (peer) {
    peer->semi(p.src.data(), p.pitch(), d.y, d.sy, d.u, d.su, p.w, p.h);
  } else {
    const tavo_vcolor col = {m, full ? TAVO_RANGE_FULL : TAVO_RANGE_LIMITED, TAVO_CHROMA_NEAREST};
    const void *src[3] = {p.src.data(), nullptr, nullptr};
    const int s_src[3] = {p.pitch(), 0, 0}, s_dst[3] = {d.sy, d.su, d.sv};
    void *out[3] = {d.y, d.u, d.v};
    job.fn(src, s_src, out, s_dst, p.w, p.h, &col);
  }
}

void run(benchmark::State &state, const Job &job, int m, bool full, const Peer *peer) {
  Picture p = random_picture(job.src);
  for (auto _ : state) {
    convert(p, job, m, full, peer);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
  const Accuracy a = measure(p, job.dst, m, full);
  state.counters["max_y"] = a.max_err[0];
  state.counters["exact_y"] = 100.0 * a.exact[0] / a.n[0];
  state.counters["max_c"] = a.max_err[1];
  state.counters["exact_c"] = 100.0 * a.exact[1] / a.n[1];
  // Every colour of the cube, through the BGRA8888 version of a 4:4:4 job.
  if (job.dst == TAVO_VL_I444 && job.src == TAVO_VL_BGRA8888) {
    Picture cube = cube_picture();
    convert(cube, job, m, full, peer);
    const Accuracy c = measure(cube, job.dst, m, full);
    state.counters["cube_max_y"] = c.max_err[0];
    state.counters["cube_exact_y"] = 100.0 * c.exact[0] / c.n[0];
    state.counters["cube_max_c"] = c.max_err[1];
    state.counters["cube_exact_c"] = 100.0 * c.exact[1] / c.n[1];
  }
}

// tavo in every matrix and range for the BGRA8888 jobs, BT.601 and BT.709 limited for
// the others; libyuv beside the BT.601 ones it has.
int register_all() {
  for (const Job &job : kJobs)
    for (int m = 0; m < 3; m++)
      for (int full = 0; full < 2; full++) {
        const bool all = job.src == TAVO_VL_BGRA8888 && job.dst != TAVO_VL_NV21;
        if (!all && (full || m == 2)) continue;
        const std::string name = std::string("to_yuv/") + job.name + "/" + kMatrices[m].name +
                                 (full ? "_full" : "_limited");
        const Job *j = &job;
        benchmark::RegisterBenchmark(("tavo/" + name).c_str(),
                                     [=](benchmark::State &s) { run(s, *j, m, full, nullptr); });
        const Peer *peer = full ? &job.full : &job.limited;
        if (m == 0 && peer->name)
          benchmark::RegisterBenchmark(("libyuv/" + name + " (" + peer->name + ")").c_str(),
                                       [=](benchmark::State &s) { run(s, *j, m, full, peer); });
      }
  return 0;
}
const int registered = register_all();

}  // namespace
