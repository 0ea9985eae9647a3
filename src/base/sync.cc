// Atomic counters and the flag wait/wake pair. Waiters sleep on the flag word with a
// futex; a wake wakes every waiter of the word and each re-tests its own value, so a
// waiter never sleeps once the flag holds its value or -1: the kernel compares the
// word with the value the waiter last saw before it goes to sleep.
#include <limits.h>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "tavo/base.h"

namespace {

void futex_wait(int *flag, int seen) {
  syscall(SYS_futex, flag, FUTEX_WAIT_PRIVATE, seen, nullptr, nullptr, 0);
}

void futex_wake_all(int *flag) {
  syscall(SYS_futex, flag, FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

}  // namespace

extern "C" {

TAVO_API int tavo_atomic_inc(int *counter) {
  return __atomic_add_fetch(counter, 1, __ATOMIC_SEQ_CST);
}

TAVO_API int tavo_atomic_dec(int *counter) {
  return __atomic_sub_fetch(counter, 1, __ATOMIC_SEQ_CST);
}

TAVO_API int tavo_sync_wait(int *flag, int value) {
  for (;;) {
    const int seen = __atomic_load_n(flag, __ATOMIC_ACQUIRE);
    if (seen == -1) return -1;
    if (seen == value) return 0;
    futex_wait(flag, seen);
  }
}

TAVO_API int tavo_sync_wake(int *flag, int value) {
  int seen = __atomic_load_n(flag, __ATOMIC_ACQUIRE);
  while (seen != value && !__atomic_compare_exchange_n(flag, &seen, value, true, __ATOMIC_RELEASE,
                                                       __ATOMIC_ACQUIRE)) {
  }
  futex_wake_all(flag);
  return 0;
}

}  // extern "C"
