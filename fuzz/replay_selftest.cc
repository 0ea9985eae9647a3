// A target whose check fails on any input that starts with "bad", for the tests of the
// replay program itself: a failed check must fail the program and name the input.
#include <stdint.h>
#include <string.h>

#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FUZZ_CHECK(size < 3 || memcmp(data, "bad", 3) != 0, "the input starts with \"bad\"");
  return 0;
}
