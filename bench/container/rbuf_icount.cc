// Runs N round trips of one chunk:
//   tavo_icount_rbuf rbuf|memcpy CHUNK N
// 'rbuf' puts the chunk into a 64 KiB ring and gets it back; 'memcpy' makes the two
// plain copies that a round trip needs, the floor under it. a64-icount --diff N0 N1
// gives the instructions of one round trip; divided by CHUNK, the instructions per byte.
// --list prints both with a chunk of the size of an Ethernet payload.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>

#include <vector>

#include "tavo/container.h"

int main(int argc, char **argv) {
  if (argc == 2 && strcmp(argv[1], "--list") == 0) {
    puts("rbuf\t1500\nmemcpy\t1500");
    return 0;
  }
  if (argc != 4) {
    fprintf(stderr, "usage: %s rbuf|memcpy CHUNK N | --list\n", argv[0]);
    return 2;
  }
  const bool ring = strcmp(argv[1], "rbuf") == 0;
  const int chunk = atoi(argv[2]);
  const long n = atol(argv[3]);
  tavo_rbuf *rb = tavo_rbuf_create(64 * 1024);
  if (!rb || chunk < 1 || chunk > tavo_rbuf_get_tot_len(rb)) return 2;
  std::vector<unsigned char> src(static_cast<size_t>(chunk), 0x5A), mid(src.size()),
      dst(src.size());
  unsigned sum = 0;
  prctl(0x54415630, 1, 1);  // the region that a64-icount and a64-cycles count
  for (long i = 0; i < n; i++) {
    if (ring) {
      sum += static_cast<unsigned>(tavo_rbuf_put(rb, src.data(), chunk));
      sum += static_cast<unsigned>(tavo_rbuf_get(rb, dst.data(), chunk));
    } else {
      memcpy(mid.data(), src.data(), src.size());
      __asm__ volatile("" ::: "memory");
      memcpy(dst.data(), mid.data(), mid.size());
      __asm__ volatile("" ::: "memory");
    }
  }
  prctl(0x54415630, 1, 0);
  tavo_rbuf_delete(rb);
  printf("%u\n", sum + dst[0]);
  return 0;
}
