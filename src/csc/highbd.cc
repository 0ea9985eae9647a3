// 10-bit planar YUV and RGB, the YUV 4:4:4 copy and the 16-bit 4:2:0 reduction, the exported
// kernels: each runs the version built for this target.
#include "csc/highbd_ref.h"
#if TAVO_HAVE_NEON
#include "csc/highbd_neon.h"
#elif TAVO_X86_LEVEL >= 2
#include "csc/highbd_x86.h"
#endif
#include "tavo/csc.h"

namespace tavo::csc {
namespace impl = TAVO_KERNELS;
}

namespace impl = tavo::csc::impl;

extern "C" {

TAVO_CSC_EXPORT(tavo_csc_p410_to_r10g10b10, impl::p410_to_r10g10b10)
TAVO_CSC_EXPORT(tavo_csc_r10g10b10_to_p410, impl::r10g10b10_to_p410)
TAVO_CSC_EXPORT(tavo_csc_yuv444x_to_yuv444x, impl::yuv444x_to_yuv444x)
TAVO_CSC_EXPORT(tavo_csc_p010_to_yuv420, impl::p010_to_yuv420)

}  // extern "C"
