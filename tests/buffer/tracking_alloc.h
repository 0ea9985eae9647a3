// Caller callbacks for buffer objects that count what they hand out and take back,
// can be told to fail, and fill every block with a pattern so that tests see which
// bytes the library wrote.
#ifndef TAVO_TESTS_BUFFER_TRACKING_ALLOC_H
#define TAVO_TESTS_BUFFER_TRACKING_ALLOC_H

#include <stddef.h>
#include <stdint.h>

namespace tavo::test {

constexpr uint8_t kBlockPattern = 0xA5;
// Bytes after every block, kept at kBlockPattern, so writes past a block show.
constexpr size_t kBlockGuard = 64;

struct TrackingAlloc {
  // Companion value handed out for the n-th block (n from 1): kAuxBase * n.
  static constexpr uintptr_t kAuxBase = 0x10000000;

  // Resets the counters; the allocation numbered 'fail_at' (from 1; 0: none) and
  // every one after it fails.
  static void reset(int fail_at = 0);
  static int allocs();  // blocks handed out
  static int frees();   // blocks taken back
  static int calls();   // allocation calls, failed ones included
  static int live() { return allocs() - frees(); }
  static unsigned last_size();  // asked for by the last call
  // A free call with a block or companion value that was not handed out, or twice.
  static int bad_frees();
  // True when the kBlockGuard bytes after the live block are untouched.
  static bool guard_intact(const void *block);

  static void *alloc(unsigned int size, uintptr_t *aux);
  static int free(void *block, uintptr_t aux);
};

}  // namespace tavo::test

#endif  // TAVO_TESTS_BUFFER_TRACKING_ALLOC_H
