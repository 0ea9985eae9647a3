// Planar 8-bit RGB into packed and 16-bit layouts, the references.
#ifndef TAVO_SRC_CSC_REPACK_REF_H
#define TAVO_SRC_CSC_REPACK_REF_H

#include "csc/kernels.h"

namespace tavo::csc::ref {
TAVO_CSC_KERNEL(r8g8b8_to_rgb888);
TAVO_CSC_KERNEL(r8g8b8_to_rgba8888);
TAVO_CSC_KERNEL(r8g8b8a8_to_rgba8888);
TAVO_CSC_KERNEL(r8g8b8_to_argb8888);
TAVO_CSC_KERNEL(r8g8b8a8_to_argb8888);
TAVO_CSC_KERNEL(r8g8b8_to_bgra8888);
TAVO_CSC_KERNEL(r8g8b8a8_to_bgra8888);
TAVO_CSC_KERNEL(r8g8b8_to_rgb565);
TAVO_CSC_KERNEL(x8y8z8_to_xyz565a8);
TAVO_CSC_KERNEL(x8y8z8a8_to_xyz565a8);
TAVO_CSC_KERNEL(r8g8b8a8_to_rgba5658);
}  // namespace tavo::csc::ref

#endif  // TAVO_SRC_CSC_REPACK_REF_H
