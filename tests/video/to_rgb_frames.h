// Test support of the conversions to packed RGB: the list of kernels with their
// references, source frames with guarded planes, and the reading of packed pixels.
#ifndef TAVO_TESTS_VIDEO_TO_RGB_FRAMES_H
#define TAVO_TESTS_VIDEO_TO_RGB_FRAMES_H

#include <array>
#include <vector>

#include "common/checkasm.h"
#include "tavo/video.h"
#include "video/to_rgb_ref.h"

namespace tavo::test::video {

// One conversion under test. Both functions have the same signature, so the checks can pass them
// identical arguments and compare what they write.
struct ToRgbKernel {
  const char *name;
  // TAVO_VL_ layout codes. They select the frame geometry and the pixel decoding in the helpers
  // below, and the tests hand them to the lookup.
  int src, dst;
  tavo_fn_video tested, reference;
};

// The table that drives the checks, the lookup test and the accuracy tests: an entry added here is
// picked up by their loops. It pairs eight sources with seven destinations, and the two 10-bit
// sources also with RGBA1010102, 58 entries in total. A new layout also needs its case in
// src_geometry or in dst_bytes and read_pixel, whose defaults would otherwise accept it silently.
inline const std::vector<ToRgbKernel> &to_rgb_kernels() {
  namespace ref = tavo::video::ref;
  // Built once, on the first call, and never changed, so callers may keep pointers to entries, as
  // the saturated colours test does.
  static const std::vector<ToRgbKernel> list = {
      {"i420_to_rgba8888", TAVO_VL_I420, TAVO_VL_RGBA8888, tavo_video_i420_to_rgba8888,
       ref::i420_to_rgba8888},
      {"i420_to_bgra8888", TAVO_VL_I420, TAVO_VL_BGRA8888, tavo_video_i420_to_bgra8888,
       ref::i420_to_bgra8888},
      {"i420_to_argb8888", TAVO_VL_I420, TAVO_VL_ARGB8888, tavo_video_i420_to_argb8888,
       ref::i420_to_argb8888},
      {"i420_to_abgr8888", TAVO_VL_I420, TAVO_VL_ABGR8888, tavo_video_i420_to_abgr8888,
       ref::i420_to_abgr8888},
      {"i420_to_rgb888", TAVO_VL_I420, TAVO_VL_RGB888, tavo_video_i420_to_rgb888,
       ref::i420_to_rgb888},
      {"i420_to_bgr888", TAVO_VL_I420, TAVO_VL_BGR888, tavo_video_i420_to_bgr888,
       ref::i420_to_bgr888},
      {"i420_to_rgb565", TAVO_VL_I420, TAVO_VL_RGB565, tavo_video_i420_to_rgb565,
       ref::i420_to_rgb565},
      {"i422_to_rgba8888", TAVO_VL_I422, TAVO_VL_RGBA8888, tavo_video_i422_to_rgba8888,
       ref::i422_to_rgba8888},
      {"i422_to_bgra8888", TAVO_VL_I422, TAVO_VL_BGRA8888, tavo_video_i422_to_bgra8888,
       ref::i422_to_bgra8888},
      {"i422_to_argb8888", TAVO_VL_I422, TAVO_VL_ARGB8888, tavo_video_i422_to_argb8888,
       ref::i422_to_argb8888},
      {"i422_to_abgr8888", TAVO_VL_I422, TAVO_VL_ABGR8888, tavo_video_i422_to_abgr8888,
       ref::i422_to_abgr8888},
      {"i422_to_rgb888", TAVO_VL_I422, TAVO_VL_RGB888, tavo_video_i422_to_rgb888,
       ref::i422_to_rgb888},
      {"i422_to_bgr888", TAVO_VL_I422, TAVO_VL_BGR888, tavo_video_i422_to_bgr888,
       ref::i422_to_bgr888},
      {"i422_to_rgb565", TAVO_VL_I422, TAVO_VL_RGB565, tavo_video_i422_to_rgb565,
       ref::i422_to_rgb565},
      {"i444_to_rgba8888", TAVO_VL_I444, TAVO_VL_RGBA8888, tavo_video_i444_to_rgba8888,
       ref::i444_to_rgba8888},
      {"i444_to_bgra8888", TAVO_VL_I444, TAVO_VL_BGRA8888, tavo_video_i444_to_bgra8888,
       ref::i444_to_bgra8888},
      {"i444_to_argb8888", TAVO_VL_I444, TAVO_VL_ARGB8888, tavo_video_i444_to_argb8888,
       ref::i444_to_argb8888},
      {"i444_to_abgr8888", TAVO_VL_I444, TAVO_VL_ABGR8888, tavo_video_i444_to_abgr8888,
       ref::i444_to_abgr8888},
      {"i444_to_rgb888", TAVO_VL_I444, TAVO_VL_RGB888, tavo_video_i444_to_rgb888,
       ref::i444_to_rgb888},
      {"i444_to_bgr888", TAVO_VL_I444, TAVO_VL_BGR888, tavo_video_i444_to_bgr888,
       ref::i444_to_bgr888},
      {"i444_to_rgb565", TAVO_VL_I444, TAVO_VL_RGB565, tavo_video_i444_to_rgb565,
       ref::i444_to_rgb565},
      {"i400_to_rgba8888", TAVO_VL_I400, TAVO_VL_RGBA8888, tavo_video_i400_to_rgba8888,
       ref::i400_to_rgba8888},
      {"i400_to_bgra8888", TAVO_VL_I400, TAVO_VL_BGRA8888, tavo_video_i400_to_bgra8888,
       ref::i400_to_bgra8888},
      {"i400_to_argb8888", TAVO_VL_I400, TAVO_VL_ARGB8888, tavo_video_i400_to_argb8888,
       ref::i400_to_argb8888},
      {"i400_to_abgr8888", TAVO_VL_I400, TAVO_VL_ABGR8888, tavo_video_i400_to_abgr8888,
       ref::i400_to_abgr8888},
      {"i400_to_rgb888", TAVO_VL_I400, TAVO_VL_RGB888, tavo_video_i400_to_rgb888,
       ref::i400_to_rgb888},
      {"i400_to_bgr888", TAVO_VL_I400, TAVO_VL_BGR888, tavo_video_i400_to_bgr888,
       ref::i400_to_bgr888},
      {"i400_to_rgb565", TAVO_VL_I400, TAVO_VL_RGB565, tavo_video_i400_to_rgb565,
       ref::i400_to_rgb565},
      {"nv12_to_rgba8888", TAVO_VL_NV12, TAVO_VL_RGBA8888, tavo_video_nv12_to_rgba8888,
       ref::nv12_to_rgba8888},
      {"nv12_to_bgra8888", TAVO_VL_NV12, TAVO_VL_BGRA8888, tavo_video_nv12_to_bgra8888,
       ref::nv12_to_bgra8888},
      {"nv12_to_argb8888", TAVO_VL_NV12, TAVO_VL_ARGB8888, tavo_video_nv12_to_argb8888,
       ref::nv12_to_argb8888},
      {"nv12_to_abgr8888", TAVO_VL_NV12, TAVO_VL_ABGR8888, tavo_video_nv12_to_abgr8888,
       ref::nv12_to_abgr8888},
      {"nv12_to_rgb888", TAVO_VL_NV12, TAVO_VL_RGB888, tavo_video_nv12_to_rgb888,
       ref::nv12_to_rgb888},
      {"nv12_to_bgr888", TAVO_VL_NV12, TAVO_VL_BGR888, tavo_video_nv12_to_bgr888,
       ref::nv12_to_bgr888},
      {"nv12_to_rgb565", TAVO_VL_NV12, TAVO_VL_RGB565, tavo_video_nv12_to_rgb565,
       ref::nv12_to_rgb565},
      {"nv21_to_rgba8888", TAVO_VL_NV21, TAVO_VL_RGBA8888, tavo_video_nv21_to_rgba8888,
       ref::nv21_to_rgba8888},
      {"nv21_to_bgra8888", TAVO_VL_NV21, TAVO_VL_BGRA8888, tavo_video_nv21_to_bgra8888,
       ref::nv21_to_bgra8888},
      {"nv21_to_argb8888", TAVO_VL_NV21, TAVO_VL_ARGB8888, tavo_video_nv21_to_argb8888,
       ref::nv21_to_argb8888},
      {"nv21_to_abgr8888", TAVO_VL_NV21, TAVO_VL_ABGR8888, tavo_video_nv21_to_abgr8888,
       ref::nv21_to_abgr8888},
      {"nv21_to_rgb888", TAVO_VL_NV21, TAVO_VL_RGB888, tavo_video_nv21_to_rgb888,
       ref::nv21_to_rgb888},
      {"nv21_to_bgr888", TAVO_VL_NV21, TAVO_VL_BGR888, tavo_video_nv21_to_bgr888,
       ref::nv21_to_bgr888},
      {"nv21_to_rgb565", TAVO_VL_NV21, TAVO_VL_RGB565, tavo_video_nv21_to_rgb565,
       ref::nv21_to_rgb565},
      {"i010_to_rgba8888", TAVO_VL_I010, TAVO_VL_RGBA8888, tavo_video_i010_to_rgba8888,
       ref::i010_to_rgba8888},
      {"i010_to_bgra8888", TAVO_VL_I010, TAVO_VL_BGRA8888, tavo_video_i010_to_bgra8888,
       ref::i010_to_bgra8888},
      {"i010_to_argb8888", TAVO_VL_I010, TAVO_VL_ARGB8888, tavo_video_i010_to_argb8888,
       ref::i010_to_argb8888},
      {"i010_to_abgr8888", TAVO_VL_I010, TAVO_VL_ABGR8888, tavo_video_i010_to_abgr8888,
       ref::i010_to_abgr8888},
      {"i010_to_rgb888", TAVO_VL_I010, TAVO_VL_RGB888, tavo_video_i010_to_rgb888,
       ref::i010_to_rgb888},
      {"i010_to_bgr888", TAVO_VL_I010, TAVO_VL_BGR888, tavo_video_i010_to_bgr888,
       ref::i010_to_bgr888},
      {"i010_to_rgb565", TAVO_VL_I010, TAVO_VL_RGB565, tavo_video_i010_to_rgb565,
       ref::i010_to_rgb565},
      {"i010_to_rgba1010102", TAVO_VL_I010, TAVO_VL_RGBA1010102, tavo_video_i010_to_rgba1010102,
       ref::i010_to_rgba1010102},
      {"p010_to_rgba8888", TAVO_VL_P010, TAVO_VL_RGBA8888, tavo_video_p010_to_rgba8888,
       ref::p010_to_rgba8888},
      {"p010_to_bgra8888", TAVO_VL_P010, TAVO_VL_BGRA8888, tavo_video_p010_to_bgra8888,
       ref::p010_to_bgra8888},
      {"p010_to_argb8888", TAVO_VL_P010, TAVO_VL_ARGB8888, tavo_video_p010_to_argb8888,
       ref::p010_to_argb8888},
      {"p010_to_abgr8888", TAVO_VL_P010, TAVO_VL_ABGR8888, tavo_video_p010_to_abgr8888,
       ref::p010_to_abgr8888},
      {"p010_to_rgb888", TAVO_VL_P010, TAVO_VL_RGB888, tavo_video_p010_to_rgb888,
       ref::p010_to_rgb888},
      {"p010_to_bgr888", TAVO_VL_P010, TAVO_VL_BGR888, tavo_video_p010_to_bgr888,
       ref::p010_to_bgr888},
      {"p010_to_rgb565", TAVO_VL_P010, TAVO_VL_RGB565, tavo_video_p010_to_rgb565,
       ref::p010_to_rgb565},
      {"p010_to_rgba1010102", TAVO_VL_P010, TAVO_VL_RGBA1010102, tavo_video_p010_to_rgba1010102,
       ref::p010_to_rgba1010102},
  };
  return list;
}

// The geometry of a source layout, written from the layout descriptions of
// tavo/video.h.
struct SrcGeometry {
  int bytes;       // per sample
  int planes;      // 1 to 3
  // Both are 0 for I400. In an interleaved layout a column is one pair of chroma samples, not one
  // sample.
  int cw, ch;      // chroma plane columns and rows for a w x h frame
  // Excludes any padding, and counts both samples of a pair when the layout is interleaved.
  int chroma_row;  // bytes of a chroma row's samples
  // Both chroma components share plane 1, in alternating samples.
  bool interleaved;
};
inline SrcGeometry src_geometry(int layout, int w, int h) {
  const bool ten = layout == TAVO_VL_I010 || layout == TAVO_VL_P010;
  // Halves are rounded up, so the last column or row of an odd frame still has chroma: 5 x 3 gives
  // 3 columns and 2 rows.
  const int hw = (w + 1) / 2, hh = (h + 1) / 2;
  switch (layout) {
    // With one plane, loops over the chroma planes starting at index 1 do nothing, so the zero
    // sizes never reach an allocation.
    case TAVO_VL_I400: return {1, 1, 0, 0, 0, false};
    case TAVO_VL_I444: return {1, 3, w, h, w, false};
    // Only the columns are halved; chroma keeps the full height.
    case TAVO_VL_I422: return {1, 3, hw, h, hw, false};
    case TAVO_VL_NV12:
    // Two one-byte samples per pair, so at odd widths a chroma row is longer than the luma row:
    // width 5 gives 6 bytes.
    case TAVO_VL_NV21: return {1, 2, hw, hh, 2 * hw, true};
    // Two samples of two bytes each per pair: width 5 gives 3 pairs and 12 bytes.
    case TAVO_VL_P010: return {2, 2, hw, hh, 4 * hw, true};
    // Any layout without a case of its own also ends here and is treated as planar 4:2:0, with one
    // byte per sample unless it is I010.
    default: return {ten ? 2 : 1, 3, hw, hh, (ten ? 2 : 1) * hw, false};  // I420, I010
  }
}
// True for the layouts that store a sample in two bytes; put_sample depends on that.
inline bool is_10bit(int layout) { return layout == TAVO_VL_I010 || layout == TAVO_VL_P010; }
// Whatever is not named here counts as 4 bytes, which covers the four 8888 orders and RGBA1010102.
inline int dst_bytes(int layout) {
  return layout == TAVO_VL_RGB888 || layout == TAVO_VL_BGR888 ? 3
         : layout == TAVO_VL_RGB565                           ? 2
                                                              : 4;
}

// R, G, B, A of pixel x of a packed row, each in the destination's own bits.
inline std::array<int, 4> read_pixel(int layout, const uint8_t *row, int x) {
  // The row pointer may have any alignment, so pixels are read byte by byte and assembled by hand.
  const uint8_t *p = row + dst_bytes(layout) * x;
  switch (layout) {
    // The layout name gives the order of the bytes in memory, lowest address first; the indices
    // put them back into R, G, B, A.
    case TAVO_VL_RGBA8888: return {p[0], p[1], p[2], p[3]};
    case TAVO_VL_BGRA8888: return {p[2], p[1], p[0], p[3]};
    case TAVO_VL_ARGB8888: return {p[1], p[2], p[3], p[0]};
    case TAVO_VL_ABGR8888: return {p[3], p[2], p[1], p[0]};
    // There is no alpha byte, so 255 stands in for it and a caller can test alpha the same way for
    // every 8-bit destination.
    case TAVO_VL_RGB888: return {p[0], p[1], p[2], 255};
    case TAVO_VL_BGR888: return {p[2], p[1], p[0], 255};
    case TAVO_VL_RGB565: {
      // Low byte first, whatever the byte order of the host. Bytes 0x1F, 0xF8 make 0xF81F, which
      // is R 31, G 0, B 31.
      const int v = p[0] | p[1] << 8;
      // v has at most 16 bits, so red needs no mask after the shift.
      return {v >> 11, (v >> 5) & 63, v & 31, 255};
    }
    default: {
      // R sits in the lowest ten bits and alpha in the top two: 0xC00003FF is R 1023, G 0, B 0, A
      // 3. The last byte is made unsigned before its shift, because 128 or more shifted by 24 does
      // not fit a signed int.
      const uint32_t v = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
      return {static_cast<int>(v & 1023), static_cast<int>(v >> 10 & 1023),
              static_cast<int>(v >> 20 & 1023), static_cast<int>(v >> 30)};
    }
  }
}

// A source frame: each plane guarded, 'extra' spare bytes per row, plane k starting
// 'misalign' + k bytes past a 64-byte boundary.
struct SrcFrame {
  // Owns the memory that args() points into, so the frame has to outlive any call that uses those
  // pointers.
  std::vector<Plane<uint8_t>> planes;
  // The spare bytes are the same for each plane, not scaled to its width. P010 at 5 x 3 with 7
  // spare bytes has a luma stride of 17 and a chroma stride of 19.
  SrcFrame(int layout, int w, int h, int extra = 0, int misalign = 0) {
    const SrcGeometry g = src_geometry(layout, w, h);
    planes.emplace_back(w * g.bytes, h, w * g.bytes + extra, misalign);
    for (int k = 1; k < g.planes; k++)
      planes.emplace_back(g.chroma_row, g.ch, g.chroma_row + extra, misalign + k);
  }
  // Addresses and pitches as a caller passes them; bottom-up gives the last row and
  // the negated pitch.
  void args(const void *(&src)[3], int (&pitch)[3], bool bottom_up = false) const {
    // Clears all three slots first: callers pass uninitialised arrays, and a layout with one or
    // two planes would leave the rest undefined.
    for (int k = 0; k < 3; k++) {
      src[k] = nullptr;
      pitch[k] = 0;
    }
    for (size_t k = 0; k < planes.size(); k++) {
      const Plane<uint8_t> &p = planes[k];
      // The height test keeps an empty plane from asking for row -1. With 3 rows of stride 40,
      // bottom-up starts at offset 80 and the pitch of -40 leads to 40 and then 0.
      src[k] = bottom_up && p.h() > 0 ? p.row(p.h() - 1) : p.data();
      pitch[k] = bottom_up ? -p.stride_bytes() : p.stride_bytes();
    }
  }
};

// 10-bit sample value v as the layout stores it, in the two bytes at p.
inline void put_sample(int layout, uint8_t *p, int v) {
  // An 8-bit layout gets exactly one byte, so the neighbouring sample is untouched. The value has
  // to be 0 to 255, since the cast drops higher bits.
  if (!is_10bit(layout)) {
    p[0] = static_cast<uint8_t>(v);
    return;
  }
  // P010 holds the value in the upper ten bits of the word and I010 in the lower ten: 1023 becomes
  // 0xFFC0 or 0x03FF.
  const int word = layout == TAVO_VL_P010 ? v << 6 : v;
  // Low byte first, independent of the host, so 0xFFC0 is stored as 0xC0, 0xFF.
  p[0] = static_cast<uint8_t>(word);
  p[1] = static_cast<uint8_t>(word >> 8);
}

}  // namespace tavo::test::video

#endif  // TAVO_TESTS_VIDEO_TO_RGB_FRAMES_H
