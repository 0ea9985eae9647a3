// Bottom-up pictures for the kernels that take negative strides: a plane mirrored in
// memory and addressed from its last row holds the same picture as the plane itself.
#ifndef TAVO_TESTS_COMMON_MIRROR_H
#define TAVO_TESTS_COMMON_MIRROR_H

#include <stddef.h>

#include <algorithm>

#include "common/guarded.h"

namespace tavo::test {

// Swaps rows y and h - 1 - y of a plane, the bytes between rows included.
inline void mirror_rows(Plane<uint8_t> &p) {
  const ptrdiff_t pitch = p.stride();
  for (int y = 0; y < p.h() / 2; y++)
    std::swap_ranges(p.data() + y * pitch, p.data() + (y + 1) * pitch,
                     p.data() + (p.h() - 1 - y) * pitch);
}

// The address of the last row of a plane, where a bottom-up caller points.
inline uint8_t *last_row(Plane<uint8_t> &p) {
  return p.h() > 1 ? p.data() + (p.h() - 1) * ptrdiff_t{p.stride()} : p.data();
}

}  // namespace tavo::test

#endif  // TAVO_TESTS_COMMON_MIRROR_H
