// YUV frames to packed RGB at 1280x720: tavo's kernels and libyuv's matrix calls for
// the same job, timed, with their accuracy against the real-valued formula as
// counters: max_err (the largest difference of a channel) and exact_pct (the share
// of channels equal to the formula rounded to nearest). Uniformly random frames,
// nearest chroma. libyuv's ARGB is the bytes B, G, R, A and its AR30 has B in bits
// 0-9 and R in 20-29.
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
  std::vector<uint8_t> y8, u8, v8;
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

void tavo_job(benchmark::State &state, int src, int dst, int matrix, bool full) {
  Frame f(src == TAVO_VL_I010 ? 10 : 8);
  const tavo_vcolor c = {matrix, full ? TAVO_RANGE_FULL : TAVO_RANGE_LIMITED, TAVO_CHROMA_NEAREST};
  const tavo_fn_video fn = tavo_video_get_fn(src, dst, &c, nullptr);
  const bool ten = f.bits == 10;
  const void *planes[3] = {ten ? static_cast<const void *>(f.y.data()) : f.y8.data(),
                           ten ? static_cast<const void *>(f.u.data()) : f.u8.data(),
                           ten ? static_cast<const void *>(f.v.data()) : f.v8.data()};
  const int b = ten ? 2 : 1, pitch[3] = {kW * b, kW / 2 * b, kW / 2 * b};
  void *const out[3] = {f.out.data(), nullptr, nullptr};
  const int opitch[3] = {4 * kW, 0, 0};
  for (auto _ : state) {
    fn(planes, pitch, out, opitch, kW, kH, &c);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
  if (dst == TAVO_VL_RGBA1010102)
    accuracy(state, f, matrix, full, 10, [](const uint8_t *o, size_t i) {
      uint32_t v;
      std::memcpy(&v, o + 4 * i, 4);
      return std::array<int, 3>{static_cast<int>(v & 1023), static_cast<int>(v >> 10 & 1023),
                                static_cast<int>(v >> 20 & 1023)};
    });
  else
    accuracy(state, f, matrix, full, 8, [](const uint8_t *o, size_t i) {
      return std::array<int, 3>{o[4 * i], o[4 * i + 1], o[4 * i + 2]};
    });
}

#if TAVO_BENCH_LIBYUV
const libyuv::YuvConstants *constants(int matrix, bool full) {
  const libyuv::YuvConstants *limited[] = {&libyuv::kYuvI601Constants, &libyuv::kYuvH709Constants,
                                           &libyuv::kYuv2020Constants};
  const libyuv::YuvConstants *fulls[] = {&libyuv::kYuvJPEGConstants, &libyuv::kYuvF709Constants,
                                         &libyuv::kYuvV2020Constants};
  return full ? fulls[matrix] : limited[matrix];
}

void libyuv_job(benchmark::State &state, bool ten, bool ar30, int matrix, bool full) {
  Frame f(ten ? 10 : 8);
  const libyuv::YuvConstants *k = constants(matrix, full);
  for (auto _ : state) {
    if (!ten)
      libyuv::I420ToARGBMatrix(f.y8.data(), kW, f.u8.data(), kW / 2, f.v8.data(), kW / 2,
                               f.out.data(), 4 * kW, k, kW, kH);
    else if (ar30)
      libyuv::I010ToAR30Matrix(f.y.data(), kW, f.u.data(), kW / 2, f.v.data(), kW / 2, f.out.data(),
                               4 * kW, k, kW, kH);
    else
      libyuv::I010ToARGBMatrix(f.y.data(), kW, f.u.data(), kW / 2, f.v.data(), kW / 2, f.out.data(),
                               4 * kW, k, kW, kH);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
  if (ar30)
    accuracy(state, f, matrix, full, 10, [](const uint8_t *o, size_t i) {
      uint32_t v;
      std::memcpy(&v, o + 4 * i, 4);
      return std::array<int, 3>{static_cast<int>(v >> 20 & 1023), static_cast<int>(v >> 10 & 1023),
                                static_cast<int>(v & 1023)};
    });
  else
    accuracy(state, f, matrix, full, 8, [](const uint8_t *o, size_t i) {
      return std::array<int, 3>{o[4 * i + 2], o[4 * i + 1], o[4 * i]};
    });
}
#endif

int register_all() {
  struct Job {
    const char *name;
    int src, dst;
    bool ten, ar30;
  };
  const Job jobs[] = {{"i420_to_rgba8888", TAVO_VL_I420, TAVO_VL_RGBA8888, false, false},
                      {"i010_to_rgba8888", TAVO_VL_I010, TAVO_VL_RGBA8888, true, false},
                      {"i010_to_rgba1010102", TAVO_VL_I010, TAVO_VL_RGBA1010102, true, true}};
  for (const Job &j : jobs)
    for (int m = 0; m < 3; m++)
      for (bool full : {false, true}) {
        const std::string desc = std::string("/") + kMatrix[m] + (full ? "/full" : "/limited");
        benchmark::RegisterBenchmark(
            ("tavo/" + std::string(j.name) + desc).c_str(),
            [=](benchmark::State &s) { tavo_job(s, j.src, j.dst, m, full); });
#if TAVO_BENCH_LIBYUV
        const char *peer = !j.ten   ? "I420ToARGBMatrix"
                           : j.ar30 ? "I010ToAR30Matrix"
                                    : "I010ToARGBMatrix";
        benchmark::RegisterBenchmark(
            ("libyuv/" + std::string(peer) + desc).c_str(),
            [=](benchmark::State &s) { libyuv_job(s, j.ten, j.ar30, m, full); });
#endif
      }
  return 0;
}
const int registered = register_all();

}  // namespace
