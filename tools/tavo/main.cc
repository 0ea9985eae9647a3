// The tavo command-line tool: self-check and benchmarks of the kernels, and the
// library's digests, conversions, resizing and key-frame detection on files.
#include <stdio.h>
#include <string.h>

#include <initializer_list>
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
  fputs("  help       this text, or with a COMMAND its details\n", f);
  fputs("  version    print the package version and the library's build stamp\n", f);
  fputs("Exit status: 0 success, 1 a kernel check failed, 2 bad usage or input.\n", f);
}

// "tavo 1.0.0, library of Dec 31 2026 06:05:18": the version of the package the tool
// comes from, and the build stamp of the library linked into it.
void version() {
  const char *stamp = tavo_version();
  printf("tavo %s, library of %.*s\n", TAVO_TOOL_VERSION, static_cast<int>(strcspn(stamp, "\n")),
         stamp);
}

bool is(const char *arg, std::initializer_list<const char *> names) {
  for (const char *n : names)
    if (strcmp(arg, n) == 0) return true;
  return false;
}

int run(const Command &c, int argc, char **argv) {
  try {
    return c.run(argc, argv);
  } catch (const tavo::tool::Failure &f) {
    fflush(stdout);
    fprintf(stderr, "tavo %s: %s%s%s%s\n", c.name, f.message.c_str(), f.usage ? " (see 'tavo " : "",
            f.usage ? c.name : "", f.usage ? " --help')" : "");
  } catch (const std::bad_alloc &) {
    fflush(stdout);
    fprintf(stderr, "tavo %s: out of memory\n", c.name);
  }
  return 2;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    usage(stderr);
    return 2;
  }
  // "tavo help COMMAND" is "tavo COMMAND --help"; "tavo help" alone, or about itself
  // or version, this list.
  const bool help = strcmp(argv[1], "help") == 0;
  if (help && argc > 3) {
    fprintf(stderr, "tavo help: unexpected argument '%s' (see 'tavo --help')\n", argv[3]);
    return 2;
  }
  if (is(argv[1], {"--help", "-h"}) ||
      (help && (argc == 2 || is(argv[2], {"help", "version", "--help", "-h"})))) {
    usage(stdout);
    return 0;
  }
  if (is(argv[1], {"version", "--version", "-V"})) {
    version();
    return 0;
  }
  const char *name = argv[help ? 2 : 1];
  for (const Command &c : kCommands) {
    if (strcmp(name, c.name) != 0) continue;
    if (help) {
      char help_arg[] = "--help";
      char *args[] = {help_arg, nullptr};
      return run(c, 1, args);
    }
    return run(c, argc - 2, argv + 2);
  }
  fprintf(stderr, "tavo: unknown command '%s' (see 'tavo --help')\n", name);
  return 2;
}
