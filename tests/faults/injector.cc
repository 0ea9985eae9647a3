#include "injector.h"

#include <stdlib.h>
#include <string.h>

extern "C" {
void *__real_malloc(size_t size);
void *__real_calloc(size_t n, size_t size);
void *__real_realloc(void *p, size_t size);
void __real_free(void *p);
}

namespace tavo::faults {
namespace {

// Blocks handed out while armed. Nothing but the operation under test runs while the
// heap is armed, and none of them holds more than a few hundred blocks.
struct Tracker {
  static constexpr int kMax = 4096;
  void *blocks[kMax];
  int count = 0;

  void add(void *p) {
    if (count < kMax) blocks[count++] = p;
  }
  // Removes p; false when it was not tracked.
  bool remove(void *p) {
    for (int i = count - 1; i >= 0; i--) {
      if (blocks[i] == p) {
        blocks[i] = blocks[--count];
        return true;
      }
    }
    return false;
  }
};

struct HeapState {
  bool armed = false;
  int fail_at = -1;
  int calls = 0;
  Tracker live;
};
HeapState g_heap;

// True when this allocation is the one to fail.
bool next_fails() { return g_heap.calls++ == g_heap.fail_at; }

struct CbState {
  int fail_at = -1;
  int calls = 0;
  int bad_frees = 0;
  Tracker live;
};
CbState g_cb;

// The companion value CbAlloc gives a block: its address, scrambled, so that a library
// that mixes up blocks and companion values is caught.
uintptr_t companion_of(const void *p) { return reinterpret_cast<uintptr_t>(p) ^ 0x5A5A0000u; }

}  // namespace

void Heap::arm(int fail_at) {
  g_heap.calls = 0;
  g_heap.live.count = 0;
  g_heap.fail_at = fail_at;
  g_heap.armed = true;
}
void Heap::disarm() { g_heap.armed = false; }
int Heap::calls() { return g_heap.calls; }
int Heap::live() { return g_heap.live.count; }

void CbAlloc::reset(int fail_at) {
  g_cb.fail_at = fail_at;
  g_cb.calls = 0;
  g_cb.bad_frees = 0;
  g_cb.live.count = 0;
}

void *CbAlloc::alloc(unsigned int size, uintptr_t *aux) {
  *aux = 0;
  if (g_cb.calls++ == g_cb.fail_at) return nullptr;
  // Exact size: a library that writes past the size it asked for is caught by the
  // sanitizers. The block is taken from the real heap, outside the library's count.
  void *p = __real_malloc(size ? size : 1);
  if (!p) return nullptr;
  memset(p, 0xCB, size);
  g_cb.live.add(p);
  *aux = companion_of(p);
  return p;
}

int CbAlloc::free(void *block, uintptr_t aux) {
  if (!block) return 0;
  if (aux != companion_of(block) || !g_cb.live.remove(block)) {
    g_cb.bad_frees++;
    return 0;  // not ours, or freed twice: leave it alone
  }
  __real_free(block);
  return 0;
}

int CbAlloc::calls() { return g_cb.calls; }
int CbAlloc::live() { return g_cb.live.count; }
int CbAlloc::bad_frees() { return g_cb.bad_frees; }

}  // namespace tavo::faults

using tavo::faults::g_heap;

extern "C" void *__wrap_malloc(size_t size) {
  if (!g_heap.armed) return __real_malloc(size);
  if (tavo::faults::next_fails()) return nullptr;
  void *p = __real_malloc(size);
  if (p) g_heap.live.add(p);
  return p;
}

extern "C" void *__wrap_calloc(size_t n, size_t size) {
  if (!g_heap.armed) return __real_calloc(n, size);
  if (tavo::faults::next_fails()) return nullptr;
  void *p = __real_calloc(n, size);
  if (p) g_heap.live.add(p);
  return p;
}

extern "C" void *__wrap_realloc(void *old, size_t size) {
  if (!g_heap.armed) return __real_realloc(old, size);
  if (tavo::faults::next_fails()) return nullptr;  // the old block stays valid
  void *p = __real_realloc(old, size);
  if (p) {
    if (old) g_heap.live.remove(old);
    g_heap.live.add(p);
  }
  return p;
}

extern "C" void __wrap_free(void *p) {
  if (g_heap.armed && p) g_heap.live.remove(p);
  __real_free(p);
}
