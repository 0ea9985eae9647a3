// Refuses to run a build whose x86-64 level the CPU lacks, with one line, before any
// code of that level runs. The library asks the CPU nothing (its level is fixed when
// it is built); the tool asks here. This unit is compiled for the x86-64 baseline and
// runs as the first constructor of the program, ahead of the static initialisers of
// the units built for the library's level.
#include <stdio.h>
#include <stdlib.h>

#if defined(__x86_64__) && TAVO_X86_LEVEL >= 2

namespace {

struct Feature {
  const char *name;
  bool present;
};

__attribute__((constructor(101))) void refuse_missing_level() {
  __builtin_cpu_init();
  const Feature v2[] = {{"ssse3", __builtin_cpu_supports("ssse3") != 0},
                        {"sse4.1", __builtin_cpu_supports("sse4.1") != 0},
                        {"sse4.2", __builtin_cpu_supports("sse4.2") != 0},
                        {"popcnt", __builtin_cpu_supports("popcnt") != 0}};
  const Feature v3[] = {{"avx", __builtin_cpu_supports("avx") != 0},
                        {"avx2", __builtin_cpu_supports("avx2") != 0},
                        {"bmi", __builtin_cpu_supports("bmi") != 0},
                        {"bmi2", __builtin_cpu_supports("bmi2") != 0},
                        {"fma", __builtin_cpu_supports("fma") != 0}};
  const char *missing = nullptr;
  for (const Feature &f : v2)
    if (!missing && !f.present) missing = f.name;
  if (TAVO_X86_LEVEL >= 3)
    for (const Feature &f : v3)
      if (!missing && !f.present) missing = f.name;
  if (!missing) return;
  fprintf(stderr, "tavo: built for x86-64-v%d, which this CPU lacks (no %s)\n", TAVO_X86_LEVEL,
          missing);
  exit(2);
}

}  // namespace

#endif
