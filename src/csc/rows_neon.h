// Row drivers shared by the NEON conversion kernels: 16 pixels per step and a last
// step that ends at the row's end, overlapping the one before it (the pixels in
// the overlap are written twice with the same values). Rows narrower than 16
// pixels are copied into a small buffer, converted there and copied out, so no
// kernel reads or writes a byte beyond its row.
#ifndef TAVO_SRC_CSC_ROWS_NEON_H
#define TAVO_SRC_CSC_ROWS_NEON_H

#include <arm_neon.h>
#include <string.h>

#include "csc/kernels.h"
#include "csc/pixel.h"

namespace tavo::csc::neon {

// 16 pixels of up to four 8-bit source planes, 'in' bytes per pixel in each (1 for
// planes, 3 or 4 for packed byte slots), to up to four destination planes of 'out'
// bytes per pixel each (0 for an unused plane).
struct Shape {
  int planes_in, bytes_in;
  int planes_out, bytes_out[4];
};

// Runs step(in, out) over w pixels of one row. 'in' and 'out' are arrays of plane
// pointers at the step's first pixel. A width of 0 or less touches nothing: the
// short-row copies would take it as a huge byte count.
template <typename Step>
TAVO_INLINE void row16(const Shape &kShape, const uint8_t *const (&in)[4], uint8_t *const (&out)[4],
                       int w, Step &&step) {
  if (w <= 0) return;
  if (w >= 16) {
    int x = 0;
    auto at = [&](int x0) {
      const uint8_t *i[4];
      uint8_t *o[4];
      for (int k = 0; k < 4; k++) {
        i[k] = k < kShape.planes_in ? in[k] + kShape.bytes_in * x0 : nullptr;
        o[k] = k < kShape.planes_out ? out[k] + kShape.bytes_out[k] * x0 : nullptr;
      }
      step(i, o);
    };
    for (; x <= w - 16; x += 16) at(x);
    if (x < w) at(w - 16);
    return;
  }
  uint8_t tin[4][64] = {}, tout[4][64];
  const uint8_t *i[4];
  uint8_t *o[4];
  for (int k = 0; k < 4; k++) {
    i[k] = tin[k];
    o[k] = tout[k];
    if (k < kShape.planes_in) memcpy(tin[k], in[k], static_cast<size_t>(kShape.bytes_in) * w);
  }
  step(i, o);
  for (int k = 0; k < kShape.planes_out; k++)
    memcpy(out[k], tout[k], static_cast<size_t>(kShape.bytes_out[k]) * w);
}

// Whole pixels: 16 of them in the byte order of CS, from the R, G, B, A vectors.
template <int CS>
TAVO_INLINE void store_whole(uint8_t *d, uint8x16_t r, uint8x16_t g, uint8x16_t b, uint8x16_t a) {
  constexpr PixelOrder o = pixel_order(CS);
  const uint8x16_t c[4] = {r, g, b, a};
  if constexpr (o.bytes == 3)
    vst3q_u8(d, (uint8x16x3_t{{c[o.component[0]], c[o.component[1]], c[o.component[2]]}}));
  else
    vst4q_u8(d, (uint8x16x4_t{
                    {c[o.component[0]], c[o.component[1]], c[o.component[2]], c[o.component[3]]}}));
}

// True when byte slots 0..3 of dst are the bytes of one 4-byte pixel in order, with
// one pitch: the layout of a packed buffer, which whole-pixel stores can write.
TAVO_INLINE bool packed_slots(void *const dst[4], const int s_dst[4]) {
  const uint8_t *d = static_cast<const uint8_t *>(dst[0]);
  for (int k = 1; k < 4; k++)
    if (static_cast<const uint8_t *>(dst[k]) != d + k || s_dst[k] != s_dst[0]) return false;
  return true;
}

}  // namespace tavo::csc::neon

#endif  // TAVO_SRC_CSC_ROWS_NEON_H
