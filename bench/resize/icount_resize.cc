// Instruction-count driver: tavo_icount_resize CASE tavo|libyuv N runs one resize of
// the case N times. With a64-icount --diff the count per call follows; divide by the
// destination pixels for the count per output pixel. --list prints every pair of CASE
// and side that the driver can run. The N runs are region 1 of the markers of
// a64-icount and a64-cycles (a64-cycles --units N prices one resize), the pictures'
// set-up left outside. At exactly 2:1 (rgba_1280x720_to_640x360) libyuv's bilinear
// ARGBScale takes its 2x2 box rows, the peer of the exact 2:1 bilinear.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>

#include "cases.h"

int main(int argc, char **argv) {
  using namespace tavo::bench;
  if (argc == 2 && strcmp(argv[1], "--list") == 0) {
    for (const Resize &r : kResizes) {
      printf("%s\ttavo\n", r.name);
      if (TAVO_BENCH_LIBYUV) printf("%s\tlibyuv\n", r.name);
    }
    return 0;
  }
  if (argc != 4) {
    fprintf(stderr, "usage: %s CASE tavo|libyuv N | --list\ncases:", argv[0]);
    for (const Resize &r : kResizes) fprintf(stderr, " %s", r.name);
    fprintf(stderr, "\n");
    return 2;
  }
  const int n = atoi(argv[3]);
  for (const Resize &r : kResizes) {
    if (strcmp(r.name, argv[1]) != 0) continue;
    Buffers b(r);
    const bool peer = strcmp(argv[2], "libyuv") == 0;
#if !TAVO_BENCH_LIBYUV
    if (peer) {
      fprintf(stderr, "built without libyuv\n");
      return 2;
    }
#endif
    prctl(0x54415630, 1, 1);
    for (int i = 0; i < n; i++) {
#if TAVO_BENCH_LIBYUV
      if (peer) {
        b.libyuv();
        continue;
      }
#endif
      b.tavo();
    }
    prctl(0x54415630, 1, 0);
    printf("%s %s: %d runs, %d output pixels each\n", r.name, argv[2], n, r.w_dst * r.h_dst);
    return 0;
  }
  fprintf(stderr, "unknown case %s\n", argv[1]);
  return 2;
}
