// Runs N put/get round trips of one chunk through a 64 KiB ring:
//   tavo_icount_rbuf CHUNK N
// a64-icount --diff N0 N1 gives the instructions of one round trip; divided by CHUNK,
// the instructions per byte.
#include <stdio.h>
#include <stdlib.h>

#include <vector>

#include "tavo/container.h"

int main(int argc, char **argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s CHUNK N\n", argv[0]);
    return 2;
  }
  const int chunk = atoi(argv[1]);
  const long n = atol(argv[2]);
  tavo_rbuf *rb = tavo_rbuf_create(64 * 1024);
  if (!rb || chunk < 1 || chunk > tavo_rbuf_get_tot_len(rb)) return 2;
  std::vector<unsigned char> src(static_cast<size_t>(chunk), 0x5A), dst(src.size());
  unsigned sum = 0;
  for (long i = 0; i < n; i++) {
    sum += static_cast<unsigned>(tavo_rbuf_put(rb, src.data(), chunk));
    sum += static_cast<unsigned>(tavo_rbuf_get(rb, dst.data(), chunk));
  }
  tavo_rbuf_delete(rb);
  printf("%u\n", sum + dst[0]);
  return 0;
}
