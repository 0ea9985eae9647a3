// Exported scaled conversions, the step function and the conversions' weight table.
#include "csc/rsz_scaled.h"
#include "tavo/csc.h"

namespace tavo::csc {
#if TAVO_HAVE_NEON
namespace impl = neon;
#else
namespace impl = ref;
#endif
}  // namespace tavo::csc

using namespace tavo::csc;

extern "C" {

const unsigned char tavo_tbl_bilinear_rszw[256] = {
#define W(a, b) (8 - a) * (8 - b), a *(8 - b), (8 - a) * b, a *b
#define ROW(a) W(a, 0), W(a, 1), W(a, 2), W(a, 3), W(a, 4), W(a, 5), W(a, 6), W(a, 7)
    ROW(0), ROW(1), ROW(2), ROW(3), ROW(4),
    ROW(5), ROW(6), ROW(7)
#undef ROW
#undef W
};

TAVO_API void bilinear_rsz_step_size(int w_src, int h_src, int w_dst, int h_dst, int *xinfo,
                                     int *yinfo) {
  *xinfo = tavo::rsz::pack_axis(tavo::rsz::make_axis(w_src, w_dst));
  *yinfo = tavo::rsz::pack_axis(tavo::rsz::make_axis(h_src, h_dst));
}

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
