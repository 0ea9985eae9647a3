// YUV frames to packed RGB on x86-64 level 2 and up: every kernel of the family, with
// the reference's signatures and bit for bit its results (to_rgb_x86.cc).
#ifndef TAVO_SRC_VIDEO_TO_RGB_X86_H
#define TAVO_SRC_VIDEO_TO_RGB_X86_H

#include "video/to_rgb_ref.h"

namespace tavo::video::x86 {
using namespace tavo::video::ref;

TAVO_VIDEO_TO_RGB_PAIRS(TAVO_VIDEO_TO_RGB_DECLARE)
}  // namespace tavo::video::x86

#endif  // TAVO_SRC_VIDEO_TO_RGB_X86_H
