// The tavo command-line tool.
#include <stdio.h>
#include <string.h>

#include "tavo.h"

int main(int argc, char **argv) {
  if (argc >= 2 && strcmp(argv[1], "version") == 0) {
    fputs(tavo_version(), stdout);
    return 0;
  }
  fprintf(stderr, "usage: tavo version\n");
  return 2;
}
