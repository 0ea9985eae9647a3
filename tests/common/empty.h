// Sizes of 0 or less, for which every resizing kernel writes nothing, and the test
// that a destination kept every guard byte.
#ifndef TAVO_TESTS_COMMON_EMPTY_H
#define TAVO_TESTS_COMMON_EMPTY_H

#include <limits.h>
#include <stddef.h>

#include "common/guarded.h"

namespace tavo::test {

constexpr int kEmptySizes[] = {0, -1, -16, INT_MIN};

// The offset of the first byte of p's memory, guards included, that is not
// kGuardByte, or -1.
inline ptrdiff_t first_written(const Plane<uint8_t> &p) {
  for (size_t i = 0; i < p.memory_bytes(); i++)
    if (p.memory()[i] != kGuardByte) return static_cast<ptrdiff_t>(i);
  return -1;
}

}  // namespace tavo::test

#endif  // TAVO_TESTS_COMMON_EMPTY_H
