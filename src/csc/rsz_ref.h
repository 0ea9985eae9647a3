// Scaled conversions: the picture geometry and loop that every version shares
// (namespace scaled), the per-row reference, and the kernels' declarations.
#ifndef TAVO_SRC_CSC_RSZ_REF_H
#define TAVO_SRC_CSC_RSZ_REF_H

#include <stddef.h>

#include "base/common.h"
#include "common/bilinear.h"
#include "common/runs.h"
#include "csc/pixel.h"
#include "tavo/csc.h"

namespace tavo::csc::scaled {

enum class Src { kRgb, kYuv };                // planes R, G, B or Y, U, V
enum class Alpha { kNone, kOpaque, kPlane };  // no alpha, 255, or interpolated plane 3
enum class Dst { kWhole, k565 };              // whole-pixel by cs_dst, or rgb565 (+ alpha plane)

// One destination row: the planes' upper and lower source rows, the weight column of
// the row's vertical phase, and where the row goes.
struct Row {
  const uint8_t *top[4], *bot[4];
  const unsigned char *wt;
  int w;
  common::Axis ax;
  uint8_t *out;    // whole-pixel: first byte of the row; rgb565: plane 0's row
  uint8_t *alpha;  // rgb565 with alpha: plane 1's row
};

template <Src S, Alpha A, Dst D, int kCs>
struct Kind {
  static constexpr Src kSrc = S;
  static constexpr Alpha kAlpha = A;
  static constexpr Dst kDst = D;
  static constexpr int kPlanes = A == Alpha::kPlane ? 4 : 3;
  static constexpr PixelOrder kOrder = pixel_order(kCs);
};

// The planes' rows and the destination rows of a Row, as values of their own (the
// loops below then read no pointer through the Row).
struct RowPtrs {
  const uint8_t *top[4], *bot[4];
  uint8_t *out, *alpha;
};
inline RowPtrs row_ptrs(const Row &r) {
  return RowPtrs{{r.top[0], r.top[1], r.top[2], r.top[3]},
                 {r.bot[0], r.bot[1], r.bot[2], r.bot[3]},
                 r.out,
                 r.alpha};
}

// The picture's geometry; row(i) gives output row i, which samples source rows r0 and
// r0 + tap at i * step.
struct Frame {
  const uint8_t *planes[4];
  ptrdiff_t s_src[4];
  int w, h;
  common::Axis ax, ay;
  uint8_t *out0, *alpha0;
  ptrdiff_t out_stride, alpha_stride;

  Row row(int i) const {
    const uint32_t v = static_cast<uint32_t>(i) * static_cast<uint32_t>(ay.step);
    const ptrdiff_t r0 = common::sample_of(v, ay.shift), r1 = r0 + ay.tap;
    Row r;
    for (int p = 0; p < 4; p++) {
      r.top[p] = planes[p] ? planes[p] + r0 * s_src[p] : nullptr;
      r.bot[p] = planes[p] ? planes[p] + r1 * s_src[p] : nullptr;
    }
    r.wt = tavo_tbl_bilinear_rszw + 4 * common::phase_of(v);
    r.w = w;
    r.ax = ax;
    r.out = out0 + i * out_stride;
    r.alpha = alpha0 ? alpha0 + i * alpha_stride : nullptr;
    return r;
  }
};

// The picture through Rows::picture<K>(frame), after the exported step function that
// every scaled kernel calls first. Sizes of 0 or less and axes outside the resizer's
// bound (common::axis_fits: a step that does not pack, positions beyond 2^31) give
// nothing to sample.
template <class K, class Rows>
void picture(void *const src[4], int w_src, int h_src, const int s_src[4], void *const dst[4],
             int w_dst, int h_dst, const int s_dst[4]) {
  int xinfo, yinfo;
  bilinear_rsz_step_size(w_src, h_src, w_dst, h_dst, &xinfo, &yinfo);
  if (!common::axis_fits(w_src, w_dst) || !common::axis_fits(h_src, h_dst)) return;
  Frame f;
  for (int p = 0; p < 4; p++) {
    f.planes[p] = p < K::kPlanes ? static_cast<const uint8_t *>(src[p]) : nullptr;
    f.s_src[p] = p < K::kPlanes ? s_src[p] : 0;
  }
  f.w = w_dst;
  f.h = h_dst;
  f.ax = common::unpack_axis(xinfo);
  f.ay = common::unpack_axis(yinfo);
  f.alpha0 = nullptr;
  f.alpha_stride = 0;
  if constexpr (K::kDst == Dst::kWhole) {
    f.out0 = static_cast<uint8_t *>(dst[K::kOrder.start]);
    f.out_stride = s_dst[0];
  } else {
    f.out0 = static_cast<uint8_t *>(dst[0]);
    f.out_stride = s_dst[0] & ~1;  // the plane steps in whole 16-bit words
    if constexpr (K::kAlpha != Alpha::kNone) {
      f.alpha0 = static_cast<uint8_t *>(dst[1]);
      f.alpha_stride = s_dst[1];
    }
  }
  Rows::template picture<K>(f);
}

// Byte orders: the 24-bit kernels know 400 and 401, the 32-bit ones 500 to 503; any
// other code (outside their contract) is taken as 400 or 500.
template <class Rows, Src S, Alpha A>
void to_whole24(void *const src[4], int w_src, int h_src, const int s_src[4], void *const dst[4],
                int w_dst, int h_dst, const int s_dst[4], int cs_dst) {
  using Bgr = Kind<S, A, Dst::kWhole, 401>;
  using Rgb = Kind<S, A, Dst::kWhole, 400>;
  if (cs_dst == 401)
    picture<Bgr, Rows>(src, w_src, h_src, s_src, dst, w_dst, h_dst, s_dst);
  else
    picture<Rgb, Rows>(src, w_src, h_src, s_src, dst, w_dst, h_dst, s_dst);
}

template <class Rows, Src S, Alpha A>
void to_whole32(void *const src[4], int w_src, int h_src, const int s_src[4], void *const dst[4],
                int w_dst, int h_dst, const int s_dst[4], int cs_dst) {
  using Bgra = Kind<S, A, Dst::kWhole, 501>;
  using Argb = Kind<S, A, Dst::kWhole, 502>;
  using Abgr = Kind<S, A, Dst::kWhole, 503>;
  using Rgba = Kind<S, A, Dst::kWhole, 500>;
  switch (cs_dst) {
    case 501: picture<Bgra, Rows>(src, w_src, h_src, s_src, dst, w_dst, h_dst, s_dst); break;
    case 502: picture<Argb, Rows>(src, w_src, h_src, s_src, dst, w_dst, h_dst, s_dst); break;
    case 503: picture<Abgr, Rows>(src, w_src, h_src, s_src, dst, w_dst, h_dst, s_dst); break;
    default: picture<Rgba, Rows>(src, w_src, h_src, s_src, dst, w_dst, h_dst, s_dst);
  }
}

template <class Rows, Alpha A>
void to_565(void *const src[4], int w_src, int h_src, const int s_src[4], void *const dst[4],
            int w_dst, int h_dst, const int s_dst[4]) {
  using K = Kind<Src::kYuv, A, Dst::k565, 400>;
  picture<K, Rows>(src, w_src, h_src, s_src, dst, w_dst, h_dst, s_dst);
}

}  // namespace tavo::csc::scaled

// The reference: each output pixel from its four taps, as the sampling rule states it.
namespace tavo::csc::ref {

using scaled::Alpha;
using scaled::Dst;
using scaled::Frame;
using scaled::Row;
using scaled::row_ptrs;
using scaled::RowPtrs;
using scaled::Src;

// Output pixel j from the taps at c0 and c1 of every plane, weighted by w: each
// plane's sum truncated, converted, and stored.
template <class K>
inline void pixel_ref(const RowPtrs &r, const unsigned char *w, int c0, int c1, int j) {
  int s[4] = {0, 0, 0, 255};
  for (int p = 0; p < K::kPlanes; p++)
    s[p] =
        (w[0] * r.top[p][c0] + w[1] * r.top[p][c1] + w[2] * r.bot[p][c0] + w[3] * r.bot[p][c1]) >>
        6;
  Rgb c = {static_cast<uint8_t>(s[0]), static_cast<uint8_t>(s[1]), static_cast<uint8_t>(s[2])};
  if constexpr (K::kSrc == Src::kYuv) c = yuv_to_rgb(s[0], s[1], s[2]);
  const int alpha = K::kAlpha == Alpha::kPlane ? s[3] : 255;
  if constexpr (K::kDst == Dst::kWhole) {
    const int comp[4] = {c.r, c.g, c.b, alpha};
    uint8_t *px = r.out + K::kOrder.bytes * j;
    for (int k = 0; k < K::kOrder.bytes; k++)
      px[k] = static_cast<uint8_t>(comp[K::kOrder.component[k]]);
  } else {
    const uint16_t v = pack565(c.r, c.g, c.b);
    r.out[2 * j] = static_cast<uint8_t>(v);
    r.out[2 * j + 1] = static_cast<uint8_t>(v >> 8);
    if constexpr (K::kAlpha != Alpha::kNone) r.alpha[j] = static_cast<uint8_t>(alpha);
  }
}

// Outputs j .. j + n - 1 of one run (common/runs.h): one weight entry, first taps kAdv
// samples apart. With the distance fixed GCC vectorises the loop.
template <class K, int kAdv>
void run_ref(const RowPtrs &r, const unsigned char *wt, int c0, int j, int n) {
  const unsigned char w[4] = {wt[0], wt[1], wt[2], wt[3]};
  for (int k = 0; k < n; k++) pixel_ref<K>(r, w, c0 + kAdv * k, c0 + kAdv * k + 1, j + k);
}

// Each output pixel at its own position; when the step lies near one or two samples
// (runs of 16 outputs and more) the row goes run by run.
template <class K>
void row_ref(const Row &row) {
  const RowPtrs r = row_ptrs(row);
  const common::Axis ax = row.ax;
  const common::Runs runs = common::make_runs(ax.step);
  const int adv = runs.adv << ax.shift;
  if (ax.tap == 1 && (adv == 1 || adv == 2) && runs.delta >= -(1 << 11) && runs.delta <= 1 << 11) {
    for (int j = 0; j < row.w;) {
      const uint32_t u = static_cast<uint32_t>(j) * static_cast<uint32_t>(ax.step);
      const int n = runs.length(u, row.w - j), c0 = common::sample_of(u, ax.shift);
      const unsigned char *w = row.wt + 32 * common::phase_of(u);
      if (adv == 1)
        run_ref<K, 1>(r, w, c0, j, n);
      else
        run_ref<K, 2>(r, w, c0, j, n);
      j += n;
    }
    return;
  }
  uint32_t u = 0;
  for (int j = 0; j < row.w; j++, u += static_cast<uint32_t>(ax.step)) {
    const int c0 = common::sample_of(u, ax.shift);
    pixel_ref<K>(r, row.wt + 32 * common::phase_of(u), c0, c0 + ax.tap, j);
  }
}

template <class K>
void picture_ref(const Frame &f) {
  for (int i = 0; i < f.h; i++) row_ref<K>(f.row(i));
}

struct RefRows {
  template <class K>
  static void picture(const Frame &f) {
    picture_ref<K>(f);
  }
};

}  // namespace tavo::csc::ref

#define TAVO_CSC_RSZ_ARGS                                                                       \
  void *const src[4], int w_src, int h_src, const int s_src[4], int cs_src, void *const dst[4], \
      int w_dst, int h_dst, const int s_dst[4], int cs_dst

#define TAVO_CSC_RSZ_KERNELS(ns)                    \
  namespace tavo::csc::ns {                         \
  void rsz_r8g8b8_to_rgb888(TAVO_CSC_RSZ_ARGS);     \
  void rsz_r8g8b8_to_rgba8888(TAVO_CSC_RSZ_ARGS);   \
  void rsz_r8g8b8a8_to_rgba8888(TAVO_CSC_RSZ_ARGS); \
  void rsz_yuv444_to_rgb888(TAVO_CSC_RSZ_ARGS);     \
  void rsz_yuv444_to_rgba8888(TAVO_CSC_RSZ_ARGS);   \
  void rsz_yuv444a8_to_rgba8888(TAVO_CSC_RSZ_ARGS); \
  void rsz_yuv444_to_rgb565(TAVO_CSC_RSZ_ARGS);     \
  void rsz_yuv444a8_to_rgb565a8(TAVO_CSC_RSZ_ARGS); \
  }

TAVO_CSC_RSZ_KERNELS(ref)

// The eight kernels of a namespace from the type Rows (a struct whose static
// template picture<K> computes the rows of a Frame).
#define TAVO_CSC_RSZ_DEFINE(ns, Rows)                                                              \
  namespace tavo::csc::ns {                                                                        \
  using scaled::Alpha;                                                                             \
  using scaled::Src;                                                                               \
  void rsz_r8g8b8_to_rgb888(TAVO_CSC_RSZ_ARGS) {                                                   \
    (void)cs_src;                                                                                  \
    scaled::to_whole24<Rows, Src::kRgb, Alpha::kNone>(src, w_src, h_src, s_src, dst, w_dst, h_dst, \
                                                      s_dst, cs_dst);                              \
  }                                                                                                \
  void rsz_r8g8b8_to_rgba8888(TAVO_CSC_RSZ_ARGS) {                                                 \
    (void)cs_src;                                                                                  \
    scaled::to_whole32<Rows, Src::kRgb, Alpha::kOpaque>(src, w_src, h_src, s_src, dst, w_dst,      \
                                                        h_dst, s_dst, cs_dst);                     \
  }                                                                                                \
  void rsz_r8g8b8a8_to_rgba8888(TAVO_CSC_RSZ_ARGS) {                                               \
    (void)cs_src;                                                                                  \
    scaled::to_whole32<Rows, Src::kRgb, Alpha::kPlane>(src, w_src, h_src, s_src, dst, w_dst,       \
                                                       h_dst, s_dst, cs_dst);                      \
  }                                                                                                \
  void rsz_yuv444_to_rgb888(TAVO_CSC_RSZ_ARGS) {                                                   \
    (void)cs_src;                                                                                  \
    scaled::to_whole24<Rows, Src::kYuv, Alpha::kNone>(src, w_src, h_src, s_src, dst, w_dst, h_dst, \
                                                      s_dst, cs_dst);                              \
  }                                                                                                \
  void rsz_yuv444_to_rgba8888(TAVO_CSC_RSZ_ARGS) {                                                 \
    (void)cs_src;                                                                                  \
    scaled::to_whole32<Rows, Src::kYuv, Alpha::kOpaque>(src, w_src, h_src, s_src, dst, w_dst,      \
                                                        h_dst, s_dst, cs_dst);                     \
  }                                                                                                \
  void rsz_yuv444a8_to_rgba8888(TAVO_CSC_RSZ_ARGS) {                                               \
    (void)cs_src;                                                                                  \
    scaled::to_whole32<Rows, Src::kYuv, Alpha::kPlane>(src, w_src, h_src, s_src, dst, w_dst,       \
                                                       h_dst, s_dst, cs_dst);                      \
  }                                                                                                \
  void rsz_yuv444_to_rgb565(TAVO_CSC_RSZ_ARGS) {                                                   \
    (void)cs_src;                                                                                  \
    (void)cs_dst;                                                                                  \
    scaled::to_565<Rows, Alpha::kNone>(src, w_src, h_src, s_src, dst, w_dst, h_dst, s_dst);        \
  }                                                                                                \
  void rsz_yuv444a8_to_rgb565a8(TAVO_CSC_RSZ_ARGS) {                                               \
    (void)cs_src;                                                                                  \
    (void)cs_dst;                                                                                  \
    scaled::to_565<Rows, Alpha::kPlane>(src, w_src, h_src, s_src, dst, w_dst, h_dst, s_dst);       \
  }                                                                                                \
  }

#endif  // TAVO_SRC_CSC_RSZ_REF_H
