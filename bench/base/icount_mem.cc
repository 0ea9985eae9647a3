// Instruction-count driver for the fills and copies:
//   tavo_icount_mem KERNEL BYTES N   runs KERNEL over BYTES bytes N times.
// a64-icount --diff N0 N1 tavo_icount_mem KERNEL BYTES gives the instructions per call;
// KERNEL memset and memcpy are the platform's for comparison. --list prints an argument
// list for each kernel.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tavo/base.h"

namespace {

// Every KERNEL that the loop below runs (a name here that the loop does not run fails
// there as unknown).
constexpr const char *kKernels[] = {
    "memset",   "memcpy", "mset_x128", "mset_x64",      "mset_x64a",   "mset_x32",   "mset_x32ax4",
    "mclr_x64", "mset16", "mcpy_pic",  "mcpy_pic_rows", "memcpy_rows", "mcpy_pic_16"};

}  // namespace

int main(int argc, char **argv) {
  if (argc == 2 && !strcmp(argv[1], "--list")) {
    for (const char *k : kKernels) printf("%s\t4096\n", k);
    return 0;
  }
  if (argc != 4) {
    fprintf(stderr, "usage: tavo_icount_mem KERNEL BYTES N | --list\n");
    return 2;
  }
  const char *k = argv[1];
  bool known = false;
  for (const char *name : kKernels) known = known || !strcmp(name, k);
  if (!known) {
    fprintf(stderr, "unknown kernel %s\n", k);
    return 2;
  }
  const int bytes = atoi(argv[2]);
  const long n = atol(argv[3]);
  // Rows of 1024 bytes for the picture copies.
  const int rows = bytes / 1024 > 0 ? bytes / 1024 : 1;
  unsigned char *a = static_cast<unsigned char *>(tavo_malloc_align32(bytes + 4096));
  unsigned char *b = static_cast<unsigned char *>(tavo_malloc_align32(bytes + 4096));
  memset(a, 1, bytes);
  memset(b, 0, bytes);
  for (long i = 0; i < n; i++) {
    if (!strcmp(k, "memset"))
      memset(b, 7, bytes);
    else if (!strcmp(k, "memcpy"))
      memcpy(b, a, bytes);
    else if (!strcmp(k, "mset_x128"))
      tavo_mset_x128(b, 7, bytes);
    else if (!strcmp(k, "mset_x64"))
      tavo_mset_x64(b, 7, bytes);
    else if (!strcmp(k, "mset_x64a"))
      tavo_mset_x64a(b, 7, bytes);
    else if (!strcmp(k, "mset_x32"))
      tavo_mset_x32(b, 7, bytes);
    else if (!strcmp(k, "mset_x32ax4"))
      tavo_mset_x32ax4(b, 7, bytes);
    else if (!strcmp(k, "mclr_x64"))
      tavo_mclr_x64(b, bytes);
    else if (!strcmp(k, "mset16"))
      tavo_mset16(b, 7, bytes / 2);
    else if (!strcmp(k, "mcpy_pic"))
      tavo_mcpy_pic(b, a, 1024, 1024, 1024, rows);
    else if (!strcmp(k, "mcpy_pic_rows"))
      tavo_mcpy_pic(b, a, 1025, 1025, 1024, rows - 1);
    else if (!strcmp(k, "memcpy_rows"))
      for (int y = 0; y < rows - 1; y++) memcpy(b + y * 1025, a + y * 1025, 1024);
    else if (!strcmp(k, "mcpy_pic_16"))
      tavo_mcpy_pic_16(b, a, 512, 512, 512, rows);
    else {
      fprintf(stderr, "unknown kernel %s\n", k);
      return 2;
    }
    __asm__ volatile("" ::: "memory");
  }
  tavo_mfree_align32(a);
  tavo_mfree_align32(b);
  return 0;
}
