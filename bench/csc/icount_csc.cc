// Runs one conversion of a 1280x720 picture N times, for instruction counting:
//   tavo_icount_csc (tavo|libyuv) JOB N
// a64-icount --diff 1 3 ... gives the instructions of one picture. The N conversions,
// and nothing else (the pictures are filled before), lie in region 1 of the a64-icount
// markers, which a64-cycles prices. --list prints every pair of side and JOB that the
// driver can run.
#include <stdio.h>
#include <string.h>
#include <sys/prctl.h>

#include "jobs.h"

int main(int argc, char **argv) {
  using namespace tavo::bench;
  const std::vector<Job> all = jobs();
  if (argc == 2 && !strcmp(argv[1], "--list")) {
    for (const Job &j : all) {
      printf("tavo\t%s\n", j.name.c_str());
      if (j.libyuv) printf("libyuv\t%s\n", j.name.c_str());
    }
    return 0;
  }
  if (argc != 4) {
    fprintf(stderr, "usage: %s tavo|libyuv JOB N | --list\njobs:", argv[0]);
    for (const Job &j : all) fprintf(stderr, " %s", j.name.c_str());
    fprintf(stderr, "\n");
    return 2;
  }
  const std::string side = argv[1], name = argv[2];
  const int n = atoi(argv[3]);
  for (const Job &j : all) {
    if (j.name != name) continue;
    const std::function<void(Frame &)> &fn = side == "libyuv" ? j.libyuv : j.tavo;
    if (!fn) {
      fprintf(stderr, "%s: no %s version\n", name.c_str(), side.c_str());
      return 1;
    }
    Frame f;
    prctl(0x54415630, 1, 1);
    for (int i = 0; i < n; i++) fn(f);
    prctl(0x54415630, 1, 0);
    printf("%d\n", f.out[n % 1000] + f.planes_out[0][n % 1000]);
    return 0;
  }
  fprintf(stderr, "unknown job %s\n", name.c_str());
  return 2;
}
