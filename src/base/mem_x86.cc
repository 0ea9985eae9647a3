// x86-64 16-bit fill: the sample broadcast once, then stores of the widest register
// of the level (32 bytes with AVX2, 16 with SSE), four per loop step, the last store
// ending exactly at the extent's end. Every store starts an even number of bytes from
// dst, so the two-byte pattern stays in phase whatever dst's alignment.
#include <immintrin.h>

#include "base/mem_x86.h"

namespace tavo::base::x86 {
namespace {

#if TAVO_X86_LEVEL >= 3
using Reg = __m256i;
TAVO_INLINE Reg splat16(int val) { return _mm256_set1_epi16(static_cast<short>(val)); }
TAVO_INLINE void store_reg(unsigned char *p, Reg v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i *>(p), v);
}
TAVO_INLINE __m128i low(Reg v) { return _mm256_castsi256_si128(v); }
#else
using Reg = __m128i;
TAVO_INLINE Reg splat16(int val) { return _mm_set1_epi16(static_cast<short>(val)); }
TAVO_INLINE void store_reg(unsigned char *p, Reg v) {
  _mm_storeu_si128(reinterpret_cast<__m128i *>(p), v);
}
TAVO_INLINE __m128i low(Reg v) { return v; }
#endif
constexpr size_t kReg = sizeof(Reg);

// Sets n bytes, 2 <= n < kReg and even, as two stores of the widest size that fits,
// the second ending at p + n.
TAVO_INLINE void set_short(unsigned char *p, __m128i v, size_t n) {
  if (kReg > 16 && n >= 16) {
    _mm_storeu_si128(reinterpret_cast<__m128i *>(p), v);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(p + n - 16), v);
  } else if (n >= 8) {
    _mm_storel_epi64(reinterpret_cast<__m128i *>(p), v);
    _mm_storel_epi64(reinterpret_cast<__m128i *>(p + n - 8), v);
  } else if (n >= 4) {
    const uint32_t x = static_cast<uint32_t>(_mm_cvtsi128_si32(v));
    store<uint32_t>(p, x);
    store<uint32_t>(p + n - 4, x);
  } else {
    store<uint16_t>(p, static_cast<uint16_t>(_mm_cvtsi128_si32(v)));
  }
}

}  // namespace

void mset16(void *dst, int val, int cnt) {
  if (cnt <= 0) return;
  unsigned char *p = static_cast<unsigned char *>(dst);
  const size_t n = static_cast<size_t>(cnt) * 2;
  const Reg v = splat16(val);
  if (n < kReg) return set_short(p, low(v), n);
  size_t i = 0;
  for (; i + 4 * kReg <= n; i += 4 * kReg) {
    store_reg(p + i, v);
    store_reg(p + i + kReg, v);
    store_reg(p + i + 2 * kReg, v);
    store_reg(p + i + 3 * kReg, v);
  }
  for (; i + kReg <= n; i += kReg) store_reg(p + i, v);
  if (i < n) store_reg(p + n - kReg, v);
}

}  // namespace tavo::base::x86
