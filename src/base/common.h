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

// TAVO_X86_LEVEL is the x86-64 level the library is built for: 0 off x86-64, 1 for
// the references alone, 2 (SSSE3, SSE4.1, SSE4.2, POPCNT) or 3 (AVX2, BMI2, FMA).
#ifndef TAVO_X86_LEVEL
#error "TAVO_X86_LEVEL must be defined to 0, 1, 2 or 3 by the build"
#elif TAVO_X86_LEVEL < 0 || TAVO_X86_LEVEL > 3
#error "TAVO_X86_LEVEL must be 0, 1, 2 or 3"
#endif

// The kernels that the exported functions forward to, chosen at compile time: the
// NEON versions on AArch64, the x86 versions from level 2 on x86-64, the references
// elsewhere. A unit writes 'namespace impl = TAVO_KERNELS;' inside the namespace that
// holds them. A family's x86 namespace takes the references by a using-directive for
// the kernels it has no vector version of, so that a qualified name finds its own
// kernel first and the reference otherwise.
#if TAVO_HAVE_NEON
#define TAVO_KERNELS neon
#elif TAVO_X86_LEVEL >= 2
#define TAVO_KERNELS x86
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
