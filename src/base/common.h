// Internal definitions shared by every unit of the library.
#ifndef TAVO_SRC_BASE_COMMON_H
#define TAVO_SRC_BASE_COMMON_H

#include <stddef.h>
#include <stdint.h>

// The build defines TAVO_HAVE_NEON for every target that sees these headers (the
// library's objects and, through tavo_internal, tests, benchmarks and the tool). A
// unit compiled without it would silently take the references and disagree with the
// library about which kernels it holds.
#ifndef TAVO_HAVE_NEON
#error "TAVO_HAVE_NEON must be defined to 0 or 1 by the build"
#elif TAVO_HAVE_NEON != 0 && TAVO_HAVE_NEON != 1
#error "TAVO_HAVE_NEON must be 0 or 1"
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
