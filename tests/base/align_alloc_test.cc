#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <gtest/gtest.h>

#include "tavo/base.h"

namespace {

using Alloc = void *(*)(int);
using Free = void (*)(void *);
struct Allocator {
  const char *name;
  Alloc alloc;
  Free free;
};
constexpr Allocator kAllocators[] = {
    {"align32", tavo_malloc_align32, tavo_mfree_align32},
    {"fast_align32", tavo_malloc_fast_align32, tavo_mfree_fast_align32},
};

uint64_t stored_raw(void *p) {
  uint64_t raw;
  memcpy(&raw, static_cast<unsigned char *>(p) - 8, sizeof raw);
  return raw;
}

TEST(AlignAlloc, AlignedAndHeaderHoldsRawAddress) {
  for (const Allocator &a : kAllocators) {
    for (int size : {0, 1, 7, 31, 32, 33, 100, 4096, 65537}) {
      void *p = a.alloc(size);
      ASSERT_NE(p, nullptr) << a.name << " " << size;
      const uintptr_t addr = reinterpret_cast<uintptr_t>(p);
      EXPECT_EQ(addr % 32, 0u) << a.name << " " << size;
      // Between 8 and 39 bytes of the raw block lie before the aligned address.
      const uint64_t raw = stored_raw(p);
      EXPECT_GE(addr - raw, 8u);
      EXPECT_LE(addr - raw, 39u);
      memset(p, 0x5C, static_cast<size_t>(size));  // the whole area is usable
      a.free(p);
    }
  }
}

TEST(AlignAlloc, NullAndNegativeSizes) {
  for (const Allocator &a : kAllocators) {
    a.free(nullptr);  // does nothing
    // Negative sizes would wrap the size sum below the 8-byte header.
    for (int size : {-1, -33, -40, -41, -1000, INT32_MIN})
      EXPECT_EQ(a.alloc(size), nullptr) << size;
  }
}

TEST(AlignAlloc, SizesNearIntMaxFailLikeTheWrappedSum) {
  // size + 32 wraps negative in 32 bits, so the request is one no allocator serves.
  for (int size : {INT32_MAX, INT32_MAX - 31}) EXPECT_EQ(tavo_malloc_align32(size), nullptr);
}

}  // namespace
