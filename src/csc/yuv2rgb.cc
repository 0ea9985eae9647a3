// YUV 4:4:4 to RGB, the exported kernels: each runs the version built for this target.
#include "csc/yuv2rgb_ref.h"
#if TAVO_HAVE_NEON
#include "csc/yuv2rgb_neon.h"
#elif TAVO_X86_LEVEL >= 2
#include "csc/yuv2rgb_x86.h"
#endif
#include "tavo/csc.h"

namespace tavo::csc {
namespace impl = TAVO_KERNELS;
}

namespace impl = tavo::csc::impl;

extern "C" {

// Binds each exported C name to the kernel of the same name in impl, an alias of the namespace
// that TAVO_KERNELS names, so the choice of version is fixed at compile time. That namespace must
// therefore supply every name listed here; the NEON one meets this for yuv444a8_to_rgba5658 with a
// using-declaration of the reference.
TAVO_CSC_EXPORT(tavo_csc_yuv444_to_rgb888, impl::yuv444_to_rgb888)
TAVO_CSC_EXPORT(tavo_csc_yuv444_to_rgba8888, impl::yuv444_to_rgba8888)
TAVO_CSC_EXPORT(tavo_csc_yuv444a8_to_rgba8888, impl::yuv444a8_to_rgba8888)
TAVO_CSC_EXPORT(tavo_csc_yuv444_to_argb8888, impl::yuv444_to_argb8888)
TAVO_CSC_EXPORT(tavo_csc_yuv444a8_to_argb8888, impl::yuv444a8_to_argb8888)
TAVO_CSC_EXPORT(tavo_csc_yuv444_to_bgra8888, impl::yuv444_to_bgra8888)
TAVO_CSC_EXPORT(tavo_csc_yuv444a8_to_bgra8888, impl::yuv444a8_to_bgra8888)
TAVO_CSC_EXPORT(tavo_csc_yuv444_to_rgb565, impl::yuv444_to_rgb565)
TAVO_CSC_EXPORT(tavo_csc_yuv444_to_rgb565a8, impl::yuv444_to_rgb565a8)
TAVO_CSC_EXPORT(tavo_csc_yuv444a8_to_rgb565a8, impl::yuv444a8_to_rgb565a8)
TAVO_CSC_EXPORT(tavo_csc_yuv444a8_to_rgba5658, impl::yuv444a8_to_rgba5658)
TAVO_CSC_EXPORT(tavo_csc_yuv444_to_r8g8b8, impl::yuv444_to_r8g8b8)

}  // extern "C"
