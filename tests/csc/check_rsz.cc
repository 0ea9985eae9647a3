// Scaled conversions against their references: every kernel and byte order, planes
// with their own strides and misalignments, destinations with guards, sizes from
// single pixels to reductions past the decimation cap.
#include <string>
#include <utility>
#include <vector>

#include "common/checkasm.h"
#include "common/empty.h"
#include "common/mirror.h"
#include "csc/pixel.h"
#include "csc/rsz_ref.h"
#include "tavo/csc.h"
#if TAVO_X86_LEVEL >= 2 && !TAVO_HAVE_NEON
#include "csc/rsz_x86.h"
#endif

namespace tavo::test::csc {
namespace ref = tavo::csc::ref;

namespace {

using Kernel = void (*)(void *const[4], int, int, const int[4], int, void *const[4], int, int,
                        const int[4], int);
struct ScaledKernel {
  const char *name;
  Kernel exported, reference;
  int planes;
  bool rgb565;
  std::vector<int> orders;  // cs_dst values
};

const ScaledKernel kKernels[] = {
    {"csc_rsz_r8g8b8_to_rgb888",
     tavo_csc_rsz_r8g8b8_to_rgb888,
     ref::rsz_r8g8b8_to_rgb888,
     3,
     false,
     {400, 401}},
    {"csc_rsz_r8g8b8_to_rgba8888",
     tavo_csc_rsz_r8g8b8_to_rgba8888,
     ref::rsz_r8g8b8_to_rgba8888,
     3,
     false,
     {500, 501, 502, 503}},
    {"csc_rsz_r8g8b8a8_to_rgba8888",
     tavo_csc_rsz_r8g8b8a8_to_rgba8888,
     ref::rsz_r8g8b8a8_to_rgba8888,
     4,
     false,
     {500, 501, 502, 503}},
    {"csc_rsz_yuv444_to_rgb888",
     tavo_csc_rsz_yuv444_to_rgb888,
     ref::rsz_yuv444_to_rgb888,
     3,
     false,
     {400, 401}},
    {"csc_rsz_yuv444_to_rgba8888",
     tavo_csc_rsz_yuv444_to_rgba8888,
     ref::rsz_yuv444_to_rgba8888,
     3,
     false,
     {500, 501, 502, 503}},
    {"csc_rsz_yuv444a8_to_rgba8888",
     tavo_csc_rsz_yuv444a8_to_rgba8888,
     ref::rsz_yuv444a8_to_rgba8888,
     4,
     false,
     {500, 501, 502, 503}},
    {"csc_rsz_yuv444_to_rgb565",
     tavo_csc_rsz_yuv444_to_rgb565,
     ref::rsz_yuv444_to_rgb565,
     3,
     true,
     {200}},
    {"csc_rsz_yuv444a8_to_rgb565a8",
     tavo_csc_rsz_yuv444a8_to_rgb565a8,
     ref::rsz_yuv444a8_to_rgb565a8,
     4,
     true,
     {650}},
};

struct Size {
  int w_src, h_src, w_dst, h_dst;
};

// Source planes and a destination (one packed plane, or the rgb565 plane and the
// alpha plane) with the kernel's address and stride arrays filled as a caller does.
struct Pictures {
  std::vector<Plane<uint8_t>> src;
  std::vector<Plane<uint8_t>> dst;
  void *src_addr[4] = {}, *dst_addr[4] = {};
  int s_src[4] = {}, s_dst[4] = {};

  Pictures(const ScaledKernel &k, int cs, const Size &s, Rng &rng, Pattern pattern) {
    for (int p = 0; p < k.planes; p++) {
      Plane<uint8_t> plane(s.w_src, s.h_src, s.w_src + rng.range(0, 20), rng.range(0, 15));
      plane.fill_all_random(rng);
      Case::fill(plane, p == 0 ? pattern : Pattern::kRandom, rng, 8);
      src.push_back(plane);
    }
    if (k.rgb565) {
      dst.emplace_back(2 * s.w_dst, s.h_dst, 2 * s.w_dst + 2 * rng.range(0, 3),
                       2 * rng.range(0, 7));
      if (k.planes == 4)
        dst.emplace_back(s.w_dst, s.h_dst, s.w_dst + rng.range(0, 9), rng.range(0, 15));
    } else {
      const tavo::csc::PixelOrder o = tavo::csc::pixel_order(cs);
      dst.emplace_back(o.bytes * s.w_dst, s.h_dst, o.bytes * (s.w_dst + rng.range(0, 4)),
                       rng.range(0, 15));
    }
    rebase(k, cs);
  }
  Pictures(const Pictures &o) : src(o.src), dst(o.dst) {}
  // With bottom_up, every plane is addressed at its last row with its stride negated.
  void rebase(const ScaledKernel &k, int cs, bool bottom_up = false) {
    auto row0 = [&](Plane<uint8_t> &p) { return bottom_up ? last_row(p) : p.data(); };
    const int sign = bottom_up ? -1 : 1;
    for (size_t p = 0; p < src.size(); p++) {
      src_addr[p] = row0(src[p]);
      s_src[p] = sign * src[p].stride();
    }
    if (k.rgb565) {
      for (size_t p = 0; p < dst.size(); p++) {
        dst_addr[p] = row0(dst[p]);
        s_dst[p] = sign * dst[p].stride();
      }
      // Plane 0 steps by the stride rounded down to even: passing the odd stride above
      // the plane's (or, bottom-up, the odd one above the negated stride), the guard
      // check catches a kernel that uses it unrounded.
      s_dst[0] = sign * dst[0].stride() + 1;
    } else {
      // Whole-pixel form: element c is the address of component c (R, G, B, A).
      const tavo::csc::PixelOrder o = tavo::csc::pixel_order(cs);
      for (int b = 0; b < o.bytes; b++) {
        dst_addr[o.component[b]] = row0(dst[0]) + b;
        s_dst[o.component[b]] = sign * dst[0].stride();
      }
      s_dst[0] = sign * dst[0].stride();
    }
  }
};

// Sizes of 0 or less, of the destination or of the source, write nothing: kernel
// and reference run on pictures of 40 x 5 pixels whose destination must keep every
// guard byte.
bool check_empty(Checker &chk, const ScaledKernel &k, int cs) {
  std::vector<Size> sizes;
  for (int e : kEmptySizes) {
    for (int h : {1, 5}) sizes.push_back({40, 5, e, h});
    for (int w : {1, 16, 17, 40}) sizes.push_back({40, 5, w, e});
    for (int f : kEmptySizes) sizes.push_back({40, 5, e, f});
    sizes.push_back({e, 5, 17, 3});
    sizes.push_back({40, e, 17, 3});
    sizes.push_back({e, e, 17, 3});
  }
  Rng rng(3);
  for (const Size &s : sizes)
    for (Kernel fn : {k.exported, k.reference}) {
      Pictures p(k, cs, {40, 5, 40, 5}, rng, Pattern::kRandom);
      fn(p.src_addr, s.w_src, s.h_src, p.s_src, 0, p.dst_addr, s.w_dst, s.h_dst, p.s_dst, cs);
      for (size_t d = 0; d < p.dst.size(); d++) {
        const ptrdiff_t at = first_written(p.dst[d]);
        if (at < 0) continue;
        chk.fail(std::string(fn == k.exported ? "kernel" : "reference") + " wrote at " +
                 std::to_string(s.w_src) + "x" + std::to_string(s.h_src) + " -> " +
                 std::to_string(s.w_dst) + "x" + std::to_string(s.h_dst) + ", cs " +
                 std::to_string(cs) + ": plane " + std::to_string(d) + ", byte " +
                 std::to_string(at) + " of its memory");
        return false;
      }
    }
  return true;
}

void check_kernels(Checker &chk) {
  std::vector<Size> sizes = {{1, 1, 1, 1},
                             {1, 1, 19, 3},
                             {2, 2, 16, 16},
                             {16, 16, 16, 9},
                             {4, 7, 4, 3},
                             {33, 9, 17, 5},
                             {100, 20, 64, 7},
                             {40, 40, 95, 33},
                             {64, 3, 31, 2},
                             {300, 6, 17, 3},
                             {1000, 4, 10, 2},
                             {129, 9, 127, 9},
                             {640, 4, 320, 2},
                             {640, 4, 959, 5},
                             {47, 31, 16, 10},
                             {1920, 3, 960, 2},
                             {1921, 2, 960, 2},
                             {2048, 3, 512, 2},
                             {700, 3, 699, 2},
                             {2600, 2, 1300, 1},
                             // more than one x86 strip of 256 outputs, the
                             // last ones short
                             {522, 3, 261, 2},
                             {400, 3, 527, 4},
                             {4200, 3, 2100, 2},
                             {1500, 3, 4500, 5},
                             // rows resampled in pieces of 512 outputs, the last
                             // one shorter than 16, and more rows than are
                             // converted at a time
                             {1041, 3, 520, 2},
                             {1100, 3, 1030, 2},
                             {300, 5, 1030, 11},
                             // halvings: exactly 2 (one run per row) at 16 and 32
                             // outputs, runs of 16 to 17 outputs (more than one
                             // batch of them), rows enlarged as the columns halve
                             {33, 5, 16, 2},
                             {65, 4, 32, 3},
                             {2410, 3, 1200, 2},
                             {1282, 3, 641, 5}};
  Rng pick(91);
  for (int i = 0; i < 12; i++)
    sizes.push_back({pick.range(1, 200), pick.range(1, 30), pick.range(1, 160), pick.range(1, 20)});
  for (const ScaledKernel &k : kKernels) {
    if (!chk.want(k.name)) continue;
    bool ok = true;
    for (int cs : k.orders) {
      Rng rng(7 + cs);
      for (const Size &s : sizes) {
        // The last run converts the same picture bottom-up: its planes mirrored in
        // memory and addressed from their last rows, so that the kernel sees the
        // picture of the first run and writes it mirrored.
        for (const auto &[pattern, bottom_up] : {std::pair{Pattern::kRandom, false},
                                                 {Pattern::kMax, false},
                                                 {Pattern::kMin, false},
                                                 {Pattern::kRandom, true}}) {
          Pictures want(k, cs, s, rng, pattern), got(want);
          if (bottom_up)
            for (Plane<uint8_t> &p : got.src) mirror_rows(p);
          got.rebase(k, cs, bottom_up);
          k.reference(want.src_addr, s.w_src, s.h_src, want.s_src, 0, want.dst_addr, s.w_dst,
                      s.h_dst, want.s_dst, cs);
          k.exported(got.src_addr, s.w_src, s.h_src, got.s_src, 0, got.dst_addr, s.w_dst, s.h_dst,
                     got.s_dst, cs);
          if (bottom_up)
            for (Plane<uint8_t> &p : got.dst) mirror_rows(p);
          Case c;
          c.w = s.w_dst;
          c.h = s.h_dst;
          const std::string what = "cs " + std::to_string(cs) + " from " + std::to_string(s.w_src) +
                                   "x" + std::to_string(s.h_src) + (bottom_up ? ", bottom-up" : "");
          for (size_t p = 0; p < want.dst.size() && ok; p++)
            ok = chk.planes(want.dst[p], got.dst[p], c, what);
          if (!ok) break;
        }
        if (!ok) break;
      }
      if (!ok || !check_empty(chk, k, cs)) break;
    }
    if (!chk.benching()) continue;
    const Size kBench[] = {{1280, 720, 640, 360}, {640, 360, 1280, 720}, {1920, 1080, 1280, 720}};
    for (const Size &s : kBench) {
      Rng rng(1);
      Pictures p(k, k.orders[0], s, rng, Pattern::kRandom);
      chk.bench(
          std::string(k.name) + " " + std::to_string(s.w_src) + "x" + std::to_string(s.h_src) +
              "->" + std::to_string(s.w_dst) + "x" + std::to_string(s.h_dst),
          double(s.w_dst) * s.h_dst, "px",
          [&] {
            k.exported(p.src_addr, s.w_src, s.h_src, p.s_src, 0, p.dst_addr, s.w_dst, s.h_dst,
                       p.s_dst, k.orders[0]);
          },
          [&] {
            k.reference(p.src_addr, s.w_src, s.h_src, p.s_src, 0, p.dst_addr, s.w_dst, s.h_dst,
                        p.s_dst, k.orders[0]);
          });
    }
  }
}

#if TAVO_X86_LEVEL >= 2 && !TAVO_HAVE_NEON
// The x86 colour formula of samples in 16-bit lanes, in each vector width, for every
// U, V pair, with Y sweeping 0..255 across the lanes and pairs.
template <typename V>
bool x86_lanes_exact(Checker &chk) {
  constexpr int kN = V::kBytes;
  alignas(32) uint16_t y[kN], u[kN], v[kN];
  alignas(32) uint8_t r[kN], g[kN], b[kN];
  for (int pair = 0; pair < 65536; pair += kN) {
    for (int l = 0; l < kN; l++) {
      u[l] = static_cast<uint16_t>((pair + l) >> 8);
      v[l] = static_cast<uint16_t>((pair + l) & 255);
      y[l] = static_cast<uint16_t>(((pair >> 4) * 7 + l * 37) & 255);
    }
    // Lanes of each half as convert16 takes them: the byte unpacks' order.
    typename V::T yy[2], uu[2], vv[2];
    const auto halves = [](const uint16_t *p, typename V::T(&h)[2]) {
      const typename V::T lo = V::load(reinterpret_cast<const uint8_t *>(p));
      const typename V::T hi = V::load(reinterpret_cast<const uint8_t *>(p + kN / 2));
      if constexpr (kN == 16) {
        h[0] = lo, h[1] = hi;
      } else {
#if TAVO_X86_LEVEL >= 3
        h[0] = _mm256_permute2x128_si256(lo, hi, 0x20);
        h[1] = _mm256_permute2x128_si256(lo, hi, 0x31);
#endif
      }
    };
    halves(y, yy);
    halves(u, uu);
    halves(v, vv);
    const auto c = tavo::csc::x86::convert16(V{}, yy, uu, vv);
    V::store(r, c.r);
    V::store(g, c.g);
    V::store(b, c.b);
    for (int l = 0; l < kN; l++) {
      const tavo::csc::Rgb want = tavo::csc::yuv_to_rgb(y[l], u[l], v[l]);
      if (want.r != r[l] || want.g != g[l] || want.b != b[l]) {
        chk.fail(std::to_string(8 * kN) + "-bit: Y " + std::to_string(y[l]) + " U " +
                 std::to_string(u[l]) + " V " + std::to_string(v[l]) + ": got " +
                 std::to_string(r[l]) + "," + std::to_string(g[l]) + "," + std::to_string(b[l]));
        return false;
      }
    }
  }
  return true;
}

void check_x86_lanes(Checker &chk) {
  if (!chk.want("x86 yuv_to_rgb of 16-bit lanes")) return;
  if (!x86_lanes_exact<tavo::csc::x86::V128>(chk)) return;
#if TAVO_X86_LEVEL >= 3
  x86_lanes_exact<tavo::csc::x86::V256>(chk);
#endif
}
#endif

}  // namespace

void register_rsz_checks(CheckRegistry &r) {
  r.add("csc_rsz", check_kernels);
#if TAVO_X86_LEVEL >= 2 && !TAVO_HAVE_NEON
  r.add("csc_rsz_x86_lanes", check_x86_lanes);
#endif
}

}  // namespace tavo::test::csc
