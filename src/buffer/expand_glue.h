// The vertical expansions that every vector version shares: the checks and the
// 16-bit row step around that ISA's fill_columns<kSample>(src, dst, rows, step,
// bytes). Included inside the ISA's namespace after fill_columns, so that an ISA
// adds its own column fill and nothing of this.
#ifndef TAVO_SRC_BUFFER_EXPAND_GLUE_H
#define TAVO_SRC_BUFFER_EXPAND_GLUE_H

void expand_ver(const void *src, void *dst, int rows, int stride, int len) {
  if (len <= 0) return;
  fill_columns<1>(src, dst, rows, stride, static_cast<size_t>(len));
}

void expand_ver_16(const void *src, void *dst, int rows, int stride, int len) {
  if (len <= 0) return;
  const ptrdiff_t step = (ptrdiff_t{stride} + 1) & ~ptrdiff_t{1};
  fill_columns<2>(src, dst, rows, step, 2 * static_cast<size_t>(len));
}

#endif  // TAVO_SRC_BUFFER_EXPAND_GLUE_H
