// The x86-64 kernels of this family, for level 2 (SSSE3, SSE4.1) and up. Until the
// family has vector versions the namespace takes every kernel from the reference.
#ifndef TAVO_SRC_CSC_HIGHBD_X86_H
#define TAVO_SRC_CSC_HIGHBD_X86_H

#include "csc/highbd_ref.h"

namespace tavo::csc::x86 {
using namespace tavo::csc::ref;
}  // namespace tavo::csc::x86

#endif  // TAVO_SRC_CSC_HIGHBD_X86_H
