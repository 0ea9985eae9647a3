// The tavo command-line tool: self-check and benchmarks of the kernels, and the
// library's digests, conversions and key-frame detection on files.
#include <stdio.h>
#include <string.h>

#include "commands.h"
#include "tavo.h"

namespace {

struct Command {
  const char *name;
  int (*run)(int argc, char **argv);
  const char *summary;
};

const Command kCommands[] = {
    {"check", cmd_check, "check every vectorised kernel against its reference [--bench]"},
};

void usage(FILE *f) {
  fputs("usage: tavo COMMAND [ARGS]   (tavo COMMAND --help for details)\n", f);
  for (const Command &c : kCommands) fprintf(f, "  %-10s %s\n", c.name, c.summary);
  fputs("  version    print the library's build stamp\n", f);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    usage(stderr);
    return 2;
  }
  if (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0) {
    usage(stdout);
    return 0;
  }
  if (strcmp(argv[1], "version") == 0) {
    fputs(tavo_version(), stdout);
    return 0;
  }
  for (const Command &c : kCommands)
    if (strcmp(argv[1], c.name) == 0) return c.run(argc - 2, argv + 2);
  fprintf(stderr, "tavo: unknown command '%s'\n", argv[1]);
  usage(stderr);
  return 2;
}
