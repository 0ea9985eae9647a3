// Packed RGB to YUV for x86-64 level 2 and up: no vector versions yet, so every kernel
// is its reference.
#ifndef TAVO_SRC_VIDEO_TO_YUV_X86_H
#define TAVO_SRC_VIDEO_TO_YUV_X86_H

#include "video/to_yuv_ref.h"

namespace tavo::video::x86 {
using namespace tavo::video::ref;
}  // namespace tavo::video::x86

#endif  // TAVO_SRC_VIDEO_TO_YUV_X86_H
