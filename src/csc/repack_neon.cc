// Planar 8-bit RGB to packed whole pixels with NEON: interleaving stores of 16 pixels
// along the rows of rows_neon.h.
#include "csc/repack_neon.h"
#include "csc/rows_neon.h"

#include <limits.h>
#include <stdint.h>

namespace tavo::csc::neon {
namespace {

template <int CS, bool kAlpha>
TAVO_INLINE void pixels16(const uint8_t *const *in, uint8_t *d) {
  store_whole<CS>(d, vld1q_u8(in[0]), vld1q_u8(in[1]), vld1q_u8(in[2]),
                  kAlpha ? vld1q_u8(in[3]) : vdupq_n_u8(255));
}

}  // namespace

template <int CS, bool kAlpha>
void rgb_whole_rows(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
                    const int s_dst[4]) {
  constexpr PixelOrder o = pixel_order(CS);
  // Loads and stores alone: the loop's addressing is its cost (see Shape).
  constexpr Shape shape{kAlpha ? 4 : 3, 1, 1, {o.bytes, 0, 0, 0}, true};
  // Rows that follow each other with no gap, in every plane, are one long row: the
  // row set-up is paid once, not once per row. The byte offsets in the row must stay
  // within an int.
  if (h > 1 && w > 0 && s_src[0] == w && s_dst[0] == o.bytes * w &&
      int64_t{w} * h * o.bytes <= INT_MAX) {
    w *= h;
    h = 1;
  }
  for (int y = 0; y < h; y++) {
    const uint8_t *const in[4] = {src_row(src[0], s_src[0], y), src_row(src[1], s_src[0], y),
                                  src_row(src[2], s_src[0], y),
                                  kAlpha ? src_row(src[3], s_src[0], y) : nullptr};
    uint8_t *const out[4] = {dst_row(dst[o.start], s_dst[0], y), nullptr, nullptr, nullptr};
    row16(shape, in, out, w,
          [](const uint8_t *const *i, uint8_t *const *po) { pixels16<CS, kAlpha>(i, po[0]); });
  }
}

// The forms that the kernels and the scaled conversions call.
template void rgb_whole_rows<400, false>(void *const[4], int, int, const int[4], void *const[4],
                                         const int[4]);
template void rgb_whole_rows<401, false>(void *const[4], int, int, const int[4], void *const[4],
                                         const int[4]);
template void rgb_whole_rows<500, false>(void *const[4], int, int, const int[4], void *const[4],
                                         const int[4]);
template void rgb_whole_rows<501, false>(void *const[4], int, int, const int[4], void *const[4],
                                         const int[4]);
template void rgb_whole_rows<502, false>(void *const[4], int, int, const int[4], void *const[4],
                                         const int[4]);
template void rgb_whole_rows<503, false>(void *const[4], int, int, const int[4], void *const[4],
                                         const int[4]);
template void rgb_whole_rows<500, true>(void *const[4], int, int, const int[4], void *const[4],
                                        const int[4]);
template void rgb_whole_rows<501, true>(void *const[4], int, int, const int[4], void *const[4],
                                        const int[4]);
template void rgb_whole_rows<502, true>(void *const[4], int, int, const int[4], void *const[4],
                                        const int[4]);
template void rgb_whole_rows<503, true>(void *const[4], int, int, const int[4], void *const[4],
                                        const int[4]);

namespace {

template <int CS, bool kAlpha>
TAVO_INLINE void to_whole(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
                          const int s_dst[4]) {
  rgb_whole_rows<CS, kAlpha>(src, w, h, s_src, dst, s_dst);
}

}  // namespace

// The whole-pixel kernels, over to_whole above.
#include "csc/repack_glue.h"

}  // namespace tavo::csc::neon
