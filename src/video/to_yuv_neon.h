// Packed RGB to YUV for AArch64 NEON: every kernel of the family, bit-exact with its
// reference.
#ifndef TAVO_SRC_VIDEO_TO_YUV_NEON_H
#define TAVO_SRC_VIDEO_TO_YUV_NEON_H

#include "video/to_yuv_ref.h"

namespace tavo::video::neon {
TAVO_VIDEO_TO_YUV_PAIRS(TAVO_TO_YUV_DECLARE)
}  // namespace tavo::video::neon

#endif  // TAVO_SRC_VIDEO_TO_YUV_NEON_H
