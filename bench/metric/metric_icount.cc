// Runs one metric kernel N times on fixed random blocks (N is the last argument), so
// that `a64-icount --diff N0 N1 tavo_icount_metric KERNEL` gives the AArch64
// instructions of one iteration. KERNEL is any fixed-size kernel of the library's list
// by its name without "tavo_" ("sad16x16", "satd8x8_bi"), or a kernel of any size with
// the block size ("sad 16x16"). The kernels are called through a volatile pointer, as
// a caller's cost table would; the "call" entries are empty functions of the same
// signatures, whose counts are the loop and call overhead to subtract (keeping their
// own two instructions, the kernel's result and return, in the kernel's count).
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>

#include "metric/kernel_list.h"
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
using DiffAny = void (*)(int, int, const void *, const void *, int, int, int, int16_t *);

__attribute__((noinline)) int call_fixed(const void *, const void *, int, int) { return 0; }
__attribute__((noinline)) int call_any(int, int, const void *, const void *, int, int) { return 0; }
__attribute__((noinline)) uint32_t call_any_u(int, int, const void *, const void *, int, int) {
  return 0;
}
__attribute__((noinline)) void call_diff(const void *, const void *, int, int, int, int16_t *) {
  asm volatile("");
}
__attribute__((noinline)) void call_diff_any(int, int, const void *, const void *, int, int, int,
                                             int16_t *) {
  asm volatile("");
}

struct Entry {
  const char *name;
  Fixed fixed;
  Any any;
  AnyU any_u;
  Diff diff;
  DiffAny diff_any;
  int w, h;           // of the kernels of any size
  bool wide1, wide2;  // 16-bit samples in the first, the second block
};

// The entry of a kernel of each signature; those of any size run on 16 x 16.
template <typename T1, typename T2>
constexpr Entry fixed_entry(const char *name, Fixed fn) {
  return {name, fn, nullptr, nullptr, nullptr, nullptr, 0, 0, sizeof(T1) == 2, sizeof(T2) == 2};
}
template <typename T1, typename T2>
constexpr Entry diff_entry(const char *name, Diff fn) {
  return {name, nullptr, nullptr, nullptr, fn, nullptr, 0, 0, sizeof(T1) == 2, sizeof(T2) == 2};
}
template <typename T>
constexpr Entry any_entry(const char *name, Any fn) {
  return {name, nullptr, fn, nullptr, nullptr, nullptr, 16, 16, sizeof(T) == 2, sizeof(T) == 2};
}
template <typename T>
constexpr Entry any_u_entry(const char *name, AnyU fn) {
  return {name, nullptr, nullptr, fn, nullptr, nullptr, 16, 16, sizeof(T) == 2, sizeof(T) == 2};
}
template <typename T>
constexpr Entry diff_any_entry(const char *name, DiffAny fn) {
  return {name, nullptr, nullptr, nullptr, nullptr, fn, 16, 16, sizeof(T) == 2, sizeof(T) == 2};
}

// "tavo_sad8x8" without its "tavo_".
constexpr const char *short_name(const char *exported) { return exported + 5; }

#define TAVO_ENTRY(name, W, H, T1, T2) fixed_entry<T1, T2>(short_name(#name), name),
#define TAVO_ENTRY_DIFF(name, W, H, T1, T2) diff_entry<T1, T2>(short_name(#name), name),
#define TAVO_ENTRY_ANY(name, T) any_entry<T>(short_name(#name " 16x16"), name),
#define TAVO_ENTRY_ANY_U(name, T) any_u_entry<T>(short_name(#name " 16x16"), name),
#define TAVO_ENTRY_DIFF_ANY(name, T) diff_any_entry<T>(short_name(#name " 16x16"), name),

const Entry kEntries[] = {
    fixed_entry<uint8_t, uint8_t>("call4", call_fixed),
    any_entry<uint8_t>("call6", call_any),
    any_u_entry<uint8_t>("call6u", call_any_u),
    diff_entry<uint8_t, uint8_t>("call_diff", call_diff),
    diff_any_entry<uint8_t>("call_diff_any", call_diff_any),
    TAVO_METRIC_SAD_FIXED(TAVO_ENTRY)          //
    TAVO_METRIC_SAD_ANY(TAVO_ENTRY_ANY)        //
    TAVO_METRIC_DIFF_FIXED(TAVO_ENTRY_DIFF)    //
    TAVO_METRIC_DIFF_ANY(TAVO_ENTRY_DIFF_ANY)  //
    TAVO_METRIC_SSD_ANY(TAVO_ENTRY_ANY_U)      //
    TAVO_METRIC_SATD_FIXED(TAVO_ENTRY)         //
    TAVO_METRIC_SATD_ANY(TAVO_ENTRY_ANY)       //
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
  const void *a = e->wide1 ? static_cast<const void *>(g_a16) : g_a8;
  const void *b = e->wide2 ? static_cast<const void *>(g_b16) : g_b8;
  // Volatile pointers: one indirect call per iteration that the compiler cannot drop.
  Fixed volatile fixed = e->fixed;
  Any volatile any = e->any;
  AnyU volatile any_u = e->any_u;
  Diff volatile diff = e->diff;
  DiffAny volatile diff_any = e->diff_any;
  unsigned sum = 0;
  prctl(0x54415630, 1, 1);  // the region that a64-icount and a64-cycles count
  for (long i = 0; i < n; i++) {
    if (e->fixed)
      sum += static_cast<unsigned>(fixed(a, b, kStride, kStride));
    else if (e->any)
      sum += static_cast<unsigned>(any(e->w, e->h, a, b, kStride, kStride));
    else if (e->any_u)
      sum += any_u(e->w, e->h, a, b, kStride, kStride);
    else if (e->diff)
      diff(a, b, kStride, kStride, kStride, g_diff);
    else
      diff_any(e->w, e->h, a, b, kStride, kStride, kStride, g_diff);
  }
  prctl(0x54415630, 1, 0);
  printf("%u %d\n", sum, g_diff[5]);
  return 0;
}
