// YUV frames to packed RGB on AArch64 NEON: the references until vector versions exist.
#ifndef TAVO_SRC_VIDEO_TO_RGB_NEON_H
#define TAVO_SRC_VIDEO_TO_RGB_NEON_H

#include "video/to_rgb_ref.h"

namespace tavo::video::neon {
using namespace tavo::video::ref;
}  // namespace tavo::video::neon

#endif  // TAVO_SRC_VIDEO_TO_RGB_NEON_H
