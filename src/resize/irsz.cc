// Exported resizer kernels and the resizer's weight table.
#include "resize/irsz_ref.h"
#if TAVO_HAVE_NEON
#include "resize/irsz_neon.h"
#elif TAVO_X86_LEVEL >= 2
#include "resize/irsz_x86.h"
#endif
#include "tavo/resize.h"

namespace tavo::resize {
namespace impl = TAVO_KERNELS;
}

using namespace tavo::resize;

extern "C" {

// Gives the resizers their C names, each function forwarding to the kernel set that TAVO_KERNELS
// selects at compile time. A line call blends two source rows using weights the caller supplies. A
// full call takes no weights: it derives each output row's source rows and weights from the packed
// axes xinfo and yinfo.
const unsigned char tavo_irsz_tbl_rsz_weight[256] = {TAVO_BILINEAR_WEIGHTS};

TAVO_API void tavo_irsz8b_line(const void *const src[2], const unsigned char *wt, int w_dst,
                               int shift, int tap, int step, void *dst) {
  // In the NEON kernel src[0] is the upper row and src[1] the lower, and wt already carries the
  // vertical phase.
  impl::line_8b(src, wt, w_dst, shift, tap, step, dst);
}
TAVO_API void tavo_irsz8b8b8b_line(const void *const src[2], const unsigned char *wt, int w_dst,
                                   int shift, int tap, int step, void *dst) {
  impl::line_888(src, wt, w_dst, shift, tap, step, dst);
}
TAVO_API void tavo_irsz8b8b8b_5b6b5b_line(const void *const src[2], const unsigned char *wt,
                                          int w_dst, int shift, int tap, int step, void *dst) {
  // The NEON kernel packs by truncating 14-bit sums: 16320 gives 16320 >> 9 = 31 in a 5-bit field
  // and 16320 >> 8 = 63 in the 6-bit one.
  impl::line_888_565(src, wt, w_dst, shift, tap, step, dst);
}
TAVO_API void tavo_irsz5b6b5b_line(const void *const src[2], const unsigned char *wt, int w_dst,
                                   int shift, int tap, int step, void *dst) {
  impl::line_565(src, wt, w_dst, shift, tap, step, dst);
}
TAVO_API void tavo_irsz8b8b8b8b_line(const void *const src[2], const unsigned char *wt, int w_dst,
                                     int shift, int tap, int step, void *dst) {
  impl::line_8888(src, wt, w_dst, shift, tap, step, dst);
}

TAVO_API void tavo_irsz8b_full(const void *src, int s_src, int w_dst, int h_dst, int s_dst,
                               void *dst, int xinfo, int yinfo) {
  // The strides pass through unscaled, as bytes.
  impl::full_8b(src, s_src, w_dst, h_dst, s_dst, dst, xinfo, yinfo);
}
TAVO_API void tavo_irsz8b8b8b_full(const void *src, int s_src, int w_dst, int h_dst, int s_dst,
                                   void *dst, int xinfo, int yinfo) {
  impl::full_888(src, s_src, w_dst, h_dst, s_dst, dst, xinfo, yinfo);
}
TAVO_API void tavo_irsz8b8b8b_5b6b5b_full(const void *src, int s_src, int w_dst, int h_dst,
                                          int s_dst, void *dst, int xinfo, int yinfo) {
  // Both strides are bytes even though the output pixels are 16-bit, so 640 packed output pixels
  // need s_dst = 1280.
  impl::full_888_565(src, s_src, w_dst, h_dst, s_dst, dst, xinfo, yinfo);
}
// Strides in 16-bit pixels.
TAVO_API void tavo_irsz5b6b5b_full(const void *src, int s_src, int w_dst, int h_dst, int s_dst,
                                   void *dst, int xinfo, int yinfo) {
  // The kernel steps rows in bytes, so 640 pixels become 1280. Widening before doubling keeps a
  // large stride from overflowing int where ptrdiff_t is wider.
  impl::full_565(src, 2 * static_cast<ptrdiff_t>(s_src), w_dst, h_dst,
                 2 * static_cast<ptrdiff_t>(s_dst), dst, xinfo, yinfo);
}
TAVO_API void tavo_irsz8b8b8b8b_full(const void *src, int s_src, int w_dst, int h_dst, int s_dst,
                                     void *dst, int xinfo, int yinfo) {
  // Strides are bytes here, not 4-byte pixels.
  impl::full_8888(src, s_src, w_dst, h_dst, s_dst, dst, xinfo, yinfo);
}

}  // extern "C"

// The exported table is the one the kernels use internally.
static_assert(sizeof tavo_irsz_tbl_rsz_weight == sizeof kWeights.w);
