// The resizer's reference kernels and the row-by-row picture loop: one row kernel
// (line_*) and one whole-picture kernel (full_*) per pixel layout.
#ifndef TAVO_SRC_RESIZE_IRSZ_REF_H
#define TAVO_SRC_RESIZE_IRSZ_REF_H

#include <stddef.h>

#include "base/common.h"
#include "common/bilinear.h"

namespace tavo::resize {

using common::Axis;
using common::kWeights;
using common::phase_of;
using common::sample_of;
using common::unpack_axis;

// One output row of w pixels from the rows src[0] (upper) and src[1] (lower); wt is
// the weight column of the row's vertical phase. Reads pixels 0 .. last tap of the
// last output of each row and nothing else.
using LineFn = void (*)(const void *const src[2], const unsigned char *wt, int w, int shift,
                        int tap, int step, void *dst);

// Per layout, line_* is the row kernel (a LineFn) and full_* the whole picture: h
// rows of w outputs from the packed axis words, strides in bytes. The reference
// pictures go row by row (full below); the NEON ones plan the columns once.
#define TAVO_IRSZ_LAYOUT(name)                                                                   \
  void line_##name(const void *const src[2], const unsigned char *wt, int w, int shift, int tap, \
                   int step, void *dst);                                                         \
  void full_##name(const void *src, ptrdiff_t s_src, int w, int h, ptrdiff_t s_dst, void *dst,   \
                   int xinfo, int yinfo);
#define TAVO_IRSZ_KERNELS(ns) \
  namespace ns {              \
  TAVO_IRSZ_LAYOUT(8b)        \
  TAVO_IRSZ_LAYOUT(888)       \
  TAVO_IRSZ_LAYOUT(888_565)   \
  TAVO_IRSZ_LAYOUT(565)       \
  TAVO_IRSZ_LAYOUT(8888)      \
  }

TAVO_IRSZ_KERNELS(ref)

// The whole picture row by row: output row j samples source rows y and y + tap at
// the vertical position j * step and runs the row kernel on them. Strides in bytes.
template <LineFn kLine>
void full(const void *src, ptrdiff_t s_src, int w, int h, ptrdiff_t s_dst, void *dst, int xinfo,
          int yinfo) {
  const Axis ax = unpack_axis(xinfo), ay = unpack_axis(yinfo);
  const unsigned char *s = static_cast<const unsigned char *>(src);
  unsigned char *d = static_cast<unsigned char *>(dst);
  uint32_t v = 0;
  for (int j = 0; j < h; j++, v += static_cast<uint32_t>(ay.step)) {
    const ptrdiff_t y = sample_of(v, ay.shift);
    const void *const rows[2] = {s + y * s_src, s + (y + ay.tap) * s_src};
    kLine(rows, kWeights.w + 4 * phase_of(v), w, ax.shift, ax.tap, ax.step, d + j * s_dst);
  }
}

}  // namespace tavo::resize

#endif  // TAVO_SRC_RESIZE_IRSZ_REF_H
