// Planar 8-bit RGB into packed and 16-bit layouts for x86-64 level 2 and up.
#ifndef TAVO_SRC_CSC_REPACK_X86_H
#define TAVO_SRC_CSC_REPACK_X86_H

#include "csc/repack_ref.h"

namespace tavo::csc::x86 {
using namespace tavo::csc::ref;
TAVO_CSC_KERNEL(r8g8b8_to_rgb888);
TAVO_CSC_KERNEL(r8g8b8_to_rgba8888);
TAVO_CSC_KERNEL(r8g8b8a8_to_rgba8888);
// Byte slots: rows whose slots form whole pixels take the vector rows, others go
// byte by byte.
TAVO_CSC_KERNEL(r8g8b8_to_argb8888);
TAVO_CSC_KERNEL(r8g8b8a8_to_argb8888);
TAVO_CSC_KERNEL(r8g8b8_to_bgra8888);
TAVO_CSC_KERNEL(r8g8b8a8_to_bgra8888);
TAVO_CSC_KERNEL(r8g8b8_to_rgb565);
TAVO_CSC_KERNEL(x8y8z8_to_xyz565a8);
TAVO_CSC_KERNEL(x8y8z8a8_to_xyz565a8);
// Packed pixels (alpha at byte 2, one pitch) take the vector rows, other slot
// layouts the reference.
TAVO_CSC_KERNEL(r8g8b8a8_to_rgba5658);
}  // namespace tavo::csc::x86

#endif  // TAVO_SRC_CSC_REPACK_X86_H
