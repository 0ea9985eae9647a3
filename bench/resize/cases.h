// The benchmarked resizes: tavo and its peers on the same pictures.
#ifndef TAVO_BENCH_RESIZE_CASES_H
#define TAVO_BENCH_RESIZE_CASES_H

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "tavo/csc.h"
#include "tavo/resize.h"
#if TAVO_BENCH_LIBYUV
#include "libyuv/convert_argb.h"
#include "libyuv/scale.h"
#include "libyuv/scale_argb.h"
#endif

namespace tavo::bench {

// kGrayLines: the gray case through a line-mode resizer fed 16 rows at a time (the
// peers resize the whole picture, as for kGray).
enum class Kind { kRgba, kGray, kGrayLines, kYuvToRgba };

// Sizes are in pixels; strides and buffer sizes follow from them and from the kind.
struct Resize {
  const char *name;
  Kind kind;
  int w_src, h_src, w_dst, h_dst;
};

const Resize kResizes[] = {
    {"rgba_1920x1080_to_1280x720", Kind::kRgba, 1920, 1080, 1280, 720},
    {"rgba_640x360_to_1280x720", Kind::kRgba, 640, 360, 1280, 720},
    {"rgba_1280x720_to_640x360", Kind::kRgba, 1280, 720, 640, 360},
    {"gray_1920x1080_to_960x540", Kind::kGray, 1920, 1080, 960, 540},
    {"gray_1920x1080_to_960x540_lines16", Kind::kGrayLines, 1920, 1080, 960, 540},
    {"yuv444_to_rgba_1280x720_to_640x360", Kind::kYuvToRgba, 1280, 720, 640, 360},
    {"yuv444_to_rgba_640x360_to_1280x720", Kind::kYuvToRgba, 640, 360, 1280, 720},
};

// Pictures of one case, filled with a smooth pattern plus noise.
struct Buffers {
  // This is a reference, so the Resize must outlive the Buffers; the entries of kResizes do.
  const Resize &r;
  // Bytes per pixel within one plane. The YUV case has 1 for each of its three source planes and 4
  // for its packed destination.
  int bpp_src, bpp_dst;
  // Pointers that a case does not use stay null, which lets the destructor free all of them
  // without asking for the kind.
  uint8_t *src[3] = {}, *dst = nullptr, *tmp[3] = {};
  explicit Buffers(const Resize &rz) : r(rz) {
    bpp_src = r.kind == Kind::kRgba ? 4 : 1;
    bpp_dst = r.kind == Kind::kGray || r.kind == Kind::kGrayLines ? 1 : 4;
    const int planes = r.kind == Kind::kYuvToRgba ? 3 : 1;
    for (int p = 0; p < planes; p++) {
      const size_t n = static_cast<size_t>(r.w_src) * r.h_src * bpp_src;
      src[p] = static_cast<uint8_t *>(malloc(n));
      // The pattern is the same in every run, and its step differs by plane: 3, 4, then 5. In
      // plane 0, byte 2048 is 6144 + 1 = 6145, which wraps to 1.
      for (size_t i = 0; i < n; i++) src[p][i] = static_cast<uint8_t>(i * (p + 3) + (i >> 11));
      // These planes hold the scaled but not yet converted picture, so they have the destination's
      // size. Only libyuv() uses them.
      if (r.kind == Kind::kYuvToRgba)
        tmp[p] = static_cast<uint8_t *>(malloc(static_cast<size_t>(r.w_dst) * r.h_dst));
    }
    dst = static_cast<uint8_t *>(calloc(static_cast<size_t>(r.w_dst) * r.h_dst, bpp_dst));
  }
  ~Buffers() {
    for (int p = 0; p < 3; p++) free(src[p]), free(tmp[p]);
    free(dst);
  }
  // A copy would hold the same pointers, and both destructors would free them.
  Buffers(const Buffers &) = delete;
  Buffers &operator=(const Buffers &) = delete;

  // Runs the whole resize from src to dst, overwriting the last result. The step computation is
  // inside, so callers measure it with every call.
  void tavo() {
    int xinfo, yinfo;
    bilinear_rsz_step_size(r.w_src, r.h_src, r.w_dst, r.h_dst, &xinfo, &yinfo);
    switch (r.kind) {
      case Kind::kRgba:
        tavo_irsz8b8b8b8b_full(src[0], 4 * r.w_src, r.w_dst, r.h_dst, 4 * r.w_dst, dst, xinfo,
                               yinfo);
        break;
      case Kind::kGray:
        tavo_irsz8b_full(src[0], r.w_src, r.w_dst, r.h_dst, r.w_dst, dst, xinfo, yinfo);
        break;
      case Kind::kGrayLines: {
        const tavo_irsz_desc d = {TAVO_IRSZ_FMT_8B, TAVO_IRSZ_MODE_LINE,
                                  r.w_src,          r.h_src,
                                  r.w_src,          16,
                                  r.w_dst,          r.h_dst,
                                  r.w_dst,          dst};
        // The resizer is created and deleted within each call, so this case's figure includes both
        // as well as the resizing.
        struct tavo_irsz *rs = tavo_irsz_create(&d, nullptr);
        for (int y = 0; rs && y < r.h_src; y += 16) tavo_irsz(rs, src[0] + y * r.w_src, y, 16);
        tavo_irsz_delete(rs);
        break;
      }
      case Kind::kYuvToRgba: {
        void *s[4] = {src[0], src[1], src[2], nullptr};
        const int ss[4] = {r.w_src, r.w_src, r.w_src, 0};
        // The four channels share one interleaved picture: each pointer starts one byte after the
        // last and all use the same stride, 2560 bytes for a 640-pixel row.
        void *d[4] = {dst, dst + 1, dst + 2, dst + 3};
        const int ds[4] = {4 * r.w_dst, 4 * r.w_dst, 4 * r.w_dst, 4 * r.w_dst};
        tavo_csc_rsz_yuv444_to_rgba8888(s, r.w_src, r.h_src, ss, 13, d, r.w_dst, r.h_dst, ds, 500);
        break;
      }
    }
  }

#if TAVO_BENCH_LIBYUV
  void libyuv() {
    switch (r.kind) {
      case Kind::kRgba:
        libyuv::ARGBScale(src[0], 4 * r.w_src, r.w_src, r.h_src, dst, 4 * r.w_dst, r.w_dst, r.h_dst,
                          libyuv::kFilterBilinear);
        break;
      case Kind::kGray:
      case Kind::kGrayLines:
        libyuv::ScalePlane(src[0], r.w_src, r.w_src, r.h_src, dst, r.w_dst, r.w_dst, r.h_dst,
                           libyuv::kFilterBilinear);
        break;
      case Kind::kYuvToRgba:
        // Scaling comes first, so the conversion below handles destination pixels: 640 * 360 =
        // 230400 when going down from 1280x720. tavo() does both steps in one call.
        libyuv::I444Scale(src[0], r.w_src, src[1], r.w_src, src[2], r.w_src, r.w_src, r.h_src,
                          tmp[0], r.w_dst, tmp[1], r.w_dst, tmp[2], r.w_dst, r.w_dst, r.h_dst,
                          libyuv::kFilterBilinear);
        libyuv::J444ToARGB(tmp[0], r.w_dst, tmp[1], r.w_dst, tmp[2], r.w_dst, dst, 4 * r.w_dst,
                           r.w_dst, r.h_dst);
        break;
    }
  }
#endif
};

}  // namespace tavo::bench

#endif  // TAVO_BENCH_RESIZE_CASES_H
