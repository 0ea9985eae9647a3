// Runs one packed RGB to YUV conversion of a 1280x720 picture N times, inside region 1
// of the a64-icount and a64-cycles markers:
//   tavo_icount_video_to_yuv (tavo|libyuv) JOB N
// JOB is a kernel's name, tavo_video_ left out, in BT.601 limited range (libyuv's
// ARGBToI420 and the like), or with "/bt709" or "/bt2020-full" appended. libyuv's byte
// orders are named after little-endian words: its ARGB is tavo's BGRA8888, ABGR is
// RGBA8888, BGRA is ARGB8888, RGBA is ABGR8888, RAW is RGB888 and RGB24 is BGR888.
// --list prints every pair of side and JOB that the driver can run. For example
//   a64-icount --diff 1 3 build/aarch64/bench/video/tavo_icount_video_to_yuv tavo bgra8888_to_i420
//   a64-cycles --units 1843200 build/aarch64/bench/video/tavo_icount_video_to_yuv \
//       libyuv bgra8888_to_i420 2
// give the instructions of one picture and the estimated cycles of two per pixel.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>

#include <functional>
#include <string>
#include <vector>

#include "tavo/video.h"

#if TAVO_BENCH_LIBYUV
#include "libyuv.h"
#endif

namespace {

constexpr int kW = 1280, kH = 720;

// A packed source of up to 4 bytes per pixel and Y, U, V planes of the full size
// (enough for every destination).
struct Frame {
  std::vector<uint8_t> src, y, u, v;
  Frame() : src(4 * kW * kH), y(kW * kH), u(kW * kH), v(kW * kH) {
    uint32_t s = 12345;
    for (uint8_t &b : src) b = static_cast<uint8_t>((s = s * 1103515245u + 12345u) >> 24);
  }
};

int source_bytes(int layout) {
  return layout == TAVO_VL_RGB888 || layout == TAVO_VL_BGR888 ? 3
         : layout == TAVO_VL_RGB565                           ? 2
                                                              : 4;
}

void run_tavo(tavo_fn_video fn, int src, int dst, const tavo_vcolor &color, Frame &f) {
  const void *s[3] = {f.src.data(), nullptr, nullptr};
  const int s_pitch[3] = {source_bytes(src) * kW, 0, 0};
  void *d[3] = {f.y.data(), f.u.data(), f.v.data()};
  const int cw = dst == TAVO_VL_I444 ? kW : dst == TAVO_VL_I420 ? kW / 2 : kW;
  const int d_pitch[3] = {kW, cw, cw};
  fn(s, s_pitch, d, d_pitch, kW, kH, &color);
}

struct Kernel {
  const char *name;
  tavo_fn_video fn;
  int src, dst;
  std::function<void(Frame &)> libyuv;  // empty where libyuv has no such conversion
};

#if TAVO_BENCH_LIBYUV
#define TAVO_PEER(call)                                                           \
  [](Frame &f) {                                                                  \
    uint8_t *s = f.src.data(), *y = f.y.data(), *u = f.u.data(), *v = f.v.data(); \
    (void)s, (void)y, (void)u, (void)v;                                           \
    call;                                                                         \
  }
#else
#define TAVO_PEER(call) nullptr
#endif

std::vector<Kernel> kernels() {
  constexpr int w = kW, h = kH;
  (void)w, (void)h;
  return {
      {"rgba8888_to_i420", tavo_video_rgba8888_to_i420, TAVO_VL_RGBA8888, TAVO_VL_I420,
       TAVO_PEER(libyuv::ABGRToI420(s, 4 * w, y, w, u, w / 2, v, w / 2, w, h))},
      {"rgba8888_to_nv12", tavo_video_rgba8888_to_nv12, TAVO_VL_RGBA8888, TAVO_VL_NV12,
       TAVO_PEER(libyuv::ABGRToNV12(s, 4 * w, y, w, u, w, w, h))},
      {"rgba8888_to_nv21", tavo_video_rgba8888_to_nv21, TAVO_VL_RGBA8888, TAVO_VL_NV21,
       TAVO_PEER(libyuv::ABGRToNV21(s, 4 * w, y, w, u, w, w, h))},
      {"rgba8888_to_i444", tavo_video_rgba8888_to_i444, TAVO_VL_RGBA8888, TAVO_VL_I444, nullptr},
      {"bgra8888_to_i420", tavo_video_bgra8888_to_i420, TAVO_VL_BGRA8888, TAVO_VL_I420,
       TAVO_PEER(libyuv::ARGBToI420(s, 4 * w, y, w, u, w / 2, v, w / 2, w, h))},
      {"bgra8888_to_nv12", tavo_video_bgra8888_to_nv12, TAVO_VL_BGRA8888, TAVO_VL_NV12,
       TAVO_PEER(libyuv::ARGBToNV12(s, 4 * w, y, w, u, w, w, h))},
      {"bgra8888_to_nv21", tavo_video_bgra8888_to_nv21, TAVO_VL_BGRA8888, TAVO_VL_NV21,
       TAVO_PEER(libyuv::ARGBToNV21(s, 4 * w, y, w, u, w, w, h))},
      {"bgra8888_to_i444", tavo_video_bgra8888_to_i444, TAVO_VL_BGRA8888, TAVO_VL_I444,
       TAVO_PEER(libyuv::ARGBToI444(s, 4 * w, y, w, u, w, v, w, w, h))},
      {"argb8888_to_i420", tavo_video_argb8888_to_i420, TAVO_VL_ARGB8888, TAVO_VL_I420,
       TAVO_PEER(libyuv::BGRAToI420(s, 4 * w, y, w, u, w / 2, v, w / 2, w, h))},
      {"argb8888_to_nv12", tavo_video_argb8888_to_nv12, TAVO_VL_ARGB8888, TAVO_VL_NV12, nullptr},
      {"argb8888_to_nv21", tavo_video_argb8888_to_nv21, TAVO_VL_ARGB8888, TAVO_VL_NV21, nullptr},
      {"argb8888_to_i444", tavo_video_argb8888_to_i444, TAVO_VL_ARGB8888, TAVO_VL_I444, nullptr},
      {"abgr8888_to_i420", tavo_video_abgr8888_to_i420, TAVO_VL_ABGR8888, TAVO_VL_I420,
       TAVO_PEER(libyuv::RGBAToI420(s, 4 * w, y, w, u, w / 2, v, w / 2, w, h))},
      {"abgr8888_to_nv12", tavo_video_abgr8888_to_nv12, TAVO_VL_ABGR8888, TAVO_VL_NV12, nullptr},
      {"abgr8888_to_nv21", tavo_video_abgr8888_to_nv21, TAVO_VL_ABGR8888, TAVO_VL_NV21, nullptr},
      {"abgr8888_to_i444", tavo_video_abgr8888_to_i444, TAVO_VL_ABGR8888, TAVO_VL_I444, nullptr},
      {"rgb888_to_i420", tavo_video_rgb888_to_i420, TAVO_VL_RGB888, TAVO_VL_I420,
       TAVO_PEER(libyuv::RAWToI420(s, 3 * w, y, w, u, w / 2, v, w / 2, w, h))},
      {"rgb888_to_nv12", tavo_video_rgb888_to_nv12, TAVO_VL_RGB888, TAVO_VL_NV12, nullptr},
      {"rgb888_to_nv21", tavo_video_rgb888_to_nv21, TAVO_VL_RGB888, TAVO_VL_NV21, nullptr},
      {"rgb888_to_i444", tavo_video_rgb888_to_i444, TAVO_VL_RGB888, TAVO_VL_I444, nullptr},
      {"bgr888_to_i420", tavo_video_bgr888_to_i420, TAVO_VL_BGR888, TAVO_VL_I420,
       TAVO_PEER(libyuv::RGB24ToI420(s, 3 * w, y, w, u, w / 2, v, w / 2, w, h))},
      {"bgr888_to_nv12", tavo_video_bgr888_to_nv12, TAVO_VL_BGR888, TAVO_VL_NV12, nullptr},
      {"bgr888_to_nv21", tavo_video_bgr888_to_nv21, TAVO_VL_BGR888, TAVO_VL_NV21, nullptr},
      {"bgr888_to_i444", tavo_video_bgr888_to_i444, TAVO_VL_BGR888, TAVO_VL_I444, nullptr},
      {"rgb565_to_i420", tavo_video_rgb565_to_i420, TAVO_VL_RGB565, TAVO_VL_I420,
       TAVO_PEER(libyuv::RGB565ToI420(s, 2 * w, y, w, u, w / 2, v, w / 2, w, h))},
      {"rgb565_to_nv12", tavo_video_rgb565_to_nv12, TAVO_VL_RGB565, TAVO_VL_NV12, nullptr},
      {"rgb565_to_nv21", tavo_video_rgb565_to_nv21, TAVO_VL_RGB565, TAVO_VL_NV21, nullptr},
      {"rgb565_to_i444", tavo_video_rgb565_to_i444, TAVO_VL_RGB565, TAVO_VL_I444, nullptr},
  };
}
#undef TAVO_PEER

// The colour descriptions a JOB may name after its kernel; libyuv runs its BT.601
// limited-range code for each (only the count is compared).
struct Colour {
  const char *suffix;
  tavo_vcolor color;
};
constexpr Colour kColours[] = {
    {"", {TAVO_MATRIX_BT601, TAVO_RANGE_LIMITED, TAVO_CHROMA_NEAREST}},
    {"/bt709", {TAVO_MATRIX_BT709, TAVO_RANGE_LIMITED, TAVO_CHROMA_NEAREST}},
    {"/bt2020-full", {TAVO_MATRIX_BT2020, TAVO_RANGE_FULL, TAVO_CHROMA_NEAREST}},
};

}  // namespace

int main(int argc, char **argv) {
  const std::vector<Kernel> all = kernels();
  if (argc == 2 && !strcmp(argv[1], "--list")) {
    for (const Kernel &k : all) {
      printf("tavo\t%s\n", k.name);
      if (k.libyuv) printf("libyuv\t%s\n", k.name);
    }
    // The other descriptions run the same code with other coefficients: once each.
    printf("tavo\tbgra8888_to_i420/bt709\ntavo\tbgra8888_to_nv12/bt2020-full\n");
    return 0;
  }
  if (argc != 4) {
    fprintf(stderr, "usage: %s tavo|libyuv JOB N | --list\n", argv[0]);
    return 2;
  }
  const std::string side = argv[1], job = argv[2];
  const int n = atoi(argv[3]);
  for (const Kernel &k : all)
    for (const Colour &c : kColours) {
      if (job != std::string(k.name) + c.suffix) continue;
      const bool peer = side == "libyuv";
      if (!peer && side != "tavo") {
        fprintf(stderr, "unknown side %s\n", side.c_str());
        return 2;
      }
      if (peer && !k.libyuv) {
        fprintf(stderr, "%s: no libyuv version\n", job.c_str());
        return 1;
      }
      Frame f;
      prctl(0x54415630, 1, 1);
      for (int i = 0; i < n; i++) {
        if (peer)
          k.libyuv(f);
        else
          run_tavo(k.fn, k.src, k.dst, c.color, f);
      }
      prctl(0x54415630, 1, 0);
      printf("%d\n", f.y[n % 1000] + f.u[n % 1000] + f.v[n % 1000]);
      return 0;
    }
  fprintf(stderr, "unknown job %s\n", job.c_str());
  return 2;
}
