// YUV frames to packed RGB on AArch64 NEON: every kernel of the family, bit-exact with
// the references (to_rgb_neon.cc says how).
#ifndef TAVO_SRC_VIDEO_TO_RGB_NEON_H
#define TAVO_SRC_VIDEO_TO_RGB_NEON_H

#include "video/to_rgb_ref.h"

namespace tavo::video::neon {
// Kernels without a NEON version (none today) take the reference.
using namespace tavo::video::ref;

TAVO_VIDEO_TO_RGB_PAIRS(TAVO_VIDEO_TO_RGB_DECLARE)
}  // namespace tavo::video::neon

#endif  // TAVO_SRC_VIDEO_TO_RGB_NEON_H
