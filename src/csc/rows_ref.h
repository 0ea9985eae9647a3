// The row writers of the reference conversions to RGB layouts, shared by the YUV
// and the RGB sources: each source sample triple is made R, G, B by to_rgb (the
// colour formula, or nothing for RGB planes) and stored in the destination layout.
#ifndef TAVO_SRC_CSC_ROWS_REF_H
#define TAVO_SRC_CSC_ROWS_REF_H

#include "csc/kernels.h"
#include "csc/pixel.h"

namespace tavo::csc::ref {

// Whole pixels in the byte order of CS from planes 0, 1, 2 and, with kAlpha, the
// alpha of plane 3 (255 without); every source plane steps by s_src[0].
template <int CS, bool kAlpha, typename ToRgb>
void rows_to_whole(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
                   const int s_dst[4], ToRgb to_rgb) {
  constexpr PixelOrder o = pixel_order(CS);
  for (int y = 0; y < h; y++) {
    const uint8_t *__restrict p0 = src_row(src[0], s_src[0], y),
                              *__restrict p1 = src_row(src[1], s_src[0], y),
                              *__restrict p2 = src_row(src[2], s_src[0], y);
    const uint8_t *__restrict pa = kAlpha ? src_row(src[3], s_src[0], y) : nullptr;
    uint8_t *__restrict d = dst_row(dst[o.start], s_dst[0], y);
    for (int x = 0; x < w; x++) {
      const Rgb c = to_rgb(p0[x], p1[x], p2[x]);
      const uint8_t comp[4] = {c.r, c.g, c.b, kAlpha ? pa[x] : uint8_t{255}};
      store_pixel<CS>(d + o.bytes * x, comp);
    }
  }
}

// The whole-pixel kernels take the byte order from cs_dst (with_order24/32).
template <bool kAlpha, typename ToRgb>
void rows_to_whole24(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
                     const int s_dst[4], int cs_dst, ToRgb to_rgb) {
  with_order24(cs_dst, [&](auto cs) {
    rows_to_whole<decltype(cs)::value, kAlpha>(src, w, h, s_src, dst, s_dst, to_rgb);
  });
}
template <bool kAlpha, typename ToRgb>
void rows_to_whole32(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
                     const int s_dst[4], int cs_dst, ToRgb to_rgb) {
  with_order32(cs_dst, [&](auto cs) {
    rows_to_whole<decltype(cs)::value, kAlpha>(src, w, h, s_src, dst, s_dst, to_rgb);
  });
}

// Byte slots, 4 bytes per pixel: component k (R, G, B, A) goes through dst[slot[k]],
// each element with its own pitch, and each source plane steps by its own pitch.
template <bool kAlpha, typename ToRgb>
void rows_to_slots(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
                   const int s_dst[4], const int (&slot)[4], ToRgb to_rgb) {
  for (int y = 0; y < h; y++) {
    const uint8_t *__restrict p0 = src_row(src[0], s_src[0], y),
                              *__restrict p1 = src_row(src[1], s_src[1], y),
                              *__restrict p2 = src_row(src[2], s_src[2], y);
    const uint8_t *__restrict pa = kAlpha ? src_row(src[3], s_src[3], y) : nullptr;
    uint8_t *__restrict dr = dst_row(dst[slot[0]], s_dst[slot[0]], y),
                        *__restrict dg = dst_row(dst[slot[1]], s_dst[slot[1]], y),
                        *__restrict db = dst_row(dst[slot[2]], s_dst[slot[2]], y),
                        *__restrict da = dst_row(dst[slot[3]], s_dst[slot[3]], y);
    for (int x = 0; x < w; x++) {
      const Rgb c = to_rgb(p0[x], p1[x], p2[x]);
      dr[4 * x] = c.r;
      dg[4 * x] = c.g;
      db[4 * x] = c.b;
      da[4 * x] = kAlpha ? pa[x] : 255;
    }
  }
}

// The slots of R, G, B, A in the ARGB and BGRA layouts.
constexpr int kArgbSlots[4] = {1, 2, 3, 0};
constexpr int kBgraSlots[4] = {2, 1, 0, 3};

// rgb565 plane 0 from three 8-bit planes, each sample triple made R, G, B by to_rgb
// (the colour formula, or nothing for RGB planes), and with kAlphaPlane an alpha
// plane 1 of 255 or of source plane 3. The references of both source families.
template <bool kAlphaPlane, bool kSourceAlpha, typename ToRgb>
void rows_to_565(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
                 const int s_dst[4], ToRgb to_rgb) {
  for (int y = 0; y < h; y++) {
    const uint8_t *__restrict p0 = src_row(src[0], s_src[0], y),
                              *__restrict p1 = src_row(src[1], s_src[1], y),
                              *__restrict p2 = src_row(src[2], s_src[2], y);
    uint8_t *__restrict d = dst_row(dst[0], even_pitch(s_dst[0]), y);
    for (int x = 0; x < w; x++) {
      const Rgb c = to_rgb(p0[x], p1[x], p2[x]);
      store16(d, x, pack565(c.r, c.g, c.b));
    }
    if constexpr (kAlphaPlane) {
      uint8_t *__restrict da = dst_row(dst[1], s_dst[1], y);
      if constexpr (kSourceAlpha) {
        const uint8_t *__restrict pa = src_row(src[3], s_src[3], y);
        for (int x = 0; x < w; x++) da[x] = pa[x];
      } else {
        for (int x = 0; x < w; x++) da[x] = 255;
      }
    }
  }
}

// The 3-byte rgb565-plus-alpha layout from four 8-bit planes: the rgb565 field low
// byte first through dst[0], the alpha of plane 3 through dst[1], each with its own
// pitch (odd pitches included); to_rgb as for rows_to_565.
template <typename ToRgb>
void rows_to_5658(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
                  const int s_dst[4], ToRgb to_rgb) {
  for (int y = 0; y < h; y++) {
    const uint8_t *__restrict p0 = src_row(src[0], s_src[0], y),
                              *__restrict p1 = src_row(src[1], s_src[1], y),
                              *__restrict p2 = src_row(src[2], s_src[2], y),
                              *__restrict pa = src_row(src[3], s_src[3], y);
    uint8_t *__restrict d = dst_row(dst[0], s_dst[0], y), *__restrict da =
                                                              dst_row(dst[1], s_dst[1], y);
    for (int x = 0; x < w; x++) {
      const Rgb c = to_rgb(p0[x], p1[x], p2[x]);
      const uint16_t p = pack565(c.r, c.g, c.b);
      d[3 * x] = static_cast<uint8_t>(p);
      d[3 * x + 1] = static_cast<uint8_t>(p >> 8);
      da[3 * x] = pa[x];
    }
  }
}

}  // namespace tavo::csc::ref

#endif  // TAVO_SRC_CSC_ROWS_REF_H
