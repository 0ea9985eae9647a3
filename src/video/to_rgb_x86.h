// YUV frames to packed RGB on x86-64 level 2 and up: the references until vector versions exist.
#ifndef TAVO_SRC_VIDEO_TO_RGB_X86_H
#define TAVO_SRC_VIDEO_TO_RGB_X86_H

#include "video/to_rgb_ref.h"

namespace tavo::video::x86 {
using namespace tavo::video::ref;
}  // namespace tavo::video::x86

#endif  // TAVO_SRC_VIDEO_TO_RGB_X86_H
