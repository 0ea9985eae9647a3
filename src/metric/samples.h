// Samples at any address. The interface states no alignment rule, so a block of
// 16-bit samples may start at an odd address (a row of a byte buffer, a residual
// written into a packed struct), where an int16_t lvalue would be undefined. The
// kernels therefore address their rows in bytes and move each sample with a memcpy,
// which compiles to the plain load or store on AArch64 and x86-64 and leaves the
// vectoriser free to use unaligned vector accesses.
#ifndef TAVO_SRC_METRIC_SAMPLES_H
#define TAVO_SRC_METRIC_SAMPLES_H

#include "base/common.h"

namespace tavo::metric {

// A stride of 'stride' samples of type T, in bytes. The product is formed in unsigned
// arithmetic, as the compiler forms the offset of a typed pointer, so that the row
// addresses compile as they did with typed pointers.
template <typename T>
constexpr ptrdiff_t stride_bytes(ptrdiff_t stride) {
  return static_cast<ptrdiff_t>(static_cast<uintptr_t>(stride) * sizeof(T));
}

// Sample x of the row that starts at byte address 'row'.
template <typename T>
TAVO_INLINE T sample(const uint8_t *row, ptrdiff_t x) {
  return load<T>(row + x * static_cast<ptrdiff_t>(sizeof(T)));
}

// Sets sample x of the row that starts at byte address 'row'.
template <typename T>
TAVO_INLINE void set_sample(uint8_t *row, ptrdiff_t x, T v) {
  store<T>(row + x * static_cast<ptrdiff_t>(sizeof(T)), v);
}

// The byte address of a block given as the kernels receive it.
TAVO_INLINE const uint8_t *bytes_of(const void *p) { return static_cast<const uint8_t *>(p); }
TAVO_INLINE uint8_t *bytes_of(void *p) { return static_cast<uint8_t *>(p); }

}  // namespace tavo::metric

#endif  // TAVO_SRC_METRIC_SAMPLES_H
