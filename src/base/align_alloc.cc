// 32-byte-aligned blocks. The raw block has 40 bytes more than asked: up to 31 to
// reach the alignment plus 8 that always lie before the aligned address and hold
// the raw address for the free.
#include <stdlib.h>
#include <string.h>

#include "base/common.h"
#include "tavo/base.h"

namespace {

void *malloc_align32(int size) {
  // A negative size would wrap the 32-bit sum below the 8 bytes the header needs.
  if (size < 0) return nullptr;
  // The length is the 32-bit signed sum size + 32, widened, plus 8. For sizes within
  // 32 of INT_MAX the sum wraps negative, a request that no allocator can serve:
  // fail it here rather than hand malloc a length near 2^64.
  const int32_t sum32 = static_cast<int32_t>(static_cast<uint32_t>(size) + 32u);
  if (sum32 < 0) return nullptr;
  const size_t raw_size = static_cast<size_t>(sum32) + 8;
  unsigned char *raw = static_cast<unsigned char *>(malloc(raw_size));
  if (!raw) return nullptr;
  const uintptr_t aligned = (reinterpret_cast<uintptr_t>(raw) + 39) & ~uintptr_t{31};
  unsigned char *p = reinterpret_cast<unsigned char *>(aligned);
  const uint64_t raw_addr = reinterpret_cast<uintptr_t>(raw);
  memcpy(p - 8, &raw_addr, sizeof raw_addr);
  return p;
}

void mfree_align32(void *p) {
  if (!p) return;
  uint64_t raw_addr;
  memcpy(&raw_addr, static_cast<unsigned char *>(p) - 8, sizeof raw_addr);
  free(reinterpret_cast<void *>(static_cast<uintptr_t>(raw_addr)));
}

}  // namespace

extern "C" {

TAVO_API void *tavo_malloc_align32(int size) { return malloc_align32(size); }
TAVO_API void tavo_mfree_align32(void *p) { mfree_align32(p); }
TAVO_API void *tavo_malloc_fast_align32(int size) { return malloc_align32(size); }
TAVO_API void tavo_mfree_fast_align32(void *p) { mfree_align32(p); }

}  // extern "C"
