// RGB to YUV 4:4:4, the exported kernels: each runs the version built for this target.
#include "csc/rgb2yuv_ref.h"
#if TAVO_HAVE_NEON
#include "csc/rgb2yuv_neon.h"
#elif TAVO_X86_LEVEL >= 2
#include "csc/rgb2yuv_x86.h"
#endif
#include "tavo/csc.h"

namespace tavo::csc {
namespace impl = TAVO_KERNELS;
}

namespace impl = tavo::csc::impl;

extern "C" {

TAVO_CSC_EXPORT(tavo_csc_r8g8b8_to_yuv444, impl::r8g8b8_to_yuv444)
TAVO_CSC_EXPORT(tavo_csc_r8g8b8a8_to_yuv444a8, impl::r8g8b8a8_to_yuv444a8)
TAVO_CSC_EXPORT(tavo_csc_rgb888_to_yuv444, impl::rgb888_to_yuv444)
TAVO_CSC_EXPORT(tavo_csc_rgba8888_to_yuv444a8, impl::rgba8888_to_yuv444a8)
TAVO_CSC_EXPORT(tavo_csc_rgb565_to_yuv444, impl::rgb565_to_yuv444)

}  // extern "C"
