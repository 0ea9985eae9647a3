// Resizer row and whole-picture kernels against their references: output widths of
// every small size and awkward larger ones, at ratios from enlargement to the
// decimated reductions, random and worst-case rows, spare strides, misaligned rows,
// guarded destinations.
#include <string>
#include <utility>
#include <vector>

#include "common/bilinear.h"
#include "common/checkasm.h"
#include "common/empty.h"
#include "common/mirror.h"
#include "resize/irsz_ref.h"
#include "tavo/csc.h"
#include "tavo/resize.h"

namespace tavo::test {
namespace {

struct LineKernel {
  const char *name;
  resize::LineFn exported, reference;
  int src_bytes, dst_bytes;
};
const LineKernel kLines[] = {
    {"irsz8b_line", tavo_irsz8b_line, resize::ref::line_8b, 1, 1},
    {"irsz8b8b8b_line", tavo_irsz8b8b8b_line, resize::ref::line_888, 3, 3},
    {"irsz8b8b8b_5b6b5b_line", tavo_irsz8b8b8b_5b6b5b_line, resize::ref::line_888_565, 3, 2},
    {"irsz5b6b5b_line", tavo_irsz5b6b5b_line, resize::ref::line_565, 2, 2},
    {"irsz8b8b8b8b_line", tavo_irsz8b8b8b8b_line, resize::ref::line_8888, 4, 4},
};

// Source widths per output width, as ratios in 1/16: enlargements, near-equal sizes,
// 2/3, just under and at 2, 2.5, then reductions with shifts 1 to 4 and past the cap.
const int kRatios16[] = {3, 8, 15, 16, 17, 24, 31, 32, 33, 40, 48, 64, 80, 144, 272, 496, 800};

// Every output width against every ratio; false at the first mismatch.
bool check_line_cases(Checker &chk, const LineKernel &k) {
  for (const Case &c : cases(widths(140, 20), {1}, 17)) {
    for (int ratio : kRatios16) {
      Rng rng(c.seed + ratio);
      const int w_src = std::max(1, (c.w * ratio + 8) / 16);
      const common::Axis ax = common::make_axis(w_src, c.w);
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
      if (!chk.planes(want, got, c, "from width " + std::to_string(w_src))) return false;
    }
  }
  return true;
}

// Output widths of 0 or less write nothing, whatever the step: kernel and reference
// on rows of 40 pixels, into a destination that must keep every guard byte.
bool check_line_empty(Checker &chk, const LineKernel &k) {
  Rng rng(37);
  Case rows;
  rows.w = 40 * k.src_bytes;
  rows.h = 1;
  rows.src_stride = rows.w;
  const Plane<uint8_t> top = rows.source<uint8_t>(rng), bot = rows.source2<uint8_t>(rng);
  const void *const src[2] = {top.data(), bot.data()};
  for (int w_src : {1, 40})
    for (int w_dst : {1, 16, 40})
      for (int w : kEmptySizes)
        for (resize::LineFn fn : {k.exported, k.reference}) {
          const common::Axis ax = common::make_axis(w_src, w_dst);
          Plane<uint8_t> dst(40 * k.dst_bytes, 1, 40 * k.dst_bytes);
          fn(src, tavo_irsz_tbl_rsz_weight + 12, w, ax.shift, ax.tap, ax.step, dst.data());
          const ptrdiff_t at = first_written(dst);
          if (at < 0) continue;
          chk.fail(std::string(fn == k.exported ? "kernel" : "reference") + " wrote at width " +
                   std::to_string(w) + " with the step of " + std::to_string(w_src) + " -> " +
                   std::to_string(w_dst) + ": byte " + std::to_string(at));
          return false;
        }
  return true;
}

// Weight columns that are not the table's (random bytes, sums past 64 times a channel)
// lie outside the row kernels' contract. The x86 kernels take their fallback for them,
// which must compute as the reference does, fields that overflow included, on rows
// narrower and wider than a vector step; the NEON kernels weigh any column as the
// table's and are not held to the reference there.
bool check_line_columns(Checker &chk, const LineKernel &k) {
  Rng rng(53);
  std::vector<unsigned char> wt(256);
  for (unsigned char &v : wt) v = static_cast<unsigned char>(rng.range(0, 255));
  for (int w : {1, 5, 15, 16, 17, 40, 100}) {
    for (int ratio : {8, 16, 24, 32, 40}) {
      const int w_src = std::max(1, (w * ratio + 8) / 16);
      const common::Axis ax = common::make_axis(w_src, w);
      Case rows;
      rows.w = w_src * k.src_bytes;
      rows.h = 1;
      rows.src_stride = rows.w;
      const Plane<uint8_t> top = rows.source<uint8_t>(rng), bot = rows.source2<uint8_t>(rng);
      Case out;
      out.w = w * k.dst_bytes;
      out.h = 1;
      out.dst_stride = out.w;
      Plane<uint8_t> want = out.destination<uint8_t>(), got = want;
      const void *const src[2] = {top.data(), bot.data()};
      k.reference(src, wt.data(), w, ax.shift, ax.tap, ax.step, want.data());
      k.exported(src, wt.data(), w, ax.shift, ax.tap, ax.step, got.data());
      if (!chk.planes(want, got, out,
                      "weight column outside the table, from width " + std::to_string(w_src)))
        return false;
    }
  }
  return true;
}

void check_lines(Checker &chk) {
  for (const LineKernel &k : kLines) {
    if (!chk.want(k.name)) continue;
    if (!check_line_cases(chk, k)) continue;
    if (!TAVO_HAVE_NEON && !check_line_columns(chk, k)) continue;
    check_line_empty(chk, k);
  }
}

// Long rows whose steps lie near 1, 2 or 4 source pixels (runs of one phase, exact
// ones among them), and one whose runs are about 16 outputs long so that its plan
// needs more than one band, against the reference. Each source row ends at an
// unmapped page right after the row's last tap: nothing past it is read.
void check_line_runs(Checker &chk) {
  const struct {
    int w_src, w;
  } kRows[] = {{1920, 960},
               {1921, 960},
               {1919, 960},
               {1281, 640},
               {599, 300},
               {601, 300},
               {2000, 1000},
               {1001, 1000},
               {1000, 1000},
               {999, 1000},
               {300, 300},
               {2048, 512},
               {2051, 512},
               {1199, 300},
               {1203, 300},
               {3986, 2000},
               {3841, 1920},
               {258, 129},
               // rows that the x86 kernels cut into strips of 256 outputs, some
               // ending in fewer than 16 that the last two strips share
               {522, 261},
               {1054, 527},
               {300, 272},
               {4100, 2050},
               {2000, 4300},
               // a halving whose runs are 16 to 17 outputs long: more runs than the
               // x86 kernels plan at once
               {2410, 1200}};
  for (const LineKernel &k : kLines) {
    if (!chk.want(k.name)) continue;
    Rng rng(61);
    for (const auto &r : kRows) {
      const common::Axis ax = common::make_axis(r.w_src, r.w);
      const int last_tap =
          common::sample_of(static_cast<uint32_t>(r.w - 1) * ax.step, ax.shift) + ax.tap;
      const size_t row_bytes = static_cast<size_t>(last_tap + 1) * k.src_bytes;
      for (Pattern pattern : {Pattern::kRandom, Pattern::kMax}) {
        PageEndBuffer top(row_bytes), bot(row_bytes);
        for (size_t i = 0; i < row_bytes; i++) {
          top.data()[i] = pattern == Pattern::kMax ? 255 : static_cast<uint8_t>(rng.bits(8));
          bot.data()[i] = pattern == Pattern::kMax ? 0 : static_cast<uint8_t>(rng.bits(8));
        }
        Case c;
        c.w = r.w * k.dst_bytes;
        c.h = 1;
        c.dst_stride = c.w;
        c.dst_misalign = rng.range(0, 15);
        Plane<uint8_t> want = c.destination<uint8_t>(), got = want;
        const void *const src[2] = {top.data(), bot.data()};
        const unsigned char *wt = tavo_irsz_tbl_rsz_weight + 4 * rng.range(0, 7);
        k.reference(src, wt, r.w, ax.shift, ax.tap, ax.step, want.data());
        k.exported(src, wt, r.w, ax.shift, ax.tap, ax.step, got.data());
        if (!chk.planes(want, got, c, "from width " + std::to_string(r.w_src))) return;
      }
    }
  }
}

struct FullKernel {
  const char *name;
  void (*exported)(const void *, int, int, int, int, void *, int, int);
  resize::LineFn reference;
  int src_bytes, dst_bytes;
};
const FullKernel kFulls[] = {
    {"irsz8b_full", tavo_irsz8b_full, resize::ref::line_8b, 1, 1},
    {"irsz8b8b8b_full", tavo_irsz8b8b8b_full, resize::ref::line_888, 3, 3},
    {"irsz8b8b8b_5b6b5b_full", tavo_irsz8b8b8b_5b6b5b_full, resize::ref::line_888_565, 3, 2},
    {"irsz5b6b5b_full", tavo_irsz5b6b5b_full, resize::ref::line_565, 2, 2},
    {"irsz8b8b8b8b_full", tavo_irsz8b8b8b8b_full, resize::ref::line_8888, 4, 4},
};

template <resize::LineFn kLine>
void ref_full(const void *src, ptrdiff_t s_src, int w, int h, ptrdiff_t s_dst, void *dst, int x,
              int y) {
  resize::full<kLine>(src, s_src, w, h, s_dst, dst, x, y);
}
using RefFull = void (*)(const void *, ptrdiff_t, int, int, ptrdiff_t, void *, int, int);
RefFull ref_full_of(resize::LineFn f) {
  if (f == resize::ref::line_8b) return ref_full<resize::ref::line_8b>;
  if (f == resize::ref::line_888) return ref_full<resize::ref::line_888>;
  if (f == resize::ref::line_888_565) return ref_full<resize::ref::line_888_565>;
  if (f == resize::ref::line_565) return ref_full<resize::ref::line_565>;
  return ref_full<resize::ref::line_8888>;
}

struct Picture {
  int w_src, h_src, w_dst, h_dst;
};

// Output widths or heights of 0 or less write nothing: kernel and reference on a
// source of 40 x 5 pixels, with the steps of 40 x 5 -> 17 x 3, into a destination
// of 40 x 5 that must keep every guard byte.
bool check_full_empty(Checker &chk, const FullKernel &k, RefFull reference) {
  const int unit = k.src_bytes == 2 ? 2 : 1;
  Rng rng(41);
  Plane<uint8_t> src(40 * k.src_bytes, 5, 40 * k.src_bytes);
  src.fill_all_random(rng);
  int xinfo, yinfo;
  bilinear_rsz_step_size(40, 5, 17, 3, &xinfo, &yinfo);
  std::vector<std::pair<int, int>> sizes;
  for (int e : kEmptySizes) {
    for (int w : {1, 16, 17}) sizes.emplace_back(w, e);
    for (int h : {1, 3}) sizes.emplace_back(e, h);
    for (int f : kEmptySizes) sizes.emplace_back(e, f);
  }
  for (const auto &[w, h] : sizes)
    for (bool tested : {true, false}) {
      Plane<uint8_t> dst(40 * k.dst_bytes, 5, 40 * k.dst_bytes);
      if (tested)
        k.exported(src.data(), src.stride() / unit, w, h, dst.stride() / unit, dst.data(), xinfo,
                   yinfo);
      else
        reference(src.data(), src.stride(), w, h, dst.stride(), dst.data(), xinfo, yinfo);
      const ptrdiff_t at = first_written(dst);
      if (at < 0) continue;
      chk.fail(std::string(tested ? "kernel" : "reference") + " wrote at " + std::to_string(w) +
               "x" + std::to_string(h) + ": byte " + std::to_string(at));
      return false;
    }
  return true;
}

void check_fulls(Checker &chk) {
  // Among them rows of runs (halving, a reduction by 4, near-equal widths) and rows
  // of more than 64 gathered blocks.
  const Picture kPictures[] = {{1, 1, 17, 3},
                               {33, 20, 70, 41},
                               {100, 61, 64, 40},
                               {97, 45, 48, 22},
                               {300, 90, 37, 9},
                               {64, 64, 64, 64},
                               {1920, 6, 960, 3},
                               {2048, 9, 512, 4},
                               {1001, 5, 1000, 4},
                               {1920, 4, 1280, 3},
                               {640, 3, 1280, 5},
                               // more than one x86 strip of 256 outputs, the
                               // last ones short
                               {522, 4, 261, 3},
                               {400, 3, 527, 4},
                               {4200, 5, 2100, 3},
                               {1500, 4, 4500, 7},
                               // halvings: runs of 16 outputs, more than one batch of
                               // them; rows enlarged while the columns halve
                               {2410, 5, 1200, 3},
                               {1282, 3, 641, 6}};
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
      const std::string from = "from " + std::to_string(p.w_src) + "x" + std::to_string(p.h_src);
      if (!chk.planes(want, got, c, from)) break;
      // The same picture bottom-up: mirrored in memory, addressed from the last rows
      // with negative strides, the result mirrored back.
      Plane<uint8_t> up = src, got_up(want.w(), want.h(), want.stride(), 6);
      mirror_rows(up);
      k.exported(last_row(up), -up.stride() / unit, p.w_dst, p.h_dst, -got_up.stride() / unit,
                 last_row(got_up), xinfo, yinfo);
      mirror_rows(got_up);
      if (!chk.planes(want, got_up, c, from + ", bottom-up")) break;
    }
    if (!check_full_empty(chk, k, reference)) continue;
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

void check_irsz_line(Checker &chk) {
  check_lines(chk);
  check_line_runs(chk);
}
void check_irsz_full(Checker &chk) { check_fulls(chk); }

}  // namespace tavo::test
