// Resizer row and whole-picture kernels against their references: output widths of
// every small size and awkward larger ones, at ratios from enlargement to the
// decimated reductions, random and worst-case rows, spare strides, misaligned rows,
// guarded destinations.
#include <string>
#include <vector>

#include "common/checkasm.h"
#include "resize/irsz_kernels.h"
#include "tavo/csc.h"
#include "tavo/resize.h"

namespace tavo::test {
namespace {

struct LineKernel {
  const char *name;
  rsz::LineFn exported, reference;
  int src_bytes, dst_bytes;
};
const LineKernel kLines[] = {
    {"irsz8b_line", tavo_irsz8b_line, rsz::ref::line_8b, 1, 1},
    {"irsz8b8b8b_line", tavo_irsz8b8b8b_line, rsz::ref::line_888, 3, 3},
    {"irsz8b8b8b_5b6b5b_line", tavo_irsz8b8b8b_5b6b5b_line, rsz::ref::line_888_565, 3, 2},
    {"irsz5b6b5b_line", tavo_irsz5b6b5b_line, rsz::ref::line_565, 2, 2},
    {"irsz8b8b8b8b_line", tavo_irsz8b8b8b8b_line, rsz::ref::line_8888, 4, 4},
};

// Source widths per output width, as ratios in 1/16: enlargements, near-equal sizes,
// 2/3, just under and at 2, 2.5, then reductions with shifts 1 to 4 and past the cap.
const int kRatios16[] = {3, 8, 15, 16, 17, 24, 31, 32, 33, 40, 48, 64, 80, 144, 272, 496, 800};

void check_lines(Checker &chk) {
  for (const LineKernel &k : kLines) {
    if (!chk.want(k.name)) continue;
    bool ok = true;
    for (const Case &c : cases(widths(140, 20), {1}, 17)) {
      for (int ratio : kRatios16) {
        Rng rng(c.seed + ratio);
        const int w_src = std::max(1, (c.w * ratio + 8) / 16);
        const rsz::Axis ax = rsz::make_axis(w_src, c.w);
        const int stride = (w_src + rng.range(0, 5)) * k.src_bytes;
        Case rows = c;
        rows.w = w_src * k.src_bytes;
        rows.h = 1;
        rows.src_stride = stride;
        const Plane<uint8_t> top = rows.source<uint8_t>(rng), bot = rows.source2<uint8_t>(rng);
        Case out = c;
        out.w = c.w * k.dst_bytes;
        out.dst_stride = c.dst_stride * k.dst_bytes;
        Plane<uint8_t> want = out.destination<uint8_t>(), got = want;
        const void *const src[2] = {top.data(), bot.data()};
        const unsigned char *wt = tavo_irsz_tbl_rsz_weight + 4 * rng.range(0, 7);
        k.reference(src, wt, c.w, ax.shift, ax.tap, ax.step, want.data());
        k.exported(src, wt, c.w, ax.shift, ax.tap, ax.step, got.data());
        if (!chk.planes(want, got, c, "from width " + std::to_string(w_src))) {
          ok = false;
          break;
        }
      }
      if (!ok) break;
    }
  }
}

struct FullKernel {
  const char *name;
  void (*exported)(const void *, int, int, int, int, void *, int, int);
  rsz::LineFn reference;
  int src_bytes, dst_bytes;
};
const FullKernel kFulls[] = {
    {"irsz8b_full", tavo_irsz8b_full, rsz::ref::line_8b, 1, 1},
    {"irsz8b8b8b_full", tavo_irsz8b8b8b_full, rsz::ref::line_888, 3, 3},
    {"irsz8b8b8b_5b6b5b_full", tavo_irsz8b8b8b_5b6b5b_full, rsz::ref::line_888_565, 3, 2},
    {"irsz5b6b5b_full", tavo_irsz5b6b5b_full, rsz::ref::line_565, 2, 2},
    {"irsz8b8b8b8b_full", tavo_irsz8b8b8b8b_full, rsz::ref::line_8888, 4, 4},
};

template <rsz::LineFn kLine>
void ref_full(const void *src, ptrdiff_t s_src, int w, int h, ptrdiff_t s_dst, void *dst, int x,
              int y) {
  rsz::full<kLine>(src, s_src, w, h, s_dst, dst, x, y);
}
using RefFull = void (*)(const void *, ptrdiff_t, int, int, ptrdiff_t, void *, int, int);
RefFull ref_full_of(rsz::LineFn f) {
  if (f == rsz::ref::line_8b) return ref_full<rsz::ref::line_8b>;
  if (f == rsz::ref::line_888) return ref_full<rsz::ref::line_888>;
  if (f == rsz::ref::line_888_565) return ref_full<rsz::ref::line_888_565>;
  if (f == rsz::ref::line_565) return ref_full<rsz::ref::line_565>;
  return ref_full<rsz::ref::line_8888>;
}

struct Picture {
  int w_src, h_src, w_dst, h_dst;
};

void check_fulls(Checker &chk) {
  const Picture kPictures[] = {{1, 1, 17, 3},    {33, 20, 70, 41}, {100, 61, 64, 40},
                               {97, 45, 48, 22}, {300, 90, 37, 9}, {64, 64, 64, 64}};
  for (const FullKernel &k : kFulls) {
    if (!chk.want(k.name)) continue;
    const RefFull reference = ref_full_of(k.reference);
    const int unit = k.src_bytes == 2 ? 2 : 1;  // the 5-6-5 kernel counts 16-bit pixels
    Rng rng(23);
    for (const Picture &p : kPictures) {
      int xinfo, yinfo;
      bilinear_rsz_step_size(p.w_src, p.h_src, p.w_dst, p.h_dst, &xinfo, &yinfo);
      Plane<uint8_t> src(p.w_src * k.src_bytes, p.h_src, (p.w_src + 5) * k.src_bytes, 2);
      src.fill_all_random(rng);
      Plane<uint8_t> want(p.w_dst * k.dst_bytes, p.h_dst, (p.w_dst + 3) * k.dst_bytes, 6),
          got = want;
      reference(src.data(), src.stride(), p.w_dst, p.h_dst, want.stride(), want.data(), xinfo,
                yinfo);
      k.exported(src.data(), src.stride() / unit, p.w_dst, p.h_dst, got.stride() / unit, got.data(),
                 xinfo, yinfo);
      Case c;
      c.w = p.w_dst;
      c.h = p.h_dst;
      if (!chk.planes(want, got, c,
                      "from " + std::to_string(p.w_src) + "x" + std::to_string(p.h_src)))
        break;
    }
    if (!chk.benching()) continue;
    const Picture kBench[] = {
        {1920, 1080, 1280, 720}, {640, 360, 1280, 720}, {1920, 1080, 960, 540}};
    for (const Picture &p : kBench) {
      int xinfo, yinfo;
      bilinear_rsz_step_size(p.w_src, p.h_src, p.w_dst, p.h_dst, &xinfo, &yinfo);
      Plane<uint8_t> src(p.w_src * k.src_bytes, p.h_src, p.w_src * k.src_bytes);
      Plane<uint8_t> dst(p.w_dst * k.dst_bytes, p.h_dst, p.w_dst * k.dst_bytes);
      chk.bench(
          std::string(k.name) + " " + std::to_string(p.w_src) + "x" + std::to_string(p.h_src) +
              "->" + std::to_string(p.w_dst) + "x" + std::to_string(p.h_dst),
          double(p.w_dst) * p.h_dst, "px",
          [&] {
            k.exported(src.data(), src.stride() / unit, p.w_dst, p.h_dst, dst.stride() / unit,
                       dst.data(), xinfo, yinfo);
          },
          [&] {
            reference(src.data(), src.stride(), p.w_dst, p.h_dst, dst.stride(), dst.data(), xinfo,
                      yinfo);
          });
    }
  }
}

}  // namespace

void check_irsz_line(Checker &chk) { check_lines(chk); }
void check_irsz_full(Checker &chk) { check_fulls(chk); }

}  // namespace tavo::test
