// NEON row primitives of edge replication, results identical to expand_ref.h.
#ifndef TAVO_SRC_BUFFER_EXPAND_NEON_H
#define TAVO_SRC_BUFFER_EXPAND_NEON_H

namespace tavo::buffer::neon {

void expand_ver(const void *src, void *dst, int rows, int stride, int len);
void expand_ver_16(const void *src, void *dst, int rows, int stride, int len);
void expand_hor(const void *src, void *dst, int len, int count);

}  // namespace tavo::buffer::neon

#endif  // TAVO_SRC_BUFFER_EXPAND_NEON_H
