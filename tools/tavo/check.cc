// tavo check [--bench] [FILTER]: every vectorised kernel against its reference.
#include <stdio.h>
#include <string.h>

#include <string>

#include "commands.h"
#include "common/checkasm.h"
#include "tavo.h"

namespace tavo::test {
void register_all_checks(CheckRegistry &r);
}

namespace {

const char kUsage[] =
    "usage: tavo check [--bench] [FILTER]\n"
    "Checks every vectorised kernel against its reference on random and worst-case\n"
    "inputs of many sizes, bit for bit. FILTER keeps the kernels whose names contain it.\n"
    "--bench also times each kernel against its reference.\n"
    "Exit status: 0 all exact, 1 a kernel differs, 2 bad usage.\n";

}  // namespace

int cmd_check(int argc, char **argv) {
  using namespace tavo::test;
  Checker::Options options;
  for (int i = 0; i < argc; i++) {
    if (strcmp(argv[i], "--bench") == 0) {
      options.bench = true;
    } else if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0) {
      fputs(kUsage, stdout);
      return 0;
    } else if (argv[i][0] == '-' || !options.filter.empty()) {
      fprintf(stderr, "tavo check: unexpected argument '%s'\n", argv[i]);
      fputs(kUsage, stderr);
      return 2;
    } else {
      options.filter = argv[i];
    }
  }
  CheckRegistry registry;
  register_all_checks(registry);
  Checker checker(options);
  printf("tavo check: %s kernels, %s", TAVO_HAVE_NEON ? "NEON" : "reference", tavo_version());
  for (const CheckRegistry::Entry &e : registry.entries()) {
    const int before = checker.kernels(), failed_before = checker.failed_kernels();
    e.fn(checker);
    const int n = checker.kernels() - before;
    if (n == 0) continue;
    const int failed = checker.failed_kernels() - failed_before;
    printf("  %-16s %3d kernel%s %s\n", e.name.c_str(), n, n == 1 ? " " : "s",
           failed ? "FAILED" : "ok");
  }
  if (checker.kernels() == 0) {
    fprintf(stderr, "tavo check: no kernel matches '%s'\n", options.filter.c_str());
    return 2;
  }
  checker.print_bench_table();
  printf("%d of %d kernels exact\n", checker.kernels() - checker.failed_kernels(),
         checker.kernels());
  return checker.failed_kernels() ? 1 : 0;
}
