// Checks inside the fuzz targets. A failed check prints what differed and aborts, so
// libFuzzer stops and saves the input that caused it.
#ifndef TAVO_FUZZ_FUZZ_CHECK_H
#define TAVO_FUZZ_FUZZ_CHECK_H

#include <stdio.h>
#include <stdlib.h>

#define FUZZ_CHECK(cond, ...)                                                    \
  do {                                                                           \
    if (!(cond)) {                                                               \
      fprintf(stderr, "%s:%d: check failed: %s\n  ", __FILE__, __LINE__, #cond); \
      fprintf(stderr, __VA_ARGS__);                                              \
      fprintf(stderr, "\n");                                                     \
      abort();                                                                   \
    }                                                                            \
  } while (0)

#endif  // TAVO_FUZZ_FUZZ_CHECK_H
