// Packed RGB to YUV for x86-64 level 2 and up: every kernel of the family has a vector
// version (to_yuv_x86.cc), bit-exact with the reference.
#ifndef TAVO_SRC_VIDEO_TO_YUV_X86_H
#define TAVO_SRC_VIDEO_TO_YUV_X86_H

#include "video/to_yuv_ref.h"

namespace tavo::video::x86 {
using namespace tavo::video::ref;
TAVO_VIDEO_TO_YUV_PAIRS(TAVO_TO_YUV_DECLARE)
}  // namespace tavo::video::x86

#endif  // TAVO_SRC_VIDEO_TO_YUV_X86_H
