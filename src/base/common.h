// Internal definitions shared by every unit of the library.
#ifndef TAVO_SRC_BASE_COMMON_H
#define TAVO_SRC_BASE_COMMON_H

#include <stddef.h>
#include <stdint.h>

#ifndef TAVO_HAVE_NEON
#define TAVO_HAVE_NEON 0
#endif

// The kernels that the exported functions forward to, chosen at compile time: the
// NEON versions on AArch64, the references elsewhere. A unit writes
// 'namespace impl = TAVO_KERNELS;' inside the namespace that holds both.
#if TAVO_HAVE_NEON
#define TAVO_KERNELS neon
#else
#define TAVO_KERNELS ref
#endif

#define TAVO_INLINE inline __attribute__((always_inline))
#define TAVO_NOINLINE __attribute__((noinline))
#define TAVO_LIKELY(x) __builtin_expect(!!(x), 1)
#define TAVO_UNLIKELY(x) __builtin_expect(!!(x), 0)

// Unaligned loads and stores of plain integers, which the compiler turns into
// single instructions.
namespace tavo {

template <typename T>
TAVO_INLINE T load(const void *p) {
  T v;
  __builtin_memcpy(&v, p, sizeof v);
  return v;
}

template <typename T>
TAVO_INLINE void store(void *p, T v) {
  __builtin_memcpy(p, &v, sizeof v);
}

}  // namespace tavo

#endif  // TAVO_SRC_BASE_COMMON_H
