/*
 * Hands out malloc blocks with a patterned guard behind them and records each live block with its
 * size and companion value, so that a free can be checked against what was handed out. One mutex
 * guards the map of live blocks, while the counters are atomic because threads may allocate and
 * free at once.
 */
#include "tracking_alloc.h"

#include <stdlib.h>
#include <string.h>

#include <atomic>
#include <map>
#include <mutex>

namespace tavo::test {
namespace {

struct Block {
  uintptr_t aux;
  unsigned size;
};

std::mutex mu;
std::map<const void *, Block> blocks;
std::atomic<int> n_allocs{0}, n_frees{0}, n_calls{0}, n_bad{0}, fail_from{0};
unsigned size_seen = 0;

}  // namespace

// Live blocks stay registered, so one freed after a reset counts as a free without its allocation.
void TrackingAlloc::reset(int fail_at) {
  std::lock_guard<std::mutex> lock(mu);
  n_allocs = n_frees = n_calls = n_bad = 0;
  size_seen = 0;
  fail_from = fail_at;
}
int TrackingAlloc::allocs() { return n_allocs; }
int TrackingAlloc::frees() { return n_frees; }
int TrackingAlloc::calls() { return n_calls; }
int TrackingAlloc::bad_frees() { return n_bad; }
unsigned TrackingAlloc::last_size() { return size_seen; }

bool TrackingAlloc::guard_intact(const void *block) {
  std::lock_guard<std::mutex> lock(mu);
  auto it = blocks.find(block);
  if (it == blocks.end()) return false;
  const uint8_t *end = static_cast<const uint8_t *>(block) + it->second.size;
  for (size_t i = 0; i < kBlockGuard; i++)
    if (end[i] != kBlockPattern) return false;
  return true;
}

void *TrackingAlloc::alloc(unsigned int size, uintptr_t *aux) {
  const int call = ++n_calls;
  {
    std::lock_guard<std::mutex> lock(mu);
    size_seen = size;
  }
  *aux = 0;
  if (fail_from && call >= fail_from) return nullptr;
  void *p = malloc(size + kBlockGuard);
  if (!p) return nullptr;
  memset(p, kBlockPattern, size + kBlockGuard);
  *aux = kAuxBase * static_cast<uintptr_t>(call);
  std::lock_guard<std::mutex> lock(mu);
  blocks[p] = {*aux, size};
  ++n_allocs;
  return p;
}

int TrackingAlloc::free(void *block, uintptr_t aux) {
  {
    std::lock_guard<std::mutex> lock(mu);
    auto it = blocks.find(block);
    if (it == blocks.end() || it->second.aux != aux) {
      ++n_bad;
      return -1;
    }
    // The entry goes before the memory does: once freed, the address can be handed out to another
    // thread, whose new entry this would erase.
    blocks.erase(it);
  }
  ::free(block);
  ++n_frees;
  return 0;
}

}  // namespace tavo::test
