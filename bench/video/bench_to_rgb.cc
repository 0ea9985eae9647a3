// YUV frames to packed RGB at 1280x720: tavo's kernels and libyuv's matrix calls for
// the same job, timed, with their accuracy against the real-valued formula as
// counters: max_err (the largest difference of a channel) and exact_pct (the share
// of channels equal to the formula rounded to nearest). Uniformly random frames,
// nearest chroma. libyuv's ARGB is the bytes B, G, R, A (tavo's BGRA8888) and its
// AR30 has B in bits 0-9 and R in 20-29 (the same work as RGBA1010102 with the
// chroma planes swapped). For a fair ratio run both in one process, alternating:
//   tavo_bench_video --benchmark_filter=bt709/limited --benchmark_repetitions=7 \
//     --benchmark_min_time=0.2 --benchmark_enable_random_interleaving=true \
//     --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tavo.h"
#if TAVO_BENCH_LIBYUV
#include "libyuv.h"
#endif

namespace {

constexpr int kW = 1280, kH = 720;

struct Frame {
  int bits;
  std::vector<uint16_t> y, u, v;  // samples (8-bit ones in uint16_t for the model)
  // The layouts: 8-bit planes and interleaved chroma (U first, V first); 10-bit
  // samples in the low bits (I010) and in the high bits with interleaved chroma (P010).
  std::vector<uint8_t> y8, u8, v8, uv8, vu8;
  std::vector<uint16_t> yp, uvp;
  std::vector<uint8_t> out;
  explicit Frame(int b) : bits(b), out(size_t{4} * kW * kH) {
    uint64_t s = 0x9E3779B97F4A7C15ull;
    auto next = [&] {
      s ^= s << 13, s ^= s >> 7, s ^= s << 17;
      return static_cast<uint16_t>(s >> 20 & ((1u << b) - 1));
    };
    const size_t cn = size_t{kW / 2} * (kH / 2);
    y.resize(size_t{kW} * kH);
    u.resize(cn);
    v.resize(cn);
    for (auto *p : {&y, &u, &v})
      for (uint16_t &x : *p) x = next();
    for (auto [from, to] : {std::pair{&y, &y8}, {&u, &u8}, {&v, &v8}})
      to->assign(from->begin(), from->end());
    for (size_t i = 0; i < cn; i++) {
      uv8.insert(uv8.end(), {u8[i], v8[i]});
      vu8.insert(vu8.end(), {v8[i], u8[i]});
      uvp.insert(uvp.end(), {static_cast<uint16_t>(u[i] << 6), static_cast<uint16_t>(v[i] << 6)});
    }
    for (uint16_t x : y) yp.push_back(static_cast<uint16_t>(x << 6));
  }
};

// The formula in doubles: R, G, B in output code values.
std::array<double, 3> model(int matrix, bool full, int n, int m, double y, double u, double v) {
  const double krs[] = {0.299, 0.2126, 0.2627}, kbs[] = {0.114, 0.0722, 0.0593};
  const double kr = krs[matrix], kb = kbs[matrix];
  const double in_max = (1 << n) - 1, out_max = (1 << m) - 1, k = 1 << (n - 8);
  const double yn = full ? y / in_max : (y - 16 * k) / (219 * k);
  const double pb = (u - 128 * k) / (full ? in_max : 224 * k);
  const double pr = (v - 128 * k) / (full ? in_max : 224 * k);
  const double r = yn + 2 * (1 - kr) * pr, b = yn + 2 * (1 - kb) * pb;
  const double g = (yn - kr * r - kb * b) / (1 - kr - kb);
  return {r * out_max, g * out_max, b * out_max};
}

// Reads R, G, B of pixel i of the output.
using Reader = std::function<std::array<int, 3>(const uint8_t *, size_t)>;

void accuracy(benchmark::State &state, const Frame &f, int matrix, bool full, int m,
              const Reader &read) {
  const int max = (1 << m) - 1;
  int max_err = 0;
  size_t exact = 0, total = 0;
  for (int yy = 0; yy < kH; yy++)
    for (int x = 0; x < kW; x++) {
      const size_t c = size_t{kW / 2} * (yy / 2) + x / 2, i = size_t{kW} * yy + x;
      const std::array<double, 3> want = model(matrix, full, f.bits, m, f.y[i], f.u[c], f.v[c]);
      const std::array<int, 3> got = read(f.out.data(), i);
      for (int ch = 0; ch < 3; ch++) {
        const double r = std::floor(want[ch] + 0.5);
        const int w = r < 0 ? 0 : r > max ? max : static_cast<int>(r);
        max_err = std::max(max_err, std::abs(got[ch] - w));
        exact += got[ch] == w;
        total++;
      }
    }
  state.counters["max_err"] = max_err;
  state.counters["exact_pct"] = 100.0 * exact / total;
}

const char *kMatrix[] = {"bt601", "bt709", "bt2020"};

// The channels of a packed 4-byte pixel: bytes in the given order, or 10-bit fields
// at the given shifts.
Reader bytes_at(int r, int g, int b) {
  return [=](const uint8_t *o, size_t i) {
    return std::array<int, 3>{o[4 * i + r], o[4 * i + g], o[4 * i + b]};
  };
}
Reader fields_at(int r, int g, int b) {
  return [=](const uint8_t *o, size_t i) {
    uint32_t v;
    std::memcpy(&v, o + 4 * i, 4);
    return std::array<int, 3>{static_cast<int>(v >> r & 1023), static_cast<int>(v >> g & 1023),
                              static_cast<int>(v >> b & 1023)};
  };
}

bool ten_bit(int src) { return src == TAVO_VL_I010 || src == TAVO_VL_P010; }

void tavo_job(benchmark::State &state, int src, int dst, int matrix, bool full) {
  Frame f(ten_bit(src) ? 10 : 8);
  const tavo_vcolor c = {matrix, full ? TAVO_RANGE_FULL : TAVO_RANGE_LIMITED, TAVO_CHROMA_NEAREST};
  const tavo_fn_video fn = tavo_video_get_fn(src, dst, &c, nullptr);
  const void *planes[3] = {f.y8.data(), f.u8.data(), f.v8.data()};
  int pitch[3] = {kW, kW / 2, kW / 2};
  switch (src) {
    case TAVO_VL_NV12:
    case TAVO_VL_NV21:
      planes[1] = src == TAVO_VL_NV12 ? f.uv8.data() : f.vu8.data();
      pitch[1] = kW;
      break;
    case TAVO_VL_I010:
      planes[0] = f.y.data(), planes[1] = f.u.data(), planes[2] = f.v.data();
      pitch[0] = 2 * kW, pitch[1] = pitch[2] = kW;
      break;
    case TAVO_VL_P010:
      planes[0] = f.yp.data(), planes[1] = f.uvp.data();
      pitch[0] = pitch[1] = 2 * kW;
      break;
  }
  void *const out[3] = {f.out.data(), nullptr, nullptr};
  const int opitch[3] = {4 * kW, 0, 0};
  for (auto _ : state) {
    fn(planes, pitch, out, opitch, kW, kH, &c);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
  if (dst == TAVO_VL_RGBA1010102)
    accuracy(state, f, matrix, full, 10, fields_at(0, 10, 20));
  else if (dst == TAVO_VL_BGRA8888)
    accuracy(state, f, matrix, full, 8, bytes_at(2, 1, 0));
  else
    accuracy(state, f, matrix, full, 8, bytes_at(0, 1, 2));
}

#if TAVO_BENCH_LIBYUV
const libyuv::YuvConstants *constants(int matrix, bool full) {
  const libyuv::YuvConstants *limited[] = {&libyuv::kYuvI601Constants, &libyuv::kYuvH709Constants,
                                           &libyuv::kYuv2020Constants};
  const libyuv::YuvConstants *fulls[] = {&libyuv::kYuvJPEGConstants, &libyuv::kYuvF709Constants,
                                         &libyuv::kYuvV2020Constants};
  return full ? fulls[matrix] : limited[matrix];
}

// libyuv's call for the same job: src the tavo layout, ar30 its 10-bit destination.
void libyuv_job(benchmark::State &state, int src, bool ar30, int matrix, bool full) {
  Frame f(ten_bit(src) ? 10 : 8);
  const libyuv::YuvConstants *k = constants(matrix, full);
  uint8_t *const o = f.out.data();
  for (auto _ : state) {
    switch (src) {
      case TAVO_VL_I420:
        libyuv::I420ToARGBMatrix(f.y8.data(), kW, f.u8.data(), kW / 2, f.v8.data(), kW / 2, o,
                                 4 * kW, k, kW, kH);
        break;
      case TAVO_VL_NV12:
        libyuv::NV12ToARGBMatrix(f.y8.data(), kW, f.uv8.data(), kW, o, 4 * kW, k, kW, kH);
        break;
      case TAVO_VL_NV21:
        libyuv::NV21ToARGBMatrix(f.y8.data(), kW, f.vu8.data(), kW, o, 4 * kW, k, kW, kH);
        break;
      case TAVO_VL_I010:
        if (ar30)
          libyuv::I010ToAR30Matrix(f.y.data(), kW, f.u.data(), kW / 2, f.v.data(), kW / 2, o,
                                   4 * kW, k, kW, kH);
        else
          libyuv::I010ToARGBMatrix(f.y.data(), kW, f.u.data(), kW / 2, f.v.data(), kW / 2, o,
                                   4 * kW, k, kW, kH);
        break;
      default:  // P010
        if (ar30)
          libyuv::P010ToAR30Matrix(f.yp.data(), kW, f.uvp.data(), kW, o, 4 * kW, k, kW, kH);
        else
          libyuv::P010ToARGBMatrix(f.yp.data(), kW, f.uvp.data(), kW, o, 4 * kW, k, kW, kH);
        break;
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
  if (ar30)
    accuracy(state, f, matrix, full, 10, fields_at(20, 10, 0));
  else
    accuracy(state, f, matrix, full, 8, bytes_at(2, 1, 0));
}
#endif

int register_all() {
  struct Job {
    const char *name, *peer;
    int src, dst;
  };
  const Job jobs[] = {
      {"i420_to_bgra8888", "I420ToARGBMatrix", TAVO_VL_I420, TAVO_VL_BGRA8888},
      {"nv12_to_bgra8888", "NV12ToARGBMatrix", TAVO_VL_NV12, TAVO_VL_BGRA8888},
      {"nv21_to_bgra8888", "NV21ToARGBMatrix", TAVO_VL_NV21, TAVO_VL_BGRA8888},
      {"i010_to_bgra8888", "I010ToARGBMatrix", TAVO_VL_I010, TAVO_VL_BGRA8888},
      {"i010_to_rgba1010102", "I010ToAR30Matrix", TAVO_VL_I010, TAVO_VL_RGBA1010102},
      {"p010_to_bgra8888", "P010ToARGBMatrix", TAVO_VL_P010, TAVO_VL_BGRA8888},
      {"p010_to_rgba1010102", "P010ToAR30Matrix", TAVO_VL_P010, TAVO_VL_RGBA1010102}};
  for (const Job &j : jobs)
    for (int m = 0; m < 3; m++)
      for (bool full : {false, true}) {
        const std::string desc = std::string("/") + kMatrix[m] + (full ? "/full" : "/limited");
        benchmark::RegisterBenchmark(
            ("tavo/" + std::string(j.name) + desc).c_str(),
            [=](benchmark::State &s) { tavo_job(s, j.src, j.dst, m, full); });
#if TAVO_BENCH_LIBYUV
        const bool ar30 = j.dst == TAVO_VL_RGBA1010102;
        benchmark::RegisterBenchmark(
            ("libyuv/" + std::string(j.peer) + desc).c_str(),
            [=](benchmark::State &s) { libyuv_job(s, j.src, ar30, m, full); });
#endif
      }
  return 0;
}
const int registered = register_all();

}  // namespace
