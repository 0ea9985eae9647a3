// The tavo command-line tool: self-check and benchmarks of the kernels, and the
// library's digests, conversions, resizing and key-frame detection on files.
#include <stdio.h>
#include <string.h>

#include <new>

#include "check.h"
#include "cli.h"
#include "commands.h"
#include "tavo.h"

#if TAVO_TOOL_CHECK
namespace tavo::test {
void register_all_checks(CheckRegistry &r);  // generated from the subsystems' checks
}

int cmd_check(int argc, char **argv) {
  return tavo::tool::run_check(argc, argv, tavo::test::register_all_checks);
}
#else
int cmd_check(int, char **) {
  tavo::tool::fail("this build has no kernel checks; configure it with -DTAVO_BUILD_TESTS=ON");
}
#endif

namespace {

struct Command {
  const char *name;
  int (*run)(int argc, char **argv);
  const char *summary;
};

const Command kCommands[] = {
    {"check", cmd_check, "check every vectorised kernel against its reference [--bench]"},
    {"md5", cmd_md5, "per-frame MD5 of raw YUV pictures, in ffmpeg's framemd5 lines"},
    {"convert", cmd_convert, "convert raw pictures between color formats, optionally scaled"},
    {"resize", cmd_resize, "resize raw gray, RGB and rgb565 pictures with the bilinear resizer"},
    {"keyframes", cmd_keyframes, "key-frame verdict of each packet of an H.264, HEVC, ... file"},
};

void usage(FILE *f) {
  fputs("usage: tavo COMMAND [ARGS]   (tavo COMMAND --help for details)\n", f);
  for (const Command &c : kCommands) fprintf(f, "  %-10s %s\n", c.name, c.summary);
  fputs("  version    print the library's build stamp\n", f);
  fputs("Exit status: 0 success, 1 a kernel check failed, 2 bad usage or input.\n", f);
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
  for (const Command &c : kCommands) {
    if (strcmp(argv[1], c.name) != 0) continue;
    try {
      return c.run(argc - 2, argv + 2);
    } catch (const tavo::tool::Failure &f) {
      fflush(stdout);
      fprintf(stderr, "tavo %s: %s%s%s%s\n", c.name, f.message.c_str(),
              f.usage ? " (see 'tavo " : "", f.usage ? c.name : "", f.usage ? " --help')" : "");
    } catch (const std::bad_alloc &) {
      fflush(stdout);
      fprintf(stderr, "tavo %s: out of memory\n", c.name);
    }
    return 2;
  }
  fprintf(stderr, "tavo: unknown command '%s' (see 'tavo --help')\n", argv[1]);
  return 2;
}
