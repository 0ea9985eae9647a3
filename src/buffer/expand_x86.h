// x86-64 row primitives of edge replication, results identical to expand_ref.h. One
// source serves level 2 (16-byte SSE stores) and level 3 (32-byte AVX2 stores).
#ifndef TAVO_SRC_BUFFER_EXPAND_X86_H
#define TAVO_SRC_BUFFER_EXPAND_X86_H

#include "buffer/expand_ref.h"

namespace tavo::buffer::x86 {
using namespace tavo::buffer::ref;

void expand_ver(const void *src, void *dst, int rows, int stride, int len);
void expand_ver_16(const void *src, void *dst, int rows, int stride, int len);
void expand_hor(const void *src, void *dst, int len, int count);

}  // namespace tavo::buffer::x86

#endif  // TAVO_SRC_BUFFER_EXPAND_X86_H
