// Packed RGB to YUV against an independent double-precision model of the formula, per
// matrix and range, for I444 (one pixel) and the 4:2:0 layouts (the rounded 2x2
// mean); known colours; the checker run of every kernel against its reference.
#include <math.h>
#include <stdio.h>

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/checkasm.h"
#include "tavo.h"
#include "to_yuv_kernels.h"

namespace tavo::test::video {
void register_to_yuv_checks(CheckRegistry &r);
}

namespace {

using tavo::test::Rng;
using tavo::test::video::to_yuv_kernels;
using tavo::test::video::to_yuv_source_bytes;
using tavo::test::video::ToYuvKernel;

// The checks compare the exported kernels with the references. Where the library has
// no vectorised kernels of its own (x86-64 below level 2, and builds without SIMD),
// the exported kernels are the references, and the check runs the reference against
// itself; the test's name says which it is.
#if TAVO_HAVE_NEON
#define TAVO_KERNELS_AGAINST_REFERENCE NeonKernelsAgainstReference
#elif TAVO_X86_LEVEL >= 2
#define TAVO_KERNELS_AGAINST_REFERENCE X86KernelsAgainstReference
#else
#define TAVO_KERNELS_AGAINST_REFERENCE ReferenceKernelsAgainstThemselves
#endif
TEST(VideoToYuv, TAVO_KERNELS_AGAINST_REFERENCE) {
  tavo::test::run_checks_in_gtest(tavo::test::video::register_to_yuv_checks);
}

// ---- The model --------------------------------------------------------------------
// Y' = Kr R + Kg G + Kb B; Y = 16 + 219/255 Y' (limited) or Y'; Cb = 128 + s (B - Y') /
// (2 (1 - Kb)) and Cr = 128 + s (R - Y') / (2 (1 - Kr)) with s = 224/255 (limited) or 1.
struct Matrix {
  const char *name;
  double kr, kb;
};
constexpr Matrix kMatrices[] = {
    {"BT.601", 0.299, 0.114}, {"BT.709", 0.2126, 0.0722}, {"BT.2020", 0.2627, 0.0593}};

std::array<double, 3> model(int matrix, int range, int r, int g, int b) {
  const double kr = kMatrices[matrix].kr, kb = kMatrices[matrix].kb, kg = 1 - kr - kb;
  const bool limited = range == TAVO_RANGE_LIMITED;
  const double yp = kr * r + kg * g + kb * b;
  const double sy = limited ? 219.0 / 255 : 1, sc = limited ? 224.0 / 255 : 1;
  return {(limited ? 16 : 0) + sy * yp, 128 + sc * (b - yp) / (2 * (1 - kb)),
          128 + sc * (r - yp) / (2 * (1 - kr))};
}
// Rounded to nearest, halves up. Some colours sit exactly on a half (full-range
// yellow has Cb = 128 - 191 / 2), which double arithmetic lands a hair either side
// of: the margin takes those as the halves they are.
int round_clamp(double x) {
  const double v = floor(x + 0.5 + 1e-9);
  return v < 0 ? 0 : v > 255 ? 255 : static_cast<int>(v);
}

// A source pixel in each layout, and its RGB as the model reads it (RGB565 widened by
// bit replication).
struct Rgb {
  int r, g, b;
};
void put_pixel(int layout, uint8_t *p, Rgb c, uint8_t alpha) {
  switch (layout) {
    case TAVO_VL_RGBA8888: p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = alpha; break;
    case TAVO_VL_BGRA8888: p[0] = c.b, p[1] = c.g, p[2] = c.r, p[3] = alpha; break;
    case TAVO_VL_ARGB8888: p[0] = alpha, p[1] = c.r, p[2] = c.g, p[3] = c.b; break;
    case TAVO_VL_ABGR8888: p[0] = alpha, p[1] = c.b, p[2] = c.g, p[3] = c.r; break;
    case TAVO_VL_RGB888: p[0] = c.r, p[1] = c.g, p[2] = c.b; break;
    case TAVO_VL_BGR888: p[0] = c.b, p[1] = c.g, p[2] = c.r; break;
    case TAVO_VL_RGB565: {
      const int v = (c.r >> 3) << 11 | (c.g >> 2) << 5 | c.b >> 3;
      p[0] = static_cast<uint8_t>(v);
      p[1] = static_cast<uint8_t>(v >> 8);
      break;
    }
  }
}
// What a 565 pixel of c reads back as: the top bits, repeated.
Rgb as_source(int layout, Rgb c) {
  if (layout != TAVO_VL_RGB565) return c;
  const int r = c.r >> 3, g = c.g >> 2, b = c.b >> 3;
  return {r * 8 + r / 4, g * 4 + g / 16, b * 8 + b / 4};
}

// A picture of RGB pixels, converted by a kernel, and the model's values next to it.
struct Frame {
  int w, h;
  std::vector<Rgb> rgb;
  Rgb at(int x, int y) const { return rgb[static_cast<size_t>(y) * w + x]; }
};

// Error statistics of one plane against the model.
struct Stats {
  long n = 0, exact = 0;
  int max_err = 0;
  void add(int got, double want) {
    const int d = abs(got - round_clamp(want));
    n++;
    exact += d == 0;
    if (d > max_err) max_err = d;
  }
  double share() const { return n ? static_cast<double>(exact) / n : 1; }
};

struct Result {
  Stats plane[3];  // Y, Cb, Cr
};

// Converts f with k (source layout k.src) in the description and compares every
// sample of the destination with the model, reading the planes as the layout lays
// them out.
Result run(const ToYuvKernel &k, const Frame &f, int matrix, int range) {
  const int bpp = to_yuv_source_bytes(k.src), w = f.w, h = f.h;
  const int pitch = bpp * w + 5;  // spare bytes at the ends of the rows
  std::vector<uint8_t> src(static_cast<size_t>(pitch) * h, 0x5A);
  std::vector<Rgb> seen(f.rgb.size());
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      put_pixel(k.src, &src[static_cast<size_t>(y) * pitch + bpp * x], f.at(x, y), 77);
      seen[static_cast<size_t>(y) * w + x] = as_source(k.src, f.at(x, y));
    }
  const bool sub = k.dst != TAVO_VL_I444;
  const int cw = sub ? (w + 1) / 2 : w, ch = sub ? (h + 1) / 2 : h;
  std::vector<uint8_t> py(static_cast<size_t>(w) * h), pu(static_cast<size_t>(cw) * ch),
      pv(pu.size()), puv(2 * pu.size());
  const bool semi = k.dst == TAVO_VL_NV12 || k.dst == TAVO_VL_NV21;
  const void *s[3] = {src.data(), nullptr, nullptr};
  const int s_pitch[3] = {pitch, 0, 0};
  void *d[3] = {py.data(), semi ? static_cast<void *>(puv.data()) : pu.data(),
                semi ? nullptr : pv.data()};
  const int d_pitch[3] = {w, semi ? 2 * cw : cw, semi ? 0 : cw};
  const tavo_vcolor col = {matrix, range, TAVO_CHROMA_NEAREST};
  k.tested(s, s_pitch, d, d_pitch, w, h, &col);

  Result res;
  auto px = [&](int x, int y) {
    return seen[static_cast<size_t>(y < h ? y : h - 1) * w + (x < w ? x : w - 1)];
  };
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      const Rgb c = px(x, y);
      res.plane[0].add(py[static_cast<size_t>(y) * w + x], model(matrix, range, c.r, c.g, c.b)[0]);
    }
  for (int j = 0; j < ch; j++)
    for (int i = 0; i < cw; i++) {
      Rgb m = px(i, j);
      if (sub) {
        // The rounded mean of the 2x2 pixels; past an odd edge a pixel stands for its
        // missing neighbour.
        const Rgb a = px(2 * i, 2 * j), b = px(2 * i + 1, 2 * j), c = px(2 * i, 2 * j + 1),
                  e = px(2 * i + 1, 2 * j + 1);
        m = {(a.r + b.r + c.r + e.r + 2) / 4, (a.g + b.g + c.g + e.g + 2) / 4,
             (a.b + b.b + c.b + e.b + 2) / 4};
      }
      const std::array<double, 3> want = model(matrix, range, m.r, m.g, m.b);
      const size_t at = static_cast<size_t>(j) * cw + i;
      int u = 0, v = 0;
      if (k.dst == TAVO_VL_NV12) u = puv[2 * at], v = puv[2 * at + 1];
      if (k.dst == TAVO_VL_NV21) v = puv[2 * at], u = puv[2 * at + 1];
      if (!semi) u = pu[at], v = pv[at];
      res.plane[1].add(u, want[1]);
      res.plane[2].add(v, want[2]);
    }
  return res;
}

Frame random_frame(int w, int h, uint64_t seed) {
  Rng rng(seed);
  Frame f{w, h, {}};
  for (int i = 0; i < w * h; i++)
    f.rgb.push_back({static_cast<int>(rng.bits(8)), static_cast<int>(rng.bits(8)),
                     static_cast<int>(rng.bits(8))});
  return f;
}

const ToYuvKernel &kernel(int src, int dst) {
  for (const ToYuvKernel &k : to_yuv_kernels())
    if (k.src == src && k.dst == dst) return k;
  ADD_FAILURE() << "no kernel " << src << " " << dst;
  return to_yuv_kernels()[0];
}

const char *const kPlaneNames[] = {"Y", "Cb", "Cr"};

// The lookup returns each pair's exported kernel, in every description.
TEST(VideoToYuv, LookupReturnsTheNamedKernels) {
  for (const ToYuvKernel &k : to_yuv_kernels())
    for (int m = 0; m < 3; m++)
      for (int r = 0; r < 2; r++)
        for (int c = 0; c < 2; c++) {
          const tavo_vcolor col = {m, r, c};
          int err = 0;
          EXPECT_EQ(tavo_video_get_fn(k.src, k.dst, &col, &err), k.tested) << k.name;
          EXPECT_EQ(err, 0);
        }
}

// Every kernel, in every description, at an odd size: each sample within 1 of the
// model, which reads the source bytes and the destination planes as the layouts lay
// them out (so this also pins the byte orders and the chroma interleaving).
TEST(VideoToYuv, EveryKernelFollowsTheModel) {
  const Frame f = random_frame(37, 11, 5);
  for (const ToYuvKernel &k : to_yuv_kernels())
    for (int m = 0; m < 3; m++)
      for (int r = 0; r < 2; r++) {
        const Result res = run(k, f, m, r);
        for (int p = 0; p < 3; p++)
          EXPECT_LE(res.plane[p].max_err, 1)
              << k.name << " " << kMatrices[m].name << " range " << r << " " << kPlaneNames[p];
      }
}

// Uniformly random pixels, per matrix, range and chroma sampling (I444 one pixel,
// I420 the 2x2 mean): every sample within 1 and at least 98% equal per plane.
TEST(VideoToYuv, AccuracyOnRandomInput) {
  const Frame f = random_frame(255, 129, 11);
  for (int dst : {TAVO_VL_I444, TAVO_VL_I420})
    for (int m = 0; m < 3; m++)
      for (int r = 0; r < 2; r++) {
        const Result res = run(kernel(TAVO_VL_RGBA8888, dst), f, m, r);
        for (int p = 0; p < 3; p++) {
          const Stats &s = res.plane[p];
          EXPECT_LE(s.max_err, 1) << kMatrices[m].name << " range " << r << " " << kPlaneNames[p];
          EXPECT_GE(s.share(), 0.98)
              << kMatrices[m].name << " range " << r << " " << kPlaneNames[p];
        }
      }
}

// Every colour of the cube once per matrix and range, through I444: the header
// promises every sample within 1 and more than 99.7% equal in each plane.
TEST(VideoToYuv, AccuracyOnEveryColour) {
  const ToYuvKernel &k = kernel(TAVO_VL_RGB888, TAVO_VL_I444);
  std::vector<uint8_t> src(256 * 256 * 3), yuv[3];
  for (auto &p : yuv) p.resize(256 * 256);
  for (int m = 0; m < 3; m++)
    for (int range = 0; range < 2; range++) {
      Stats st[3];
      for (int r = 0; r < 256; r++) {
        for (int i = 0; i < 256 * 256; i++) {
          src[3 * i] = static_cast<uint8_t>(r);
          src[3 * i + 1] = static_cast<uint8_t>(i >> 8);
          src[3 * i + 2] = static_cast<uint8_t>(i);
        }
        const void *s[3] = {src.data(), nullptr, nullptr};
        const int s_pitch[3] = {256 * 3, 0, 0}, d_pitch[3] = {256, 256, 256};
        void *d[3] = {yuv[0].data(), yuv[1].data(), yuv[2].data()};
        const tavo_vcolor col = {m, range, TAVO_CHROMA_NEAREST};
        k.tested(s, s_pitch, d, d_pitch, 256, 256, &col);
        for (int i = 0; i < 256 * 256; i++) {
          const std::array<double, 3> want = model(m, range, r, i >> 8, i & 255);
          for (int p = 0; p < 3; p++) st[p].add(yuv[p][i], want[p]);
        }
      }
      for (int p = 0; p < 3; p++) {
        EXPECT_LE(st[p].max_err, 1)
            << kMatrices[m].name << " range " << range << " " << kPlaneNames[p];
        EXPECT_GT(st[p].share(), 0.997)
            << kMatrices[m].name << " range " << range << " " << kPlaneNames[p];
      }
    }
}

// The corners of the cube and their neighbours, where chroma saturates (full-range
// blue and red reach Cb or Cr 255.5) and limited luma reaches its ends, alone and
// mixed inside 2x2 blocks.
TEST(VideoToYuv, AccuracyOnSaturatedColours) {
  const int levels[] = {0, 1, 2, 3, 127, 128, 252, 253, 254, 255};
  std::vector<Rgb> colours;
  for (int r : levels)
    for (int g : levels)
      for (int b : levels) colours.push_back({r, g, b});
  // Each colour as a whole 2x2 block, then the same list shifted by one pixel so that
  // the blocks mix neighbours; 999 colours per row pair leaves an odd last column.
  const int w = 2 * static_cast<int>(colours.size()) - 1;
  Frame f{w, 4, {}};
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < w; x++) f.rgb.push_back(colours[((x + (y >= 2)) / 2) % colours.size()]);
  for (int dst : {TAVO_VL_I444, TAVO_VL_I420, TAVO_VL_NV12})
    for (int m = 0; m < 3; m++)
      for (int r = 0; r < 2; r++) {
        const Result res = run(kernel(TAVO_VL_BGRA8888, dst), f, m, r);
        for (int p = 0; p < 3; p++)
          EXPECT_LE(res.plane[p].max_err, 1)
              << kMatrices[m].name << " range " << r << " " << kPlaneNames[p];
      }
}

// ---- Known colours ------------------------------------------------------------------
// Black and white, and the 75% colour bars (each of R, G, B 0 or 191, 0.75 * 255
// rounded): white, yellow, cyan, green, magenta, red, blue, black.
constexpr Rgb kBars[8] = {{191, 191, 191}, {191, 191, 0}, {0, 191, 191}, {0, 191, 0},
                          {191, 0, 191},   {191, 0, 0},   {0, 0, 191},   {0, 0, 0}};
struct Yuv {
  int y, u, v;
};
// Published 8-bit limited-range values of the 75% bars. BT.601 (ITU-R BT.801) gives
// yellow Y 162, for R' = G' = 0.75 exactly (161.53); 191 is 0.749 and gives 161.34,
// so the table holds 161. BT.709 from SMPTE RP 219 agrees at 191 throughout.
constexpr Yuv kBars601[8] = {{180, 128, 128}, {161, 44, 142}, {131, 156, 44}, {112, 72, 58},
                             {84, 184, 198},  {65, 100, 212}, {35, 212, 114}, {16, 128, 128}};
constexpr Yuv kBars709[8] = {{180, 128, 128}, {168, 44, 136}, {145, 147, 44}, {133, 63, 52},
                             {63, 193, 204},  {51, 109, 212}, {28, 212, 120}, {16, 128, 128}};

// Converts one colour as a 3x3 picture (so 4:2:0 meets its odd edges) and returns the
// samples at the centre of each plane; every sample of a plane must agree.
Yuv convert_flat(const ToYuvKernel &k, Rgb c, const tavo_vcolor &col) {
  const int bpp = to_yuv_source_bytes(k.src);
  std::vector<uint8_t> src(bpp * 9), planes(3 * 9, 0);
  for (int i = 0; i < 9; i++) put_pixel(k.src, &src[bpp * i], c, 0);
  const void *s[3] = {src.data(), nullptr, nullptr};
  const int s_pitch[3] = {3 * bpp, 0, 0};
  void *d[3] = {planes.data(), planes.data() + 9, planes.data() + 18};
  const int d_pitch[3] = {3, k.dst == TAVO_VL_I444 ? 3 : 4, k.dst == TAVO_VL_I444 ? 3 : 2};
  k.tested(s, s_pitch, d, d_pitch, 3, 3, &col);
  Yuv out{planes[4], 0, 0};
  switch (k.dst) {
    case TAVO_VL_I444: out.u = planes[9 + 4], out.v = planes[18 + 4]; break;
    case TAVO_VL_I420: out.u = planes[9], out.v = planes[18]; break;
    case TAVO_VL_NV12: out.u = planes[9], out.v = planes[10]; break;
    case TAVO_VL_NV21: out.v = planes[9], out.u = planes[10]; break;
  }
  return out;
}

TEST(VideoToYuv, BlackAndWhiteOnEveryKernel) {
  for (const ToYuvKernel &k : to_yuv_kernels())
    for (int m = 0; m < 3; m++) {
      const tavo_vcolor lim = {m, TAVO_RANGE_LIMITED, TAVO_CHROMA_NEAREST};
      const tavo_vcolor full = {m, TAVO_RANGE_FULL, TAVO_CHROMA_NEAREST};
      const Yuv b = convert_flat(k, {0, 0, 0}, lim), w = convert_flat(k, {255, 255, 255}, lim);
      const Yuv fb = convert_flat(k, {0, 0, 0}, full), fw = convert_flat(k, {255, 255, 255}, full);
      EXPECT_EQ((std::array<int, 6>{b.y, b.u, b.v, w.y, w.u, w.v}),
                (std::array<int, 6>{16, 128, 128, 235, 128, 128}))
          << k.name << " " << kMatrices[m].name;
      EXPECT_EQ((std::array<int, 6>{fb.y, fb.u, fb.v, fw.y, fw.u, fw.v}),
                (std::array<int, 6>{0, 128, 128, 255, 128, 128}))
          << k.name << " " << kMatrices[m].name;
    }
}

TEST(VideoToYuv, ColourBars) {
  const Yuv *published[3] = {kBars601, kBars709, nullptr};
  for (int m = 0; m < 3; m++)
    for (int range = 0; range < 2; range++)
      for (int i = 0; i < 8; i++) {
        const Rgb c = kBars[i];
        const std::array<double, 3> f = model(m, range, c.r, c.g, c.b);
        const Yuv want = {round_clamp(f[0]), round_clamp(f[1]), round_clamp(f[2])};
        if (published[m] && range == TAVO_RANGE_LIMITED) {
          // The model agrees with the published table.
          const Yuv p = published[m][i];
          EXPECT_EQ((std::array<int, 3>{want.y, want.u, want.v}),
                    (std::array<int, 3>{p.y, p.u, p.v}))
              << kMatrices[m].name << " bar " << i;
        }
        // The model's YUV, turned back by the inverse formula, is the bar again.
        const double kr = kMatrices[m].kr, kb = kMatrices[m].kb, kg = 1 - kr - kb;
        const bool lim = range == TAVO_RANGE_LIMITED;
        const double yp = (f[0] - (lim ? 16 : 0)) * (lim ? 255.0 / 219 : 1),
                     pb = (f[1] - 128) * (lim ? 255.0 / 224 : 1),
                     pr = (f[2] - 128) * (lim ? 255.0 / 224 : 1);
        const double r = yp + 2 * (1 - kr) * pr, b = yp + 2 * (1 - kb) * pb,
                     g = (yp - kr * r - kb * b) / kg;
        EXPECT_NEAR(r, c.r, 1e-9);
        EXPECT_NEAR(g, c.g, 1e-9);
        EXPECT_NEAR(b, c.b, 1e-9);
        for (int dst : {TAVO_VL_I444, TAVO_VL_I420, TAVO_VL_NV21}) {
          const tavo_vcolor col = {m, range, TAVO_CHROMA_NEAREST};
          const Yuv got = convert_flat(kernel(TAVO_VL_ABGR8888, dst), c, col);
          EXPECT_EQ((std::array<int, 3>{got.y, got.u, got.v}),
                    (std::array<int, 3>{want.y, want.u, want.v}))
              << kMatrices[m].name << " range " << range << " bar " << i << " layout " << dst;
        }
      }
}

}  // namespace
