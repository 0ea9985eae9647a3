// The x86-64 kernels of this family, for level 2 (SSSE3, SSE4.1) and up. Until the
// family has vector versions the namespace takes every kernel from the reference.
#ifndef TAVO_SRC_RESIZE_IRSZ_X86_H
#define TAVO_SRC_RESIZE_IRSZ_X86_H

#include "resize/irsz_ref.h"

namespace tavo::resize::x86 {
using namespace tavo::resize::ref;
}  // namespace tavo::resize::x86

#endif  // TAVO_SRC_RESIZE_IRSZ_X86_H
