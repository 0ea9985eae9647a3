// Exported fills and copies: each forwards to the version built for the target.
#include "base/mem_ref.h"
#include "tavo/base.h"
#if TAVO_HAVE_NEON
#include "base/mem_neon.h"
#elif TAVO_X86_LEVEL >= 2
#include "base/mem_x86.h"
#endif

namespace tavo::base {
namespace impl = TAVO_KERNELS;
}

using namespace tavo::base;

extern "C" {

TAVO_API void tavo_mset_x128(void *dst, int val, int size) { impl::mset_x128(dst, val, size); }
// Rounds size down to a multiple of 128: 200 sets 128 bytes, and a size below 128 sets none.
TAVO_API void tavo_mset_x64(void *dst, int val, int64_t size) { impl::mset_x64(dst, val, size); }
TAVO_API void tavo_mset_x64a(void *dst, int val, int64_t size) { impl::mset_x64a(dst, val, size); }
// Rounds size down to a multiple of 32, so 100 sets 96 bytes; tavo_mset_x32ax4 sets the full 100.
TAVO_API void tavo_mset_x32(void *dst, int val, int size) { impl::mset_x32(dst, val, size); }
TAVO_API void tavo_mset_x32ax4(void *dst, int val, int size) { impl::mset_x32ax4(dst, val, size); }
TAVO_API void tavo_mclr_x64(void *dst, int size) { impl::mclr_x64(dst, size); }
// When impl is the x86 namespace, its own mset16 hides the reference one that its using-directive
// brings in; the other calls here resolve to the references.
TAVO_API void tavo_mset16(void *dst, int val, int cnt) { impl::mset16(dst, val, cnt); }

TAVO_API void tavo_mcpy_pic(void *dst, const void *src, int s_dst, int s_src, int w, int h) {
  impl::mcpy_pic(dst, src, s_dst, s_src, w, h);
}
// Strides and w count 16-bit samples and are doubled to bytes before the copy.
TAVO_API void tavo_mcpy_pic_16(void *dst, const void *src, int s_dst, int s_src, int w, int h) {
  impl::mcpy_pic_16(dst, src, s_dst, s_src, w, h);
}
TAVO_API void tavo_mcpy_blk(void *dst, const void *src, int s_dst, int s_src, int w, int h) {
  impl::mcpy_blk(dst, src, s_dst, s_src, w, h);
}
TAVO_API void tavo_mcpy_blk_16(void *dst, const void *src, int s_dst, int s_src, int w, int h) {
  impl::mcpy_blk_16(dst, src, s_dst, s_src, w, h);
}

}  // extern "C"
