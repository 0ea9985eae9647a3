// Instruction-count driver for the fills and copies:
//   tavo_icount_mem KERNEL BYTES N   runs KERNEL over BYTES bytes N times.
// a64-icount --diff N0 N1 tavo_icount_mem KERNEL BYTES gives the instructions per call;
// KERNEL memset and memcpy are the platform's for comparison. --list prints an argument
// list for each kernel. The N runs are region 1 of the markers of a64-icount and
// a64-cycles, so that a64-cycles --units N prices one call and nothing of the set-up.
//
// The picture copies take rows of 1024 bytes: mcpy_pic one contiguous picture,
// mcpy_pic_rows 1024 of 1025-byte strides, mcpy_pic_1000 1000 bytes of 1024-byte
// destination and 1088-byte source strides; memcpy_rows and memcpy_1000 are the same
// copies as one memcpy per row. memset0, the C library's clearing, is mclr_x64's peer.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>

#include "tavo/base.h"

namespace {

// Every KERNEL that the loop below runs, in the order of its cases.
constexpr const char *kKernels[] = {"memset",      "memcpy",        "mset_x128",     "mset_x64",
                                    "mset_x64a",   "mset_x32",      "mset_x32ax4",   "mclr_x64",
                                    "mset16",      "mcpy_pic",      "mcpy_pic_rows", "memcpy_rows",
                                    "mcpy_pic_16", "mcpy_pic_1000", "memcpy_1000",   "memset0"};
constexpr int kCount = sizeof kKernels / sizeof kKernels[0];

// One call of kernel k (an index into kKernels). The name is looked up before the
// marked region, so that a case's place in the list costs it nothing there.
void run(int k, unsigned char *b, const unsigned char *a, int bytes, int rows) {
  switch (k) {
    case 0: memset(b, 7, bytes); break;
    case 1: memcpy(b, a, bytes); break;
    case 2: tavo_mset_x128(b, 7, bytes); break;
    case 3: tavo_mset_x64(b, 7, bytes); break;
    case 4: tavo_mset_x64a(b, 7, bytes); break;
    case 5: tavo_mset_x32(b, 7, bytes); break;
    case 6: tavo_mset_x32ax4(b, 7, bytes); break;
    case 7: tavo_mclr_x64(b, bytes); break;
    case 8: tavo_mset16(b, 7, bytes / 2); break;
    case 9: tavo_mcpy_pic(b, a, 1024, 1024, 1024, rows); break;
    case 10: tavo_mcpy_pic(b, a, 1025, 1025, 1024, rows - 1); break;
    case 11:
      for (int y = 0; y < rows - 1; y++) memcpy(b + y * 1025, a + y * 1025, 1024);
      break;
    case 12: tavo_mcpy_pic_16(b, a, 512, 512, 512, rows); break;
    case 13: tavo_mcpy_pic(b, a, 1024, 1088, 1000, rows); break;
    case 14:
      for (int y = 0; y < rows; y++) memcpy(b + y * 1024, a + y * 1088, 1000);
      break;
    case 15: memset(b, 0, bytes); break;
  }
}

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
  int k = 0;
  while (k < kCount && strcmp(kKernels[k], argv[1]) != 0) k++;
  if (k == kCount) {
    fprintf(stderr, "unknown kernel %s\n", argv[1]);
    return 2;
  }
  const int bytes = atoi(argv[2]);
  const long n = atol(argv[3]);
  // Rows of 1024 bytes for the picture copies.
  const int rows = bytes / 1024 > 0 ? bytes / 1024 : 1;
  // Room for the widest strides (1088 bytes a row) too.
  const int room = rows * 1088 + 4096;
  unsigned char *a = static_cast<unsigned char *>(tavo_malloc_align32(room));
  unsigned char *b = static_cast<unsigned char *>(tavo_malloc_align32(room));
  memset(a, 1, room);
  memset(b, 0, room);
  prctl(0x54415630, 1, 1);
  for (long i = 0; i < n; i++) {
    run(k, b, a, bytes, rows);
    __asm__ volatile("" ::: "memory");
  }
  prctl(0x54415630, 1, 0);
  tavo_mfree_align32(a);
  tavo_mfree_align32(b);
  return 0;
}
