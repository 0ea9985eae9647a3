// Planar 8-bit RGB into packed and 16-bit layouts with NEON.
#ifndef TAVO_SRC_CSC_REPACK_NEON_H
#define TAVO_SRC_CSC_REPACK_NEON_H

#include "csc/repack_ref.h"

namespace tavo::csc::neon {
// The kernels' loop, which the scaled conversions run on the planes they resample:
// whole pixels in the byte order of CS from planes 0..2 (and the alpha plane 3 with
// kAlpha), every plane stepping by s_src[0], to the rows of dst[start] stepping by
// s_dst[0]. Instantiated for the byte orders of the kernels.
template <int CS, bool kAlpha>
void rgb_whole_rows(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
                    const int s_dst[4]);

TAVO_CSC_KERNEL(r8g8b8_to_rgb888);
TAVO_CSC_KERNEL(r8g8b8_to_rgba8888);
TAVO_CSC_KERNEL(r8g8b8a8_to_rgba8888);
// The compiler's vectorisation of the references is as fast here.
using ref::r8g8b8_to_argb8888;
using ref::r8g8b8_to_bgra8888;
using ref::r8g8b8_to_rgb565;
using ref::r8g8b8a8_to_argb8888;
using ref::r8g8b8a8_to_bgra8888;
using ref::r8g8b8a8_to_rgba5658;
using ref::x8y8z8_to_xyz565a8;
using ref::x8y8z8a8_to_xyz565a8;
}  // namespace tavo::csc::neon

#endif  // TAVO_SRC_CSC_REPACK_NEON_H
