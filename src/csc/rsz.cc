// Exported scaled conversions, the step function and the conversions' weight table.
#include "csc/kernels.h"
#include "csc/rsz_ref.h"
#if TAVO_HAVE_NEON
#include "csc/rsz_neon.h"
#elif TAVO_X86_LEVEL >= 2
#include "csc/rsz_x86.h"
#endif
#include "tavo/csc.h"

namespace tavo::csc {
namespace impl = TAVO_KERNELS;
}

namespace impl = tavo::csc::impl;

extern "C" {

// Four tap weights sit at 4 * vertical phase + 32 * horizontal phase, upper row first: phases 2
// and 3 start at byte 104.
const unsigned char tavo_tbl_bilinear_rszw[256] = {TAVO_BILINEAR_WEIGHTS};

// Writes both outputs without checking sizes, so scaled::picture calls axis_fits before it unpacks
// and uses them.
TAVO_API void bilinear_rsz_step_size(int w_src, int h_src, int w_dst, int h_dst, int *xinfo,
                                     int *yinfo) {
  *xinfo = tavo::common::pack_axis(tavo::common::make_axis(w_src, w_dst));
  *yinfo = tavo::common::pack_axis(tavo::common::make_axis(h_src, h_dst));
}

// TAVO_KERNELS picks the namespace behind impl, which must supply all eight kernels. The shown
// ones ignore cs_src, and the rgb565 pair ignores cs_dst too.
TAVO_CSC_EXPORT(tavo_csc_rsz_r8g8b8_to_rgb888, impl::rsz_r8g8b8_to_rgb888)
TAVO_CSC_EXPORT(tavo_csc_rsz_r8g8b8_to_rgba8888, impl::rsz_r8g8b8_to_rgba8888)
TAVO_CSC_EXPORT(tavo_csc_rsz_r8g8b8a8_to_rgba8888, impl::rsz_r8g8b8a8_to_rgba8888)
TAVO_CSC_EXPORT(tavo_csc_rsz_yuv444_to_rgb888, impl::rsz_yuv444_to_rgb888)
TAVO_CSC_EXPORT(tavo_csc_rsz_yuv444_to_rgba8888, impl::rsz_yuv444_to_rgba8888)
TAVO_CSC_EXPORT(tavo_csc_rsz_yuv444a8_to_rgba8888, impl::rsz_yuv444a8_to_rgba8888)
TAVO_CSC_EXPORT(tavo_csc_rsz_yuv444_to_rgb565, impl::rsz_yuv444_to_rgb565)
TAVO_CSC_EXPORT(tavo_csc_rsz_yuv444a8_to_rgb565a8, impl::rsz_yuv444a8_to_rgb565a8)

}  // extern "C"
