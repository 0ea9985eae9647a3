// Row primitives of edge replication: the reference definitions and the NEON
// versions. The exported tavo_imgb_expand_* functions and tavo_imgb_expand use one of
// them, chosen at compile time.
#ifndef TAVO_SRC_BUFFER_EXPAND_H
#define TAVO_SRC_BUFFER_EXPAND_H

#include "base/common.h"
#include "tavo/buffer.h"

#define TAVO_EXPAND_KERNELS(ns)                                                  \
  namespace ns {                                                                 \
  void expand_ver(const void *src, void *dst, int rows, int stride, int len);    \
  void expand_ver_16(const void *src, void *dst, int rows, int stride, int len); \
  void expand_hor(const void *src, void *dst, int len, int count);               \
  }

namespace tavo {
TAVO_EXPAND_KERNELS(ref)
#if TAVO_HAVE_NEON
TAVO_EXPAND_KERNELS(neon)
#endif

namespace buffer {

// The row primitives one replication runs on.
struct ExpandKernels {
  void (*ver)(const void *src, void *dst, int rows, int stride, int len);
  void (*ver_16)(const void *src, void *dst, int rows, int stride, int len);
  void (*hor)(const void *src, void *dst, int len, int count);
};
constexpr ExpandKernels kRefExpand = {ref::expand_ver, ref::expand_ver_16, ref::expand_hor};
#if TAVO_HAVE_NEON
constexpr ExpandKernels kExpand = {neon::expand_ver, neon::expand_ver_16, neon::expand_hor};
#else
constexpr ExpandKernels kExpand = kRefExpand;
#endif

// tavo_imgb_expand on the given primitives.
int expand_picture(tavo_imgb *img, const int pad[4], const ExpandKernels &k);

}  // namespace buffer
}  // namespace tavo

#endif  // TAVO_SRC_BUFFER_EXPAND_H
