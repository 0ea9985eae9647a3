// Drives tavo_is_vkeyfrm over every packet of one clip of tests/data/keyframes, N
// times, for a64-icount:
//   a64-icount --diff 10 20 tavo_icount_keyframe h264_b1.pkt 104
// gives the instructions of one pass; the packet count is printed to stderr. --list
// prints each clip of keyframes.lst with its media type.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>

#include "packets.h"
#include "tavo/util.h"

int main(int argc, char **argv) {
  if (argc == 2 && strcmp(argv[1], "--list") == 0) {
    for (const tavo::bench::Clip &c : tavo::bench::read_clips())
      printf("%s\t%d\n", c.name.c_str(), c.mt);
    return 0;
  }
  if (argc != 4) {
    fprintf(stderr, "usage: %s CLIP.pkt MEDIATYPE PASSES | --list\n", argv[0]);
    return 2;
  }
  const tavo::bench::Clip clip = tavo::bench::read_clip(argv[1], atoi(argv[2]));
  if (clip.packets.empty()) {
    fprintf(stderr, "%s: no packets\n", argv[1]);
    return 2;
  }
  const int passes = atoi(argv[3]);
  int keys = 0;
  prctl(0x54415630, 1, 1);  // the region that a64-icount and a64-cycles count
  for (int i = 0; i < passes; i++)
    for (const auto &p : clip.packets)
      keys += tavo_is_vkeyfrm(clip.mt, p.data(), static_cast<int>(p.size()));
  prctl(0x54415630, 1, 0);
  fprintf(stderr, "%s: %zu packets, %zu bytes\n", argv[1], clip.packets.size(), clip.bytes);
  printf("%d\n", keys);
  return 0;
}
