// Packed RGB to YUV for AArch64 NEON: no vector versions yet, so every kernel
// is its reference.
#ifndef TAVO_SRC_VIDEO_TO_YUV_NEON_H
#define TAVO_SRC_VIDEO_TO_YUV_NEON_H

#include "video/to_yuv_ref.h"

namespace tavo::video::neon {
using namespace tavo::video::ref;
}  // namespace tavo::video::neon

#endif  // TAVO_SRC_VIDEO_TO_YUV_NEON_H
