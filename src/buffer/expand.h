// Edge replication of whole pictures on a chosen set of row primitives, so that
// benchmarks can time the picture loop on the references too.
#ifndef TAVO_SRC_BUFFER_EXPAND_H
#define TAVO_SRC_BUFFER_EXPAND_H

#include "buffer/expand_ref.h"
#include "tavo/buffer.h"

namespace tavo::buffer {

// The row primitives one replication runs on.
struct ExpandKernels {
  void (*ver)(const void *src, void *dst, int rows, int stride, int len);
  void (*ver_16)(const void *src, void *dst, int rows, int stride, int len);
  void (*hor)(const void *src, void *dst, int len, int count);
};
constexpr ExpandKernels kRefExpand = {ref::expand_ver, ref::expand_ver_16, ref::expand_hor};

// tavo_imgb_expand on the given primitives.
int expand_picture(tavo_imgb *img, const int pad[4], const ExpandKernels &k);

}  // namespace tavo::buffer

#endif  // TAVO_SRC_BUFFER_EXPAND_H
