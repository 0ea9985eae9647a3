// Bit counting shared by the logarithms and the bitstream reader.
#ifndef TAVO_SRC_BASE_BITS_H
#define TAVO_SRC_BASE_BITS_H

#include <stdint.h>

#include "base/common.h"

namespace tavo::base {

// Leading zero bits of x, 32 for zero. __builtin_clz leaves zero undefined; the test
// costs nothing on AArch64, where the compiler folds it into the CLZ instruction
// (which gives 32 for zero by itself).
TAVO_INLINE int clz32(uint32_t x) { return x ? __builtin_clz(x) : 32; }

}  // namespace tavo::base

#endif  // TAVO_SRC_BASE_BITS_H
