// Row primitives of edge replication: the reference definitions and the NEON
// versions. The exported tavo_imgb_expand_* functions and tavo_imgb_expand use one of
// them, chosen at compile time.
#ifndef TAVO_SRC_BUFFER_EXPAND_H
#define TAVO_SRC_BUFFER_EXPAND_H

#include "base/common.h"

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
}  // namespace tavo

#endif  // TAVO_SRC_BUFFER_EXPAND_H
