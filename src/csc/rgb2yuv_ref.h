// RGB to YUV 4:4:4, the references.
#ifndef TAVO_SRC_CSC_RGB2YUV_REF_H
#define TAVO_SRC_CSC_RGB2YUV_REF_H

#include "csc/kernels.h"

namespace tavo::csc::ref {
TAVO_CSC_KERNEL(r8g8b8_to_yuv444);
TAVO_CSC_KERNEL(r8g8b8a8_to_yuv444a8);
TAVO_CSC_KERNEL(rgb888_to_yuv444);
TAVO_CSC_KERNEL(rgba8888_to_yuv444a8);
TAVO_CSC_KERNEL(rgb565_to_yuv444);
}  // namespace tavo::csc::ref

#endif  // TAVO_SRC_CSC_RGB2YUV_REF_H
