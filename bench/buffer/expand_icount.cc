// a64-icount driver: "tavo_icount_expand tavo|ref [p010] N" replicates the borders of
// the 1080p picture N times, with the exported version or the reference primitives;
// --list prints the four argument lists.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>

#include "buffer/expand.h"
#include "expand_picture.h"

int main(int argc, char **argv) {
  if (argc == 2 && strcmp(argv[1], "--list") == 0) {
    fputs("tavo\nref\ntavo\tp010\nref\tp010\n", stdout);
    return 0;
  }
  if (argc < 3) {
    fputs("usage: tavo_icount_expand tavo|ref [p010] N | --list\n", stderr);
    return 2;
  }
  const bool reference = strcmp(argv[1], "ref") == 0;
  const int cs = argc > 3 && strcmp(argv[2], "p010") == 0 ? TAVO_CF_P010 : TAVO_CF_YUV420;
  const int n = atoi(argv[argc - 1]);
  tavo_imgb *img = tavo::bench::make_expand_picture(cs);
  if (!img) return 1;
  prctl(0x54415630, 1, 1);
  for (int i = 0; i < n; i++) {
    if (reference)
      tavo::buffer::expand_picture(img, tavo::bench::kPad32, tavo::buffer::kRefExpand);
    else
      tavo_imgb_expand(img, tavo::bench::kPad32);
  }
  prctl(0x54415630, 1, 0);
  printf("border bytes %.0f, first byte %d\n", tavo::bench::border_bytes(img),
         static_cast<unsigned char *>(img->base[0])[0]);
  img->release(img);
  return 0;
}
