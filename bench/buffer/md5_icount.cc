// a64-icount driver: "tavo_icount_md5 tavo|openssl N" digests 1 MiB N times; --list
// prints the sides that the driver was built with.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>

#include "tavo/buffer.h"

#if TAVO_BENCH_LIBCRYPTO
// OpenSSL's one-shot MD5, declared here so that the driver needs no headers of the
// target's OpenSSL.
extern "C" unsigned char *MD5(const unsigned char *d, size_t n, unsigned char *md);
#endif

int main(int argc, char **argv) {
  if (argc == 2 && strcmp(argv[1], "--list") == 0) {
    puts("tavo");
    if (TAVO_BENCH_LIBCRYPTO) puts("openssl");
    return 0;
  }
  if (argc < 3) {
    fputs("usage: tavo_icount_md5 tavo|openssl N | --list\n", stderr);
    return 2;
  }
  const bool openssl = strcmp(argv[1], "openssl") == 0;
#if !TAVO_BENCH_LIBCRYPTO
  if (openssl) {
    fputs("built without OpenSSL\n", stderr);
    return 2;
  }
#endif
  const int n = atoi(argv[argc - 1]);
  static unsigned char msg[1 << 20];
  uint32_t x = 12345;
  for (unsigned char &b : msg)
    b = static_cast<unsigned char>((x = x * 1664525u + 1013904223u) >> 24);
  unsigned char d[16] = {};
  prctl(0x54415630, 1, 1);
  for (int i = 0; i < n; i++) {
#if TAVO_BENCH_LIBCRYPTO
    if (openssl) {
      MD5(msg, sizeof msg, d);
      continue;
    }
#endif
    tavo_md5 ctx;
    tavo_md5_init(&ctx);
    tavo_md5_update(&ctx, msg, sizeof msg);
    tavo_md5_finish(&ctx, d);
  }
  prctl(0x54415630, 1, 0);
  for (unsigned char c : d) printf("%02x", c);
  printf("\n");
  return 0;
}
