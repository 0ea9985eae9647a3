// The row driver of the NEON conversion kernels: 16 pixels per step, two steps per
// loop iteration while 32 pixels remain, then one, and a last step that ends at the
// row's end, overlapping the one before it (the pixels in the overlap are written
// twice with the same values). Rows narrower than 16 pixels are copied into a small
// buffer, converted there and copied out, so no kernel reads or writes a byte beyond
// its row.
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
// With 'pinned', each plane pointer is hidden from the optimiser at every loop
// iteration, so that it keeps its own register and its loads take immediate offsets:
// GCC otherwise folds the pointers into one shared index, and on the wide cores a
// register-offset access costs an extra micro-op, which a loop that does little but
// load and store cannot hide. Loops with arithmetic to overlap gain nothing from it
// and lose a few instructions on the in-order cores.
struct Shape {
  int planes_in, bytes_in;
  int planes_out, bytes_out[4];
  bool pinned = false;
};

// Runs step(in, out) over w pixels of one row. 'in' and 'out' are arrays of plane
// pointers at the step's first pixel. The pointers move along the row, so that the
// loads and stores advance them themselves and the loop adds only a count and a
// compare. A width of 0 or less touches nothing: the short-row copies would take it
// as a huge byte count.
template <typename Step>
TAVO_INLINE void row16(const Shape &kShape, const uint8_t *const (&in)[4], uint8_t *const (&out)[4],
                       int w, Step &&step) {
  if (w <= 0) return;
  if (w >= 16) {
    // One variable per pointer, not an array: each stays in a register.
    // Unused planes stay null.
    const int pi = kShape.planes_in, po = kShape.planes_out, bi = kShape.bytes_in;
    const int b0 = kShape.bytes_out[0], b1 = kShape.bytes_out[1], b2 = kShape.bytes_out[2],
              b3 = kShape.bytes_out[3];
    const uint8_t *i0 = in[0], *i1 = pi > 1 ? in[1] : nullptr, *i2 = pi > 2 ? in[2] : nullptr,
                  *i3 = pi > 3 ? in[3] : nullptr;
    uint8_t *o0 = out[0], *o1 = po > 1 ? out[1] : nullptr, *o2 = po > 2 ? out[2] : nullptr,
            *o3 = po > 3 ? out[3] : nullptr;
    auto at = [&](int n) {
      const uint8_t *const i[4] = {i0 + bi * n, pi > 1 ? i1 + bi * n : nullptr,
                                   pi > 2 ? i2 + bi * n : nullptr, pi > 3 ? i3 + bi * n : nullptr};
      uint8_t *const o[4] = {o0 + b0 * n, po > 1 ? o1 + b1 * n : nullptr,
                             po > 2 ? o2 + b2 * n : nullptr, po > 3 ? o3 + b3 * n : nullptr};
      step(i, o);
    };
    auto advance = [&](int n) {
      i0 += bi * n, o0 += b0 * n;
      if (pi > 1) i1 += bi * n;
      if (pi > 2) i2 += bi * n;
      if (pi > 3) i3 += bi * n;
      if (po > 1) o1 += b1 * n;
      if (po > 2) o2 += b2 * n;
      if (po > 3) o3 += b3 * n;
    };
    int n = w;
    for (; n >= 32; n -= 32) {
      at(0);
      at(16);
      advance(32);
      if (kShape.pinned)
        __asm__(""
                : "+r"(i0), "+r"(i1), "+r"(i2), "+r"(i3), "+r"(o0), "+r"(o1), "+r"(o2), "+r"(o3));
    }
    if (n >= 16) {
      at(0);
      advance(16);
      n -= 16;
    }
    if (n > 0) at(n - 16);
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
