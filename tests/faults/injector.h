// Allocation failures on demand. The test program is linked with --wrap for malloc,
// calloc, realloc and free, so every allocation that the library makes passes through
// the injector; callers' allocation callbacks get the same treatment from CbAlloc.
//
// While armed, allocation number 'fail_at' (counted from 0) fails and every block that
// is handed out is tracked until it is freed, so a test sees how many allocations an
// operation made and which of them it still holds.
#ifndef TAVO_TESTS_FAULTS_INJECTOR_H
#define TAVO_TESTS_FAULTS_INJECTOR_H

#include <stddef.h>
#include <stdint.h>

namespace tavo::faults {

// The heap, as the library sees it.
struct Heap {
  // Starts counting; allocation fail_at fails (-1: none does).
  static void arm(int fail_at);
  static void disarm();
  static int calls();  // allocations asked for since arm()
  static int live();   // blocks handed out since arm() and not yet freed
};

// An allocation callback pair (tavo_fn_alloc / tavo_fn_free) whose call number fail_at
// fails. It hands out exact-size heap blocks with a companion value of its own, and
// checks that every block comes back once, with that value.
struct CbAlloc {
  static void reset(int fail_at);
  static void *alloc(unsigned int size, uintptr_t *aux);
  static int free(void *block, uintptr_t aux);
  static int calls();
  static int live();
  static int bad_frees();  // blocks given back that it did not hand out, or twice
};

}  // namespace tavo::faults

#endif  // TAVO_TESTS_FAULTS_INJECTOR_H
