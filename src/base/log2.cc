// Integer base-2 logarithms of 32-bit patterns.
#include "base/bits.h"
#include "tavo/base.h"

using tavo::base::clz32;

extern "C" {

TAVO_API int tavo_floor_log2(int x) { return 31 - clz32(static_cast<uint32_t>(x)); }

TAVO_API int tavo_ceil_log2(int x) {
  const uint32_t u = static_cast<uint32_t>(x);
  const int f = 31 - clz32(u);
  // For zero f is -1 and the shift count 31 (taken modulo 32) gives a non-zero value,
  // so the result is f + 1 = 0.
  const uint32_t pow2 = 1u << (static_cast<unsigned>(f) & 31);
  return u == pow2 ? f : f + 1;
}

}  // extern "C"
