// tavo check [--bench] [FILTER]: every vectorised kernel against its reference.
#include "check.h"

#include <stdio.h>
#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli.h"
#include "common/checkasm.h"
#include "tavo.h"

namespace tavo::tool {
namespace {

// The text must stay in step with run_check: it promises status 0 and 1, which run_check returns
// itself, and status 2, which comes from the Failure that fail_usage throws.
const char kUsage[] =
    "usage: tavo check [--bench] [FILTER]\n"
    "Checks every vectorised kernel against its reference on random and worst-case\n"
    "inputs of many sizes, strides and alignments, bit for bit. A mismatch prints the\n"
    "kernel, the case and the first differing sample. FILTER keeps the kernels whose\n"
    "names contain it. --bench also times each kernel against its reference and\n"
    "prints a table of units per second and the speed-up.\n"
    "Exit status: 0 all exact, 1 a kernel differs, 2 bad usage.\n";

// The kernels the library was built with, as its compile-time choice made them.
const char *kernels_built() {
#if TAVO_HAVE_NEON
  return "NEON";
#elif TAVO_X86_LEVEL >= 3
  return "x86-64-v3 (AVX2)";
#elif TAVO_X86_LEVEL == 2
  return "x86-64-v2 (SSE4.1)";
#else
  return "reference";
#endif
}

// The monotonic clock has no meaningful zero, so only the difference of two readings is of use; a
// change of the wall clock during a long run does not distort it.
double seconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

}  // namespace

int run_check(int argc, char **argv, void (*register_checks)(tavo::test::CheckRegistry &)) {
  using namespace tavo::test;
  Checker::Options options;
  std::vector<std::string> ops;
  if (!parse_args(argc, argv, {{nullptr, "--bench", nullptr, &options.bench}}, kUsage, &ops))
    return 0;
  if (ops.size() > 1) fail_usage("unexpected argument '%s'", ops[1].c_str());
  if (!ops.empty()) options.filter = ops[0];

  std::vector<std::string> failed;
  // Flushing stdout first keeps the rows already printed ahead of the mismatch when both streams
  // share a terminal or log. The message is also kept, because the rows that follow may scroll it
  // away; the list is repeated at the end. The lambda holds 'failed' by reference, so the vector
  // is declared before the checker and outlives it.
  options.report = [&failed](const std::string &m) {
    fflush(stdout);
    fprintf(stderr, "%s\n", m.c_str());
    failed.push_back(m);
  };
  CheckRegistry registry;
  register_checks(registry);
  Checker checker(options);
  const double t0 = seconds();
  printf("tavo check: %s kernels, library of %s", kernels_built(), tavo_version());
  int width = 0;
  for (const CheckRegistry::Entry &e : registry.entries())
    width = std::max(width, static_cast<int>(e.name.size()));
  for (const CheckRegistry::Entry &e : registry.entries()) {
    // The checker's counters run over the whole session, so the share of one entry is the
    // difference around its call: 12 kernels before and 15 after give n = 3. An entry that adds
    // none, as when the filter excludes its kernels, gets no row.
    const int before = checker.kernels(), failed_before = checker.failed_kernels();
    e.fn(checker);
    const int n = checker.kernels() - before;
    if (n == 0) continue;
    const int bad = checker.failed_kernels() - failed_before;
    printf("  %-*s %3d kernel%s %s\n", width, e.name.c_str(), n, n == 1 ? " " : "s",
           bad ? "FAILED" : "ok");
    fflush(stdout);
  }
  // Without this test a mistyped filter would end as "0 of 0 kernels exact" with status 0.
  if (checker.kernels() == 0) fail_usage("no kernel matches '%s'", options.filter.c_str());
  checker.print_bench_table();
  printf("%d of %d kernels exact (%.1f s)\n", checker.kernels() - checker.failed_kernels(),
         checker.kernels(), seconds() - t0);
  if (!failed.empty()) {
    printf("mismatches:\n");
    for (const std::string &m : failed) printf("  %s\n", m.c_str());
  }
  return checker.failed_kernels() ? 1 : 0;
}

}  // namespace tavo::tool
