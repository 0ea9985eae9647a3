// Runs one metric kernel N times on fixed random blocks (N is the last argument), so
// that `a64-icount --diff N0 N1 tavo_icount_metric KERNEL` gives the AArch64 instructions
// of one iteration. The kernels are called through a volatile pointer, as a caller's
// cost table would; the "call" entries are empty functions of the same signatures,
// whose counts are the loop and call overhead to subtract (keeping their own two
// instructions, the kernel's result and return, in the kernel's count).
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tavo/metric.h"

namespace {

constexpr int kStride = 80;  // samples; larger than the widest row
alignas(64) uint8_t g_a8[kStride * 64], g_b8[kStride * 64];
alignas(64) int16_t g_a16[kStride * 64], g_b16[kStride * 64];
alignas(64) int16_t g_diff[kStride * 64];

using Fixed = int (*)(const void *, const void *, int, int);
using Any = int (*)(int, int, const void *, const void *, int, int);
using AnyU = uint32_t (*)(int, int, const void *, const void *, int, int);
using Diff = void (*)(const void *, const void *, int, int, int, int16_t *);

__attribute__((noinline)) int call_fixed(const void *, const void *, int, int) { return 0; }
__attribute__((noinline)) int call_any(int, int, const void *, const void *, int, int) { return 0; }
__attribute__((noinline)) uint32_t call_any_u(int, int, const void *, const void *, int, int) {
  return 0;
}
__attribute__((noinline)) void call_diff(const void *, const void *, int, int, int, int16_t *) {
  asm volatile("");
}

struct Entry {
  const char *name;
  Fixed fixed;
  Any any;
  AnyU any_u;
  Diff diff;
  int w, h;
  bool wide;  // 16-bit samples
};

const Entry kEntries[] = {
    {"call4", call_fixed, nullptr, nullptr, nullptr, 0, 0, false},
    {"call6", nullptr, call_any, nullptr, nullptr, 16, 16, false},
    {"call6u", nullptr, nullptr, call_any_u, nullptr, 16, 16, false},
    {"call_diff", nullptr, nullptr, nullptr, call_diff, 0, 0, false},
    {"sad4x4", tavo_sad4x4, nullptr, nullptr, nullptr, 0, 0, false},
    {"sad8x8", tavo_sad8x8, nullptr, nullptr, nullptr, 0, 0, false},
    {"sad16x16", tavo_sad16x16, nullptr, nullptr, nullptr, 0, 0, false},
    {"sad32x32", tavo_sad32x32, nullptr, nullptr, nullptr, 0, 0, false},
    {"sad64x64", tavo_sad64x64, nullptr, nullptr, nullptr, 0, 0, false},
    {"sad16x16_16", tavo_sad16x16_16, nullptr, nullptr, nullptr, 0, 0, true},
    {"sad 16x16", nullptr, tavo_sad, nullptr, nullptr, 16, 16, false},
    {"satd4x4", tavo_satd4x4, nullptr, nullptr, nullptr, 0, 0, false},
    {"satd8x8", tavo_satd8x8, nullptr, nullptr, nullptr, 0, 0, false},
    {"satd4x4_16", tavo_satd4x4_16, nullptr, nullptr, nullptr, 0, 0, true},
    {"satd8x8_16", tavo_satd8x8_16, nullptr, nullptr, nullptr, 0, 0, true},
    {"satd 16x16", nullptr, tavo_satd, nullptr, nullptr, 16, 16, false},
    {"ssd 16x16", nullptr, nullptr, tavo_ssd, nullptr, 16, 16, false},
    {"ssd_16 16x16", nullptr, nullptr, tavo_ssd_16, nullptr, 16, 16, true},
    {"diff16x16", nullptr, nullptr, nullptr, tavo_diff16x16, 0, 0, false},
    {"diff16x16_16", nullptr, nullptr, nullptr, tavo_diff16x16_16, 0, 0, true},
};

}  // namespace

int main(int argc, char **argv) {
  // Every KERNEL, one per line (a name may hold a space).
  if (argc == 2 && strcmp(argv[1], "--list") == 0) {
    for (const Entry &e : kEntries) puts(e.name);
    return 0;
  }
  if (argc != 3) {
    fprintf(stderr, "usage: %s KERNEL N | --list\nkernels:", argv[0]);
    for (const Entry &e : kEntries) fprintf(stderr, " '%s'", e.name);
    fprintf(stderr, "\n");
    return 2;
  }
  const Entry *e = nullptr;
  for (const Entry &k : kEntries)
    if (strcmp(k.name, argv[1]) == 0) e = &k;
  if (!e) {
    fprintf(stderr, "unknown kernel %s\n", argv[1]);
    return 2;
  }
  const long n = atol(argv[2]);
  unsigned seed = 1;
  for (int i = 0; i < kStride * 64; i++) {
    seed = seed * 1103515245u + 12345u;
    g_a8[i] = static_cast<uint8_t>(seed >> 16);
    g_b8[i] = static_cast<uint8_t>(seed >> 24);
    g_a16[i] = static_cast<int16_t>((seed >> 8) & 1023);
    g_b16[i] = static_cast<int16_t>((seed >> 18) & 1023);
  }
  const void *a = e->wide ? static_cast<const void *>(g_a16) : g_a8;
  const void *b = e->wide ? static_cast<const void *>(g_b16) : g_b8;
  // Volatile pointers: one indirect call per iteration that the compiler cannot drop.
  Fixed volatile fixed = e->fixed;
  Any volatile any = e->any;
  AnyU volatile any_u = e->any_u;
  Diff volatile diff = e->diff;
  unsigned sum = 0;
  for (long i = 0; i < n; i++) {
    if (e->fixed)
      sum += static_cast<unsigned>(fixed(a, b, kStride, kStride));
    else if (e->any)
      sum += static_cast<unsigned>(any(e->w, e->h, a, b, kStride, kStride));
    else if (e->any_u)
      sum += any_u(e->w, e->h, a, b, kStride, kStride);
    else
      diff(a, b, kStride, kStride, kStride, g_diff);
  }
  printf("%u %d\n", sum, g_diff[5]);
  return 0;
}
