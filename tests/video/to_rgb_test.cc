// The conversions to packed RGB: the kernels against their references (the checker),
// the lookup, and the accuracy of the references against a double-precision model of
// the formula, on random frames, on saturated colours and on known colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tavo.h"
#include "to_rgb_frames.h"

namespace tavo::test {
void tavo_register_checks_video(CheckRegistry &r);
}

namespace tavo::test::video {
namespace {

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
TEST(VideoToRgb, TAVO_KERNELS_AGAINST_REFERENCE) {
  run_checks_in_gtest(tavo_register_checks_video);
}

TEST(VideoToRgb, LookupReturnsTheNamedKernels) {
  for (const ToRgbKernel &k : to_rgb_kernels())
    for (int m = 0; m < 3; m++)
      for (int r = 0; r < 2; r++)
        for (int c = 0; c < 2; c++) {
          const tavo_vcolor d = {m, r, c};
          int err = 12345;
          EXPECT_EQ(tavo_video_get_fn(k.src, k.dst, &d, &err), k.tested) << k.name;
          EXPECT_EQ(err, 12345);
        }
  // 8-bit sources have no 10-bit destination.
  const tavo_vcolor d = {0, 0, 0};
  for (int src :
       {TAVO_VL_I420, TAVO_VL_I422, TAVO_VL_I444, TAVO_VL_I400, TAVO_VL_NV12, TAVO_VL_NV21})
    EXPECT_EQ(tavo_video_get_fn(src, TAVO_VL_RGBA1010102, &d, nullptr), nullptr) << src;
}

// ---- The model: the formula in doubles, written from the standards' definitions.
struct Desc {
  double kr, kb;
  bool full;
};
Desc desc(const tavo_vcolor &c) {
  const double kr[] = {0.299, 0.2126, 0.2627}, kb[] = {0.114, 0.0722, 0.0593};
  return {kr[c.matrix], kb[c.matrix], c.range == TAVO_RANGE_FULL};
}

// R, G, B before rounding, in units of the output's code values, from the code values
// y, u, v of an n-bit source (u and v may be fractional: interpolated chroma).
std::array<double, 3> model(const Desc &d, int n, int m, double y, double u, double v) {
  const double in_max = (1 << n) - 1, out_max = (1 << m) - 1, k = 1 << (n - 8);
  const double yn = d.full ? y / in_max : (y - 16 * k) / (219 * k);
  const double pb = d.full ? (u - 128 * k) / in_max : (u - 128 * k) / (224 * k);
  const double pr = d.full ? (v - 128 * k) / in_max : (v - 128 * k) / (224 * k);
  const double r = yn + 2 * (1 - d.kr) * pr, b = yn + 2 * (1 - d.kb) * pb;
  const double g = (yn - d.kr * r - d.kb * b) / (1 - d.kr - d.kb);
  return {r * out_max, g * out_max, b * out_max};
}
int round_clamp(double x, int max) {
  const double r = std::floor(x + 0.5);
  return r < 0 ? 0 : r > max ? max : static_cast<int>(r);
}

// The real-valued chroma at a luma position: bilinear between the chroma samples at
// their sites (columns 2i, rows 2j + 1/2 for 4:2:0), indices clamped to the plane.
double site_chroma(const std::function<int(int, int)> &at, int x, int y, int cw, int ch, bool sub_x,
                   bool sub_y, bool linear) {
  if (!linear) return at(sub_x ? x / 2 : x, sub_y ? y / 2 : y);
  const double fx = sub_x ? x / 2.0 : x, fy = sub_y ? (y - 0.5) / 2.0 : y;
  const int i0 = static_cast<int>(std::floor(fx)), j0 = static_cast<int>(std::floor(fy));
  const double ax = fx - i0, ay = fy - j0;
  auto c = [&](int i, int j) {
    i = i < 0 ? 0 : i >= cw ? cw - 1 : i;
    j = j < 0 ? 0 : j >= ch ? ch - 1 : j;
    return static_cast<double>(at(i, j));
  };
  return (1 - ay) * ((1 - ax) * c(i0, j0) + ax * c(i0 + 1, j0)) +
         ay * ((1 - ax) * c(i0, j0 + 1) + ax * c(i0 + 1, j0 + 1));
}

int read_sample(int layout, const uint8_t *p) {
  if (!is_10bit(layout)) return p[0];
  const int word = p[0] | p[1] << 8;
  return layout == TAVO_VL_P010 ? word >> 6 : word & 1023;
}

// The model's R, G, B of every pixel of a source frame (before rounding).
std::vector<std::array<double, 3>> model_frame(int layout, const SrcFrame &f, int w, int h,
                                               const tavo_vcolor &c, int m) {
  const SrcGeometry g = src_geometry(layout, w, h);
  const int n = is_10bit(layout) ? 10 : 8;
  const bool sub_x = g.cw != w && layout != TAVO_VL_I400, sub_y = g.ch != h && g.planes > 1;
  const bool linear = c.chroma == TAVO_CHROMA_LINEAR && (sub_x || sub_y);
  auto plane_at = [&](int chroma, int i, int j) {
    if (g.planes == 1) return 128 << (n - 8);
    if (g.interleaved) {
      const bool v_first = layout == TAVO_VL_NV21;
      const int slot = 2 * i + (chroma ^ (v_first ? 1 : 0));
      return read_sample(layout, f.planes[1].row(j) + slot * g.bytes);
    }
    return read_sample(layout, f.planes[1 + chroma].row(j) + i * g.bytes);
  };
  std::vector<std::array<double, 3>> out;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      const double u = site_chroma([&](int i, int j) { return plane_at(0, i, j); }, x, y, g.cw,
                                   g.ch, sub_x, sub_y, linear);
      const double v = site_chroma([&](int i, int j) { return plane_at(1, i, j); }, x, y, g.cw,
                                   g.ch, sub_x, sub_y, linear);
      out.push_back(
          model(desc(c), n, m, read_sample(layout, f.planes[0].row(y) + x * g.bytes), u, v));
    }
  return out;
}

struct Tally {
  int max_err = 0;
  long exact = 0, total = 0;
  void add(int got, int want) {
    const int e = std::abs(got - want);
    max_err = std::max(max_err, e);
    exact += e == 0;
    total++;
  }
  double share() const { return total ? 100.0 * exact / total : 100.0; }
};

// Runs kernel k on frame f and tallies its R, G, B (A checked exactly) against the
// model; RGB565 against the model's 8-bit values truncated.
void tally_kernel(const ToRgbKernel &k, const SrcFrame &f, int w, int h, const tavo_vcolor &c,
                  Tally &t) {
  const int db = dst_bytes(k.dst);
  Plane<uint8_t> out(w * db, h, w * db + 3, 1);
  const void *s[3];
  int sp[3];
  f.args(s, sp);
  void *const dp[3] = {out.data(), nullptr, nullptr};
  const int dpitch[3] = {out.stride_bytes(), 0, 0};
  k.tested(s, sp, dp, dpitch, w, h, &c);
  ASSERT_EQ(find_guard_write(out), "") << k.name;
  const int m = k.dst == TAVO_VL_RGBA1010102 ? 10 : 8, max = (1 << m) - 1;
  const std::vector<std::array<double, 3>> want = model_frame(k.src, f, w, h, c, m);
  const bool is565 = k.dst == TAVO_VL_RGB565;
  const int alpha = k.dst == TAVO_VL_RGBA1010102 ? 3 : 255;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      const std::array<int, 4> got = read_pixel(k.dst, out.row(y), x);
      ASSERT_EQ(got[3], alpha) << k.name;
      for (int ch = 0; ch < 3; ch++) {
        const int v = round_clamp(want[static_cast<size_t>(y) * w + x][ch], max);
        t.add(got[ch], is565 ? v >> (ch == 1 ? 2 : 3) : v);
      }
    }
}

const char *kMatrix[] = {"bt601", "bt709", "bt2020"};

// Uniformly random frames at odd sizes, every kernel, every description: within 1 of
// the model everywhere, 98 % exact at least.
TEST(VideoToRgb, AccuracyAgainstTheModelOnRandomFrames) {
  constexpr int kW = 61, kH = 37;
  for (const ToRgbKernel &k : to_rgb_kernels())
    for (int mi = 0; mi < 3; mi++)
      for (int r = 0; r < 2; r++)
        for (int cm = 0; cm < 2; cm++) {
          const tavo_vcolor c = {mi, r, cm};
          Rng rng(static_cast<uint64_t>(k.src * 1000 + k.dst * 10 + mi * 4 + r * 2 + cm));
          SrcFrame f(k.src, kW, kH, 7, 3);
          for (Plane<uint8_t> &p : f.planes) p.fill_random(rng);
          Tally t;
          tally_kernel(k, f, kW, kH, c, t);
          EXPECT_LE(t.max_err, 1) << k.name << " " << kMatrix[mi] << " range " << r << " chroma "
                                  << cm;
          EXPECT_GE(t.share(), 98.0)
              << k.name << " " << kMatrix[mi] << " range " << r << " chroma " << cm;
          if (k.dst == TAVO_VL_RGBA8888 || k.dst == TAVO_VL_RGBA1010102)
            std::printf("%-22s %-6s %-7s %-7s max %d exact %.2f %%\n", k.name, kMatrix[mi],
                        r ? "full" : "limited", cm ? "linear" : "nearest", t.max_err, t.share());
        }
}

// A grid of colours through the cube, its faces and the saturated corners (such as
// Y 17, U 229, V 17 in limited range), at 8 bits through I444 and at 10 bits through
// I010 (each 2x2 block one chroma, nearest).
std::vector<int> grid(int bits) {
  std::vector<int> v;
  const int max = (1 << bits) - 1, k = 1 << (bits - 8), step = bits == 8 ? 5 : 19;
  for (int x = 0; x <= max; x += step) v.push_back(x);
  for (int e : {1, 15, 16, 17, 128, 229, 234, 235, 236, 239, 240, 241, 254, 255})
    v.push_back(e * k);
  v.push_back(max);
  v.push_back(17 * k + 1);
  v.push_back(240 * k - 1);
  return v;
}

TEST(VideoToRgb, AccuracyAgainstTheModelOnSaturatedColours) {
  for (const auto &[src, dst] :
       {std::pair{TAVO_VL_I444, TAVO_VL_RGBA8888}, std::pair{TAVO_VL_I010, TAVO_VL_RGBA8888},
        std::pair{TAVO_VL_I010, TAVO_VL_RGBA1010102}}) {
    const ToRgbKernel *k = nullptr;
    for (const ToRgbKernel &e : to_rgb_kernels())
      if (e.src == src && e.dst == dst) k = &e;
    ASSERT_NE(k, nullptr);
    const std::vector<int> g = grid(is_10bit(src) ? 10 : 8);
    const int n = static_cast<int>(g.size());
    // One row of chroma pairs (u, v); each chroma covers luma values of the grid.
    const int w = src == TAVO_VL_I444 ? n * n : 2 * n * n,
              h = src == TAVO_VL_I444 ? n : (n + 1) & ~1;
    SrcFrame f(src, w, h);
    const SrcGeometry geo = src_geometry(src, w, h);
    for (int uv = 0; uv < n * n; uv++) {
      for (int j = 0; j < geo.ch; j++) {
        put_sample(src, f.planes[1].row(j) + uv * geo.bytes, g[uv / n]);
        put_sample(src, f.planes[2].row(j) + uv * geo.bytes, g[uv % n]);
      }
    }
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++)
        put_sample(src, f.planes[0].row(y) + x * geo.bytes, g[(y + x * 7) % n]);
    for (int mi = 0; mi < 3; mi++)
      for (int r = 0; r < 2; r++) {
        const tavo_vcolor c = {mi, r, TAVO_CHROMA_NEAREST};
        Tally t;
        tally_kernel(*k, f, w, h, c, t);
        EXPECT_LE(t.max_err, 1) << k->name << " " << kMatrix[mi] << " range " << r;
        std::printf("saturated %-22s %-6s %-7s max %d exact %.2f %%\n", k->name, kMatrix[mi],
                    r ? "full" : "limited", t.max_err, t.share());
      }
  }
}

// Converts one colour (the same at every pixel of a 3x3 frame) and returns pixel
// (1, 1) as R, G, B.
std::array<int, 3> convert_one(int src, int dst, const tavo_vcolor &c, int y, int u, int v) {
  constexpr int kW = 3, kH = 3;
  SrcFrame f(src, kW, kH);
  const SrcGeometry g = src_geometry(src, kW, kH);
  for (int j = 0; j < kH; j++)
    for (int i = 0; i < kW; i++) put_sample(src, f.planes[0].row(j) + i * g.bytes, y);
  for (int j = 0; j < g.ch; j++)
    for (int i = 0; i < g.cw; i++) {
      if (g.interleaved) {
        const bool vf = src == TAVO_VL_NV21;
        put_sample(src, f.planes[1].row(j) + (2 * i + vf) * g.bytes, u);
        put_sample(src, f.planes[1].row(j) + (2 * i + !vf) * g.bytes, v);
      } else if (g.planes == 3) {
        put_sample(src, f.planes[1].row(j) + i * g.bytes, u);
        put_sample(src, f.planes[2].row(j) + i * g.bytes, v);
      }
    }
  const void *s[3];
  int sp[3];
  f.args(s, sp);
  Plane<uint8_t> out(kW * 4, kH, kW * 4);
  void *const dp[3] = {out.data(), nullptr, nullptr};
  const int dpitch[3] = {out.stride_bytes(), 0, 0};
  tavo_fn_video fn = tavo_video_get_fn(src, dst, &c, nullptr);
  if (!fn) return {-1, -1, -1};
  fn(s, sp, dp, dpitch, kW, kH, &c);
  const std::array<int, 4> p = read_pixel(dst, out.row(1), 1);
  return {p[0], p[1], p[2]};
}

TEST(VideoToRgb, BlackAndWhite) {
  const int sources[] = {TAVO_VL_I420, TAVO_VL_I422, TAVO_VL_I444, TAVO_VL_I400,
                         TAVO_VL_NV12, TAVO_VL_NV21, TAVO_VL_I010, TAVO_VL_P010};
  for (int src : sources)
    for (int dst : {TAVO_VL_RGBA8888, TAVO_VL_RGBA1010102})
      for (int mi = 0; mi < 3; mi++)
        for (int r = 0; r < 2; r++)
          for (int cm = 0; cm < 2; cm++) {
            if (dst == TAVO_VL_RGBA1010102 && !is_10bit(src)) continue;
            const tavo_vcolor c = {mi, r, cm};
            const int k = is_10bit(src) ? 4 : 1, max = dst == TAVO_VL_RGBA1010102 ? 1023 : 255;
            const int black = r ? 0 : 16 * k, white = r ? (k == 4 ? 1023 : 255) : 235 * k;
            const std::array<int, 3> zero = {0, 0, 0}, full = {max, max, max};
            EXPECT_EQ(convert_one(src, dst, c, black, 128 * k, 128 * k), zero) << src << " " << dst;
            EXPECT_EQ(convert_one(src, dst, c, white, 128 * k, 128 * k), full) << src << " " << dst;
          }
}

// The 75 % colour bars: R, G, B each 0 or 0.75 (191 at 8 bits, 767 at 10), their
// Y, U, V derived from the matrix and rounded, in both ranges; they come back as the
// bars. For BT.601 and BT.709 limited range the derived values are the published ones.
TEST(VideoToRgb, SeventyFivePercentBars) {
  // White, yellow, cyan, green, magenta, red, blue, black.
  const int bars[8][3] = {{1, 1, 1}, {1, 1, 0}, {0, 1, 1}, {0, 1, 0},
                          {1, 0, 1}, {1, 0, 0}, {0, 0, 1}, {0, 0, 0}};
  const int published[2][8][3] = {{{180, 128, 128},
                                   {162, 44, 142},
                                   {131, 156, 44},
                                   {112, 72, 58},
                                   {84, 184, 198},
                                   {65, 100, 212},
                                   {35, 212, 114},
                                   {16, 128, 128}},
                                  {{180, 128, 128},
                                   {168, 44, 136},
                                   {145, 147, 44},
                                   {133, 63, 52},
                                   {63, 193, 204},
                                   {51, 109, 212},
                                   {28, 212, 120},
                                   {16, 128, 128}}};
  for (int bits : {8, 10})
    for (int mi = 0; mi < 3; mi++)
      for (int r = 0; r < 2; r++) {
        const tavo_vcolor c = {mi, r, TAVO_CHROMA_NEAREST};
        const Desc d = desc(c);
        const double k = 1 << (bits - 8), in_max = (1 << bits) - 1;
        for (int b = 0; b < 8; b++) {
          const double R = 0.75 * bars[b][0], G = 0.75 * bars[b][1], B = 0.75 * bars[b][2];
          const double y = d.kr * R + (1 - d.kr - d.kb) * G + d.kb * B;
          const double pb = (B - y) / (2 * (1 - d.kb)), pr = (R - y) / (2 * (1 - d.kr));
          const int Y = static_cast<int>(std::lround(r ? y * in_max : (16 + 219 * y) * k));
          const int U =
              static_cast<int>(std::lround(r ? 128 * k + pb * in_max : (128 + 224 * pb) * k));
          const int V =
              static_cast<int>(std::lround(r ? 128 * k + pr * in_max : (128 + 224 * pr) * k));
          if (bits == 8 && r == 0 && mi < 2) {
            EXPECT_EQ(Y, published[mi][b][0]) << kMatrix[mi] << " bar " << b;
            EXPECT_EQ(U, published[mi][b][1]) << kMatrix[mi] << " bar " << b;
            EXPECT_EQ(V, published[mi][b][2]) << kMatrix[mi] << " bar " << b;
          }
          // The bar's Y, U, V are rounded to whole code values, which moves the colour
          // by up to a level: the conversion gives the bar within 1, as the model does.
          const int src = bits == 8 ? TAVO_VL_I444 : TAVO_VL_I010;
          for (int m : {8, 10}) {
            if (m == 10 && bits == 8) continue;
            const int dst = m == 8 ? TAVO_VL_RGBA8888 : TAVO_VL_RGBA1010102;
            const int level = m == 8 ? 191 : 767, max = (1 << m) - 1;
            const std::array<int, 3> got = convert_one(src, dst, c, Y, U, V);
            const std::array<double, 3> exact = model(d, bits, m, Y, U, V);
            for (int ch = 0; ch < 3; ch++) {
              EXPECT_LE(std::abs(got[ch] - level * bars[b][ch]), 1)
                  << bits << "-bit to " << m << " " << kMatrix[mi] << " range " << r << " bar "
                  << b;
              EXPECT_LE(std::abs(got[ch] - round_clamp(exact[ch], max)), 1)
                  << bits << "-bit to " << m << " " << kMatrix[mi] << " range " << r << " bar "
                  << b;
            }
          }
        }
      }
}

}  // namespace
}  // namespace tavo::test::video
