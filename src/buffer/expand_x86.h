// The x86-64 kernels of this family, for level 2 (SSSE3, SSE4.1) and up. Until the
// family has vector versions the namespace takes every kernel from the reference.
#ifndef TAVO_SRC_BUFFER_EXPAND_X86_H
#define TAVO_SRC_BUFFER_EXPAND_X86_H

#include "buffer/expand_ref.h"

namespace tavo::buffer::x86 {
using namespace tavo::buffer::ref;
}  // namespace tavo::buffer::x86

#endif  // TAVO_SRC_BUFFER_EXPAND_X86_H
