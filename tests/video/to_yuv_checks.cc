// Packed RGB to YUV: every exported kernel against its reference, in every matrix and
// range, at odd sizes, with strides larger than the rows, at odd addresses, bottom-up,
// with sources that end right before an unmapped page, and with sizes of 0 or less
// and refused descriptions, which must write nothing; and sources of extreme colours
// only, in every description.
#include <limits.h>

#include <string>
#include <vector>

#include "common/checkasm.h"
#include "tavo/video.h"
#include "to_yuv_kernels.h"
#include "video/to_yuv_ref.h"

namespace tavo::test::video {

// Pairs each exported packed RGB to YUV kernel with its reference in one table and checks that
// both give the same bytes. check_to_yuv walks that table and hands each kernel to run_case,
// run_page_end and check_writes_nothing, which build a source, call the kernel and compare its
// Destination with one written by the reference or left untouched. The layouts stored in a table
// entry decide every buffer size through to_yuv_source_bytes and to_yuv_planes, so they must match
// the functions beside them. The first mismatch ends the checks of that kernel, and the next one
// still runs.
const std::vector<ToYuvKernel> &to_yuv_kernels() {
  namespace ref = tavo::video::ref;
  // Built once, on the first call, and kept for the rest of the program, so references to its
  // entries stay valid.
  static const std::vector<ToYuvKernel> k = {
      {"rgba8888_to_i420", tavo_video_rgba8888_to_i420, ref::rgba8888_to_i420, TAVO_VL_RGBA8888,
       TAVO_VL_I420},
      {"rgba8888_to_nv12", tavo_video_rgba8888_to_nv12, ref::rgba8888_to_nv12, TAVO_VL_RGBA8888,
       TAVO_VL_NV12},
      {"rgba8888_to_nv21", tavo_video_rgba8888_to_nv21, ref::rgba8888_to_nv21, TAVO_VL_RGBA8888,
       TAVO_VL_NV21},
      {"rgba8888_to_i444", tavo_video_rgba8888_to_i444, ref::rgba8888_to_i444, TAVO_VL_RGBA8888,
       TAVO_VL_I444},
      {"bgra8888_to_i420", tavo_video_bgra8888_to_i420, ref::bgra8888_to_i420, TAVO_VL_BGRA8888,
       TAVO_VL_I420},
      {"bgra8888_to_nv12", tavo_video_bgra8888_to_nv12, ref::bgra8888_to_nv12, TAVO_VL_BGRA8888,
       TAVO_VL_NV12},
      {"bgra8888_to_nv21", tavo_video_bgra8888_to_nv21, ref::bgra8888_to_nv21, TAVO_VL_BGRA8888,
       TAVO_VL_NV21},
      {"bgra8888_to_i444", tavo_video_bgra8888_to_i444, ref::bgra8888_to_i444, TAVO_VL_BGRA8888,
       TAVO_VL_I444},
      {"argb8888_to_i420", tavo_video_argb8888_to_i420, ref::argb8888_to_i420, TAVO_VL_ARGB8888,
       TAVO_VL_I420},
      {"argb8888_to_nv12", tavo_video_argb8888_to_nv12, ref::argb8888_to_nv12, TAVO_VL_ARGB8888,
       TAVO_VL_NV12},
      {"argb8888_to_nv21", tavo_video_argb8888_to_nv21, ref::argb8888_to_nv21, TAVO_VL_ARGB8888,
       TAVO_VL_NV21},
      {"argb8888_to_i444", tavo_video_argb8888_to_i444, ref::argb8888_to_i444, TAVO_VL_ARGB8888,
       TAVO_VL_I444},
      {"abgr8888_to_i420", tavo_video_abgr8888_to_i420, ref::abgr8888_to_i420, TAVO_VL_ABGR8888,
       TAVO_VL_I420},
      {"abgr8888_to_nv12", tavo_video_abgr8888_to_nv12, ref::abgr8888_to_nv12, TAVO_VL_ABGR8888,
       TAVO_VL_NV12},
      {"abgr8888_to_nv21", tavo_video_abgr8888_to_nv21, ref::abgr8888_to_nv21, TAVO_VL_ABGR8888,
       TAVO_VL_NV21},
      {"abgr8888_to_i444", tavo_video_abgr8888_to_i444, ref::abgr8888_to_i444, TAVO_VL_ABGR8888,
       TAVO_VL_I444},
      {"rgb888_to_i420", tavo_video_rgb888_to_i420, ref::rgb888_to_i420, TAVO_VL_RGB888,
       TAVO_VL_I420},
      {"rgb888_to_nv12", tavo_video_rgb888_to_nv12, ref::rgb888_to_nv12, TAVO_VL_RGB888,
       TAVO_VL_NV12},
      {"rgb888_to_nv21", tavo_video_rgb888_to_nv21, ref::rgb888_to_nv21, TAVO_VL_RGB888,
       TAVO_VL_NV21},
      {"rgb888_to_i444", tavo_video_rgb888_to_i444, ref::rgb888_to_i444, TAVO_VL_RGB888,
       TAVO_VL_I444},
      {"bgr888_to_i420", tavo_video_bgr888_to_i420, ref::bgr888_to_i420, TAVO_VL_BGR888,
       TAVO_VL_I420},
      {"bgr888_to_nv12", tavo_video_bgr888_to_nv12, ref::bgr888_to_nv12, TAVO_VL_BGR888,
       TAVO_VL_NV12},
      {"bgr888_to_nv21", tavo_video_bgr888_to_nv21, ref::bgr888_to_nv21, TAVO_VL_BGR888,
       TAVO_VL_NV21},
      {"bgr888_to_i444", tavo_video_bgr888_to_i444, ref::bgr888_to_i444, TAVO_VL_BGR888,
       TAVO_VL_I444},
      {"rgb565_to_i420", tavo_video_rgb565_to_i420, ref::rgb565_to_i420, TAVO_VL_RGB565,
       TAVO_VL_I420},
      {"rgb565_to_nv12", tavo_video_rgb565_to_nv12, ref::rgb565_to_nv12, TAVO_VL_RGB565,
       TAVO_VL_NV12},
      {"rgb565_to_nv21", tavo_video_rgb565_to_nv21, ref::rgb565_to_nv21, TAVO_VL_RGB565,
       TAVO_VL_NV21},
      {"rgb565_to_i444", tavo_video_rgb565_to_i444, ref::rgb565_to_i444, TAVO_VL_RGB565,
       TAVO_VL_I444},
  };
  return k;
}

int to_yuv_source_bytes(int layout) {
  switch (layout) {
    case TAVO_VL_RGB888:
    case TAVO_VL_BGR888: return 3;
    case TAVO_VL_RGB565: return 2;
    // The four 8888 layouts land here, and so would any layout not named above.
    default: return 4;
  }
}

ToYuvPlanes to_yuv_planes(int layout, int w, int h) {
  // Chroma sizes round up so that an odd last column or row keeps a sample: 5x3 pixels give 3x2
  // chroma.
  const int cw = (w + 1) / 2, ch = (h + 1) / 2;
  switch (layout) {
    case TAVO_VL_I420: return {3, {{w, h}, {cw, ch}, {cw, ch}}};
    case TAVO_VL_NV12:
    // Cb and Cr share one plane, so its width in bytes is twice the chroma width. At w = 5 that is
    // 6 bytes, one more than the luma row.
    case TAVO_VL_NV21: return {2, {{w, h}, {2 * cw, ch}, {0, 0}}};
    default: return {3, {{w, h}, {w, h}, {w, h}}};
  }
}

namespace {

// All six pairs of matrix and range, with the two chroma settings spread among them. check_to_yuv
// steps through the table with a literal 6, which has to follow any change in its length.
const tavo_vcolor kColors[] = {
    {TAVO_MATRIX_BT601, TAVO_RANGE_LIMITED, TAVO_CHROMA_NEAREST},
    {TAVO_MATRIX_BT601, TAVO_RANGE_FULL, TAVO_CHROMA_LINEAR},
    {TAVO_MATRIX_BT709, TAVO_RANGE_LIMITED, TAVO_CHROMA_NEAREST},
    {TAVO_MATRIX_BT709, TAVO_RANGE_FULL, TAVO_CHROMA_NEAREST},
    {TAVO_MATRIX_BT2020, TAVO_RANGE_LIMITED, TAVO_CHROMA_LINEAR},
    {TAVO_MATRIX_BT2020, TAVO_RANGE_FULL, TAVO_CHROMA_NEAREST},
};

// The destination planes of one call, guards all round, each plane with its own
// spare columns and misalignment; addressed top-down or at the last row with the
// pitch negated.
struct Destination {
  std::vector<Plane<uint8_t>> planes;
  // Slots past the layout's plane count stay null with pitch 0, as the third does for NV12 and
  // NV21.
  void *addr[3] = {};
  int pitch[3] = {};

  Destination(int layout, const Case &c, bool bottom_up) {
    const ToYuvPlanes p = to_yuv_planes(layout, c.w, c.h);
    const int spare = c.dst_stride - c.w;
    for (int k = 0; k < p.count; k++) {
      const int pw = p.size[k][0], ph = p.size[k][1];
      // The extra 3 * k gives the planes unequal spare columns, so a kernel that uses one plane's
      // pitch for another goes wrong visibly. For I420 with w = 5 and dst_stride = 8, the strides
      // are 8, 3 + 3 + 3 = 9 and 3 + 3 + 6 = 12. With no spare columns every plane stays tightly
      // packed.
      planes.emplace_back(pw, ph, pw + spare + (spare ? 3 * k : 0), c.dst_misalign + k);
    }
    // Addresses are taken in a second loop because emplace_back can move the planes while the
    // vector grows.
    for (int k = 0; k < p.count; k++) {
      Plane<uint8_t> &pl = planes[k];
      // A plane of one row starts at that row either way, yet its pitch is still negated. This
      // happens to 4:2:0 chroma at h = 2, while luma starts at its second row.
      addr[k] = bottom_up && pl.h() > 1 ? pl.row(pl.h() - 1) : pl.data();
      pitch[k] = bottom_up ? -pl.stride_bytes() : pl.stride_bytes();
    }
  }
};

bool same(Checker &chk, const Destination &want, const Destination &got, const Case &c,
          const std::string &what) {
  for (size_t k = 0; k < want.planes.size(); k++)
    if (!chk.planes(want.planes[k], got.planes[k], c, what + ", plane " + std::to_string(k)))
      return false;
  return true;
}

// The chroma setting is left out of the text; within kColors, matrix and range already single out
// the entry.
std::string describe(const tavo_vcolor &col, bool bottom_up) {
  return "matrix " + std::to_string(col.matrix) + " range " + std::to_string(col.range) +
         (bottom_up ? ", bottom-up" : "");
}

// Source bytes near the ends of the range and the middle: their colours are the
// cube's corners, edges and centre, where chroma saturates in full range (pure blue
// and red reach 255.5) and luma reaches its ends.
constexpr uint8_t kExtremes[] = {0, 1, 2, 127, 128, 253, 254, 255};

// One case through reference and kernel, the source in a guarded plane (its bytes
// drawn from kExtremes when 'extremes').
bool run_case(Checker &chk, const ToYuvKernel &k, const Case &c, const tavo_vcolor &col,
              bool bottom_up, bool extremes = false) {
  // Seeding from the case makes the top-down and bottom-up runs of a case see the same source
  // bytes, and lets a failure be repeated.
  Rng rng(c.seed);
  const int bpp = to_yuv_source_bytes(k.src);
  // Source width and stride count pixels in the case and bytes here: RGB888 with w = 5 and
  // src_stride = 8 has 15-byte rows, 24 bytes apart.
  Plane<uint8_t> src(bpp * c.w, c.h, bpp * c.src_stride, c.src_misalign);
  // The order matters: the case's pattern, and then the extremes, overwrite what this fill leaves.
  src.fill_all_random(rng);
  Case::fill(src, c.pattern, rng, 8);
  // Three random bits index the eight entries of kExtremes. Only the bytes of the pixels are
  // replaced, alpha included, not the spare ones.
  if (extremes)
    for (int y = 0; y < c.h; y++)
      for (int x = 0; x < bpp * c.w; x++) src.row(y)[x] = kExtremes[rng.bits(3)];
  // Source and destination are flipped together, so the first picture row is the last in memory on
  // both sides.
  const void *s[3] = {bottom_up && c.h > 1 ? src.row(c.h - 1) : src.data(), nullptr, nullptr};
  const int s_pitch[3] = {bottom_up ? -src.stride_bytes() : src.stride_bytes(), 0, 0};
  // Both destinations come from the same case, so they share strides and misalignment and can be
  // compared plane by plane.
  Destination want(k.dst, c, bottom_up), got(k.dst, c, bottom_up);
  k.reference(s, s_pitch, want.addr, want.pitch, c.w, c.h, &col);
  k.tested(s, s_pitch, got.addr, got.pitch, c.w, c.h, &col);
  return same(chk, want, got, c, describe(col, bottom_up));
}

// The source with the tightest pitch, its last byte the last before an unmapped page.
bool run_page_end(Checker &chk, const ToYuvKernel &k, const Case &c, const tavo_vcolor &col) {
  Rng rng(c.seed);
  const int bpp = to_yuv_source_bytes(k.src);
  // The buffer holds exactly the pixels, so reading past the last one faults. With RGB888, a
  // 4-byte load of the final 3-byte pixel is enough. An overrun on an earlier row only reaches the
  // next row and goes unnoticed.
  PageEndBuffer buf(static_cast<size_t>(bpp) * c.w * c.h);
  for (size_t i = 0; i < buf.size(); i++) buf.data()[i] = static_cast<uint8_t>(rng.bits(8));
  const void *s[3] = {buf.data(), nullptr, nullptr};
  const int s_pitch[3] = {bpp * c.w, 0, 0};
  Destination want(k.dst, c, false), got(k.dst, c, false);
  k.reference(s, s_pitch, want.addr, want.pitch, c.w, c.h, &col);
  k.tested(s, s_pitch, got.addr, got.pitch, c.w, c.h, &col);
  return same(chk, want, got, c, describe(col, false) + ", source at a page end");
}

// Sizes of 0 or less and refused descriptions: every byte of the destination, guards
// included, keeps its guard value.
bool check_writes_nothing(Checker &chk, const ToYuvKernel &k) {
  Case c;
  // The buffers are made for 70x3, whatever size the kernel is then told.
  c.w = 70;
  c.h = 3;
  c.src_stride = c.dst_stride = 70;
  Rng rng(7);
  const int bpp = to_yuv_source_bytes(k.src);
  Plane<uint8_t> src(bpp * c.w, c.h, bpp * c.w);
  src.fill_all_random(rng);
  const void *s[3] = {src.data(), nullptr, nullptr};
  const int s_pitch[3] = {src.stride_bytes(), 0, 0};
  // Never passed to a kernel. Each result below is built the same way and must still equal it
  // after the call.
  const Destination fresh(k.dst, c, false);
  // INT_MIN is included because negating it overflows an int.
  const int bad[] = {0, -1, -16, INT_MIN};
  const int good[] = {1, 3, 70};
  // Every pair has at least one side of 0 or less: ten for each bad value, 40 in all. A height of
  // 70 exceeds the three rows allocated, but it only occurs with a width that must stop the call.
  std::vector<std::pair<int, int>> sizes;
  for (int b : bad) {
    for (int g : good) {
      sizes.push_back({b, g});
      sizes.push_back({g, b});
    }
    for (int b2 : bad) sizes.push_back({b, b2});
  }
  for (const auto &[w, h] : sizes) {
    Destination got(k.dst, c, false);
    k.tested(s, s_pitch, got.addr, got.pitch, w, h, &kColors[0]);
    if (!same(chk, fresh, got, c, "size " + std::to_string(w) + "x" + std::to_string(h)))
      return false;
  }
  // Each entry spoils a single field and the size is valid, so only the check of that field can
  // prevent writing.
  const tavo_vcolor refused[] = {{3, TAVO_RANGE_LIMITED, TAVO_CHROMA_NEAREST},
                                 {-1, TAVO_RANGE_LIMITED, TAVO_CHROMA_NEAREST},
                                 {TAVO_MATRIX_BT709, 2, TAVO_CHROMA_NEAREST},
                                 {TAVO_MATRIX_BT709, TAVO_RANGE_FULL, 2}};
  for (const tavo_vcolor &col : refused) {
    Destination got(k.dst, c, false);
    k.tested(s, s_pitch, got.addr, got.pitch, c.w, c.h, &col);
    if (!same(chk, fresh, got, c, "refused " + describe(col, false))) return false;
  }
  Destination got(k.dst, c, false);
  // A null description must be refused too, with everything else valid.
  k.tested(s, s_pitch, got.addr, got.pitch, c.w, c.h, nullptr);
  return same(chk, fresh, got, c, "no description");
}

void check_to_yuv(Checker &chk) {
  static const std::vector<Case> cs = cases(widths(70, 33), {1, 2, 3, 5, 8});
  static const std::vector<Case> extreme_cases = cases({15, 16, 17, 47, 70}, {3, 4}, 3);
  for (const ToYuvKernel &k : to_yuv_kernels()) {
    if (!chk.want(k.name)) continue;
    // The lambda lets a failure leave the nested loops with one return and still go on to the
    // benchmark and the next kernel.
    [&] {
      size_t n = 0;
      for (const Case &c : cs) {
        // The descriptions rotate over the cases instead of multiplying them: cases 0, 6 and 12
        // get kColors[0]. The count restarts for each kernel, so all of them meet the same pairs.
        const tavo_vcolor &col = kColors[n++ % 6];
        if (!run_case(chk, k, c, col, false) || !run_case(chk, k, c, col, true)) return;
        // run_page_end draws its own random bytes and ignores the pattern, so one pattern is
        // enough.
        if (c.pattern == Pattern::kRandom && !run_page_end(chk, k, c, col)) return;
      }
      // The extreme colours in every description, over the vector body and its tails.
      for (const tavo_vcolor &col : kColors)
        for (const Case &c : extreme_cases)
          if (!run_case(chk, k, c, col, false, true)) return;
      if (!check_writes_nothing(chk, k)) return;
    }();
    if (chk.benching()) {
      const int w = 1280, h = 720, bpp = to_yuv_source_bytes(k.src);
      // The chroma buffer has room for two full-size planes, as I444 needs; the other layouts use
      // less.
      std::vector<uint8_t> src(static_cast<size_t>(bpp) * w * h), y(w * h), c(w * h * 2);
      const void *s[3] = {src.data(), nullptr, nullptr};
      const int s_pitch[3] = {bpp * w, 0, 0};
      void *d[3] = {y.data(), c.data(), c.data() + w * h};
      // I420 has 640-byte chroma rows. Its third plane keeps a pitch of 1280, which still fits,
      // since 360 rows take 460800 of the 921600 bytes in that half.
      const int d_pitch[3] = {w, k.dst == TAVO_VL_I420 ? w / 2 : w, w};
      // Both sides write to the same planes, as only the time counts here and nothing is compared.
      chk.bench(
          std::string(k.name) + " 1280x720", w * h, "px",
          [&] { k.tested(s, s_pitch, d, d_pitch, w, h, &kColors[2]); },
          [&] { k.reference(s, s_pitch, d, d_pitch, w, h, &kColors[2]); });
    }
  }
}

}  // namespace

// to_yuv_test.cc declares this function by hand instead of through a header, so a change of
// signature has to be made there as well.
void register_to_yuv_checks(CheckRegistry &r) { r.add("to_yuv", check_to_yuv); }

}  // namespace tavo::test::video
