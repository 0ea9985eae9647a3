// Block fills and copies: the reference definitions and the NEON versions. The
// exported tavo_mset_* / tavo_mcpy_* functions forward to one of them, chosen at
// compile time.
#ifndef TAVO_SRC_BASE_MEM_H
#define TAVO_SRC_BASE_MEM_H

#include "base/common.h"

#define TAVO_MEM_KERNELS(ns)                                                        \
  namespace ns {                                                                    \
  void mset_x128(void *dst, int val, int size);                                     \
  void mset_x64(void *dst, int val, int64_t size);                                  \
  void mset_x64a(void *dst, int val, int64_t size);                                 \
  void mset_x32(void *dst, int val, int size);                                      \
  void mset_x32ax4(void *dst, int val, int size);                                   \
  void mclr_x64(void *dst, int size);                                               \
  void mset16(void *dst, int val, int cnt);                                         \
  void mcpy_pic(void *dst, const void *src, int s_dst, int s_src, int w, int h);    \
  void mcpy_pic_16(void *dst, const void *src, int s_dst, int s_src, int w, int h); \
  void mcpy_blk(void *dst, const void *src, int s_dst, int s_src, int w, int h);    \
  void mcpy_blk_16(void *dst, const void *src, int s_dst, int s_src, int w, int h); \
  }

namespace tavo {
TAVO_MEM_KERNELS(ref)
#if TAVO_HAVE_NEON
TAVO_MEM_KERNELS(neon)
#endif
}  // namespace tavo

#endif  // TAVO_SRC_BASE_MEM_H
