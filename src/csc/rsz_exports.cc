// Exported scaled conversions, the step function and the conversions' weight table.
#include "csc/rsz_scaled.h"
#include "tavo/csc.h"

namespace tavo::csc {
namespace impl = TAVO_KERNELS;
}

using namespace tavo::csc;

extern "C" {

// The kernels shift each weighted sum right by 6, so an entry's four weights must total 64 to keep
// flat areas unchanged.
const unsigned char tavo_tbl_bilinear_rszw[256] = {TAVO_BILINEAR_WEIGHTS};

// Each axis is packed into one int on its own; neither pointer may be null.
TAVO_API void bilinear_rsz_step_size(int w_src, int h_src, int w_dst, int h_dst, int *xinfo,
                                     int *yinfo) {
  *xinfo = tavo::rsz::pack_axis(tavo::rsz::make_axis(w_src, w_dst));
  *yinfo = tavo::rsz::pack_axis(tavo::rsz::make_axis(h_src, h_dst));
}

// The call relies on the parameter names that TAVO_CSC_RSZ_ARGS declares, so renaming one there
// breaks every forwarder.
#define TAVO_FORWARD(name)                                                          \
  TAVO_API void tavo_csc_##name(TAVO_CSC_RSZ_ARGS) {                                \
    impl::name(src, w_src, h_src, s_src, cs_src, dst, w_dst, h_dst, s_dst, cs_dst); \
  }
TAVO_FORWARD(rsz_r8g8b8_to_rgb888)
TAVO_FORWARD(rsz_r8g8b8_to_rgba8888)
TAVO_FORWARD(rsz_r8g8b8a8_to_rgba8888)
TAVO_FORWARD(rsz_yuv444_to_rgb888)
TAVO_FORWARD(rsz_yuv444_to_rgba8888)
TAVO_FORWARD(rsz_yuv444a8_to_rgba8888)
TAVO_FORWARD(rsz_yuv444_to_rgb565)
TAVO_FORWARD(rsz_yuv444a8_to_rgb565a8)
#undef TAVO_FORWARD

}  // extern "C"
