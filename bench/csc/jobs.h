// The conversions that the benchmarks time and count, each as tavo's kernel and as
// libyuv's nearest conversion, on one 1280x720 picture. libyuv's matrices differ
// from tavo's (only the speed is compared); where it has no single call for a job,
// its nearest sequence of calls stands in.
#ifndef TAVO_BENCH_CSC_JOBS_H
#define TAVO_BENCH_CSC_JOBS_H

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "tavo/csc.h"

#if TAVO_BENCH_LIBYUV
#include "libyuv.h"
#endif

#if TAVO_BENCH_LIBYUV && defined(__aarch64__)
// libyuv has this NEON row, but its MergeRGBPlane of this build runs the C row; the
// row is called directly so that the comparison is with its vector code.
extern "C" void MergeRGBRow_NEON(const uint8_t *src_r, const uint8_t *src_g, const uint8_t *src_b,
                                 uint8_t *dst_rgb, int width);
#endif

namespace tavo::bench {

constexpr int kW = 1280, kH = 720;

// Source planes (four of kW x kH, or one packed picture) and a destination large
// enough for any job.
struct Frame {
  std::vector<uint8_t> p[4], packed, out, out2, planes_out[4];
  Frame() {
    uint32_t s = 12345;
    for (auto &plane : p) {
      plane.resize(kW * kH);
      for (uint8_t &b : plane) b = static_cast<uint8_t>((s = s * 1103515245u + 12345u) >> 24);
    }
    packed.resize(4 * kW * kH);
    for (uint8_t &b : packed) b = static_cast<uint8_t>((s = s * 1103515245u + 12345u) >> 24);
    out.resize(4 * kW * kH);
    out2.resize(4 * kW * kH);
    for (auto &plane : planes_out) plane.resize(kW * kH);
  }
};

struct Job {
  std::string name;                           // the conversion
  std::string peer;                           // what libyuv runs for it
  std::function<void(Frame &)> tavo, libyuv;  // libyuv empty without it
};

inline void run_tavo(tavo_fn_csc fn, Frame &f, bool packed_src, int out_bytes, int cs_dst,
                     bool planar_out) {
  void *src[4], *dst[4];
  int s_src[4], s_dst[4];
  for (int k = 0; k < 4; k++) {
    src[k] = packed_src ? static_cast<void *>(f.packed.data() + k) : f.p[k].data();
    s_src[k] = packed_src ? 4 * kW : kW;
    dst[k] = planar_out ? static_cast<void *>(f.planes_out[k].data()) : f.out.data() + k;
    s_dst[k] = planar_out ? kW : out_bytes * kW;
  }
  fn(src, kW, kH, s_src, 0, dst, kW, kH, s_dst, cs_dst);
}

// A scaled conversion of the first three planes from w_src x h_src to w_dst x h_dst
// whole rgba8888 pixels.
inline void run_tavo_rsz(tavo_fn_csc fn, Frame &f, int w_src, int h_src, int w_dst, int h_dst) {
  void *src[4] = {f.p[0].data(), f.p[1].data(), f.p[2].data(), f.p[3].data()};
  const int s_src[4] = {w_src, w_src, w_src, w_src};
  void *dst[4] = {f.out.data(), f.out.data() + 1, f.out.data() + 2, f.out.data() + 3};
  const int s_dst[4] = {4 * w_dst, 4 * w_dst, 4 * w_dst, 4 * w_dst};
  fn(src, w_src, h_src, s_src, TAVO_CF_YUV444, dst, w_dst, h_dst, s_dst, TAVO_CF_RGBA8888);
}

#if TAVO_BENCH_LIBYUV
// libyuv's nearest sequence: the planes scaled (bilinear), then converted.
inline void libyuv_rsz(Frame &f, int w_src, int h_src, int w_dst, int h_dst) {
  libyuv::I444Scale(f.p[0].data(), w_src, f.p[1].data(), w_src, f.p[2].data(), w_src, w_src, h_src,
                    f.planes_out[0].data(), w_dst, f.planes_out[1].data(), w_dst,
                    f.planes_out[2].data(), w_dst, w_dst, h_dst, libyuv::kFilterBilinear);
  libyuv::J444ToABGR(f.planes_out[0].data(), w_dst, f.planes_out[1].data(), w_dst,
                     f.planes_out[2].data(), w_dst, f.out.data(), 4 * w_dst, w_dst, h_dst);
}
#endif

inline std::vector<Job> jobs() {
  std::vector<Job> j;
  auto add = [&](const char *name, const char *peer, std::function<void(Frame &)> t,
                 std::function<void(Frame &)> y) {
    j.push_back({name, peer, t, y});
  };
#if TAVO_BENCH_LIBYUV
#define TAVO_PEER(...) [](Frame &f) { __VA_ARGS__; }
#else
#define TAVO_PEER(...) nullptr
#endif
  add(
      "yuv444_to_rgba8888", "J444ToARGB",
      [](Frame &f) { run_tavo(tavo_csc_yuv444_to_rgba8888, f, false, 4, TAVO_CF_RGBA8888, false); },
      TAVO_PEER(libyuv::J444ToARGB(f.p[0].data(), kW, f.p[1].data(), kW, f.p[2].data(), kW,
                                   f.out.data(), 4 * kW, kW, kH)));
  add(
      "yuv444a8_to_rgba8888", "I444AlphaToARGBMatrix (JPEG)",
      [](Frame &f) {
        run_tavo(tavo_csc_yuv444a8_to_rgba8888, f, false, 4, TAVO_CF_RGBA8888, false);
      },
      TAVO_PEER(libyuv::I444AlphaToARGBMatrix(f.p[0].data(), kW, f.p[1].data(), kW, f.p[2].data(),
                                              kW, f.p[3].data(), kW, f.out.data(), 4 * kW,
                                              &libyuv::kYuvJPEGConstants, kW, kH, 0)));
  add(
      "yuv444_to_rgb888", "I444ToRGB24Matrix (JPEG)",
      [](Frame &f) { run_tavo(tavo_csc_yuv444_to_rgb888, f, false, 3, TAVO_CF_RGB888, false); },
      TAVO_PEER(libyuv::I444ToRGB24Matrix(f.p[0].data(), kW, f.p[1].data(), kW, f.p[2].data(), kW,
                                          f.out.data(), 3 * kW, &libyuv::kYuvJPEGConstants, kW,
                                          kH)));
  add(
      "yuv444_to_rgb565", "J444ToARGB + ARGBToRGB565",
      [](Frame &f) { run_tavo(tavo_csc_yuv444_to_rgb565, f, false, 2, TAVO_CF_RGB565, false); },
      TAVO_PEER(libyuv::J444ToARGB(f.p[0].data(), kW, f.p[1].data(), kW, f.p[2].data(), kW,
                                   f.out2.data(), 4 * kW, kW, kH);
                libyuv::ARGBToRGB565(f.out2.data(), 4 * kW, f.out.data(), 2 * kW, kW, kH)));
  add(
      "yuv444_to_argb8888", "J444ToARGB",
      [](Frame &f) { run_tavo(tavo_csc_yuv444_to_argb8888, f, false, 4, 0, false); },
      TAVO_PEER(libyuv::J444ToARGB(f.p[0].data(), kW, f.p[1].data(), kW, f.p[2].data(), kW,
                                   f.out.data(), 4 * kW, kW, kH)));
  add(
      "r8g8b8_to_rgba8888", "MergeARGBPlane (no alpha)",
      [](Frame &f) { run_tavo(tavo_csc_r8g8b8_to_rgba8888, f, false, 4, TAVO_CF_RGBA8888, false); },
      TAVO_PEER(libyuv::MergeARGBPlane(f.p[0].data(), kW, f.p[1].data(), kW, f.p[2].data(), kW,
                                       nullptr, 0, f.out.data(), 4 * kW, kW, kH)));
  add(
      "r8g8b8a8_to_rgba8888", "MergeARGBPlane",
      [](Frame &f) {
        run_tavo(tavo_csc_r8g8b8a8_to_rgba8888, f, false, 4, TAVO_CF_RGBA8888, false);
      },
      TAVO_PEER(libyuv::MergeARGBPlane(f.p[0].data(), kW, f.p[1].data(), kW, f.p[2].data(), kW,
                                       f.p[3].data(), kW, f.out.data(), 4 * kW, kW, kH)));
  add(
      "r8g8b8_to_rgb888", "MergeRGBPlane",
      [](Frame &f) { run_tavo(tavo_csc_r8g8b8_to_rgb888, f, false, 3, TAVO_CF_RGB888, false); },
#if defined(__aarch64__)
      TAVO_PEER(for (int y = 0; y < kH; y++)
                    MergeRGBRow_NEON(f.p[0].data() + y * kW, f.p[1].data() + y * kW,
                                     f.p[2].data() + y * kW, f.out.data() + 3 * y * kW, kW)));
#else
      TAVO_PEER(libyuv::MergeRGBPlane(f.p[0].data(), kW, f.p[1].data(), kW, f.p[2].data(), kW,
                                      f.out.data(), 3 * kW, kW, kH)));
#endif
  add(
      "rgba8888_to_yuv444a8", "ARGBToI444",
      [](Frame &f) { run_tavo(tavo_csc_rgba8888_to_yuv444a8, f, true, 0, TAVO_CF_YUV444A8, true); },
      TAVO_PEER(libyuv::ARGBToI444(f.packed.data(), 4 * kW, f.planes_out[0].data(), kW,
                                   f.planes_out[1].data(), kW, f.planes_out[2].data(), kW, kW,
                                   kH)));
  add(
      "r8g8b8_to_yuv444", "",
      [](Frame &f) { run_tavo(tavo_csc_r8g8b8_to_yuv444, f, false, 0, TAVO_CF_YUV444, true); },
      nullptr);
  add(
      "yuv444_to_r8g8b8", "",
      [](Frame &f) { run_tavo(tavo_csc_yuv444_to_r8g8b8, f, false, 0, TAVO_CF_R8G8B8, true); },
      nullptr);
  add(
      "r8g8b8_to_rgb565", "",
      [](Frame &f) { run_tavo(tavo_csc_r8g8b8_to_rgb565, f, false, 2, TAVO_CF_RGB565, false); },
      nullptr);
  add(
      "rsz_yuv444_to_rgba8888_down", "I444Scale 1280x720 to 640x360 + J444ToABGR",
      [](Frame &f) { run_tavo_rsz(tavo_csc_rsz_yuv444_to_rgba8888, f, kW, kH, kW / 2, kH / 2); },
      TAVO_PEER(libyuv_rsz(f, kW, kH, kW / 2, kH / 2)));
  add(
      "rsz_yuv444_to_rgba8888_up", "I444Scale 640x360 to 1280x720 + J444ToABGR",
      [](Frame &f) { run_tavo_rsz(tavo_csc_rsz_yuv444_to_rgba8888, f, kW / 2, kH / 2, kW, kH); },
      TAVO_PEER(libyuv_rsz(f, kW / 2, kH / 2, kW, kH)));
#undef TAVO_PEER
  return j;
}

}  // namespace tavo::bench

#endif  // TAVO_BENCH_CSC_JOBS_H
