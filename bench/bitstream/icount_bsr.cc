// Instruction-count driver for the bitstream reader:
//   tavo_icount_bsr KERNEL VALUES N   decodes N codes of the kind KERNEL from a stream
//                                     of VALUES (see make_stream).
// a64-icount --diff N0 N1 tavo_icount_bsr KERNEL VALUES gives the instructions per code,
// the call, the sum of the results and the loop around them included; KERNEL call_only
// is that call, sum and loop alone (an empty function of the same shape). The loops are
// unrolled 8 times, as a parser's calls follow one another without a loop of their own.
// --list prints every pair of KERNEL and VALUES.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>

#include "tavo/bitstream.h"

namespace {

constexpr int kCodes = 4096;  // per pass over the stream; N is a multiple of it

// Every KERNEL and VALUES that the driver knows (a name here that it does not know fails
// as unknown).
constexpr const char *kKernels[] = {"read_ue", "read_se", "read", "read1", "peek", "call_only"};
constexpr const char *kValues[] = {"u8", "small", "u16"};

// Deterministic xorshift, so that every run decodes the same stream.
uint32_t next(uint32_t &s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

// VALUES: u8 uniform 0 to 255, small (0 to 7, 0 most often, as mode and reference
// indices are), u16 uniform 0 to 65534. KERNELs read and peek take fields of
// 1 + (value mod 16) bits of random data, read1 that data bit by bit.
int make_stream(const char *kernel, const char *values, unsigned char *buf, int size, int *widths) {
  tavo_bsw w;
  tavo_bsw_init(&w, buf, size, nullptr);
  uint32_t s = 0x12345678;
  for (int i = 0; i < kCodes; i++) {
    uint32_t v;
    if (!strcmp(values, "u8"))
      v = next(s) & 255;
    else if (!strcmp(values, "small"))
      v = __builtin_ctz(next(s) | 0x80) & 7;
    else if (!strcmp(values, "u16"))
      v = next(s) % 65535;
    else
      return -1;
    if (!strcmp(kernel, "read") || !strcmp(kernel, "peek") || !strcmp(kernel, "read1")) {
      widths[i] = 1 + static_cast<int>(v % 16);
      tavo_bsw_write(&w, static_cast<int>(next(s)), widths[i]);
    } else if (!strcmp(kernel, "read_se")) {
      tavo_bsw_write_se(&w, (v & 1) ? static_cast<int>(v / 2) : -static_cast<int>(v / 2));
    } else {
      tavo_bsw_write_ue(&w, v);
    }
  }
  return tavo_bsw_sink(&w);
}

}  // namespace

// Stand-in of the same shape as the reader calls, for the cost of the loop alone.
extern "C" __attribute__((noinline)) uint32_t call_only(tavo_bsr *bsr) {
  __asm__ volatile("" : : "r"(bsr) : "memory");
  return 0;
}

int main(int argc, char **argv) {
  if (argc == 2 && !strcmp(argv[1], "--list")) {
    for (const char *k : kKernels)
      for (const char *v : kValues) printf("%s\t%s\n", k, v);
    return 0;
  }
  if (argc != 4) {
    fprintf(stderr, "usage: tavo_icount_bsr KERNEL VALUES N | --list\n");
    return 2;
  }
  const char *kernel = argv[1];
  bool known = false;
  for (const char *k : kKernels) known = known || !strcmp(k, kernel);
  if (!known) {
    fprintf(stderr, "unknown kernel %s\n", kernel);
    return 2;
  }
  const long n = atol(argv[3]);
  const int size = kCodes * 5 + 16;
  unsigned char *buf = static_cast<unsigned char *>(calloc(size, 1));
  int *widths = static_cast<int *>(calloc(kCodes, sizeof(int)));
  if (make_stream(kernel, argv[2], buf, size, widths) != 0) {
    fprintf(stderr, "unknown values %s\n", argv[2]);
    return 2;
  }
  uint32_t (*ue)(tavo_bsr *) = nullptr;
  if (!strcmp(kernel, "read_ue"))
    ue = tavo_bsr_read_ue;
  else if (!strcmp(kernel, "call_only"))
    ue = call_only;
  uint32_t sum = 0;
  tavo_bsr r;
  prctl(0x54415630, 1, 1);  // the region that a64-icount and a64-cycles count
  for (long pass = 0; pass < n / kCodes; pass++) {
    tavo_bsr_init(&r, buf, size, nullptr);
    if (ue == tavo_bsr_read_ue) {
#pragma GCC unroll 8
      for (int i = 0; i < kCodes; i++) sum += tavo_bsr_read_ue(&r);
    } else if (ue == call_only) {
#pragma GCC unroll 8
      for (int i = 0; i < kCodes; i++) sum += call_only(&r);
    } else if (!strcmp(kernel, "read_se")) {
#pragma GCC unroll 8
      for (int i = 0; i < kCodes; i++) sum += static_cast<uint32_t>(tavo_bsr_read_se(&r));
    } else if (!strcmp(kernel, "read")) {
#pragma GCC unroll 8
      for (int i = 0; i < kCodes; i++) sum += tavo_bsr_read(&r, widths[i]);
    } else if (!strcmp(kernel, "read1")) {
#pragma GCC unroll 8
      for (int i = 0; i < kCodes; i++) sum += static_cast<uint32_t>(tavo_bsr_read1(&r));
    } else if (!strcmp(kernel, "peek")) {
      // A parser's look-ahead: peek a field, then skip it.
#pragma GCC unroll 8
      for (int i = 0; i < kCodes; i++) {
        sum += tavo_bsr_peek(&r, widths[i]);
        tavo_bsr_skip(&r, widths[i]);
      }
    } else {
      fprintf(stderr, "unknown kernel %s\n", kernel);
      return 2;
    }
  }
  prctl(0x54415630, 1, 0);
  printf("%u\n", sum);
  free(widths);
  free(buf);
  return 0;
}
