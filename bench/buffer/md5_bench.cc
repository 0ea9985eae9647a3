// MD5 of 1 MiB: ours against OpenSSL's (where libcrypto is installed).
#if TAVO_BENCH_LIBCRYPTO
#include <openssl/md5.h>
#endif

#include <vector>

#include <benchmark/benchmark.h>

#include "tavo/buffer.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

// Digests one fixed 1 MiB message with each implementation, so that the rates compare directly.
// The message is built on first use and shared; every benchmark fetches it before its timed loop.
// Each iteration runs a whole init, update and finish on a new context, and DoNotOptimize keeps
// the digest alive.
constexpr size_t kBytes = 1 << 20;

const std::vector<unsigned char> &message() {
  static const std::vector<unsigned char> m = [] {
    std::vector<unsigned char> v(kBytes);
    uint32_t x = 12345;
    // A linear congruential generator that wraps modulo 2^32. The top byte is taken because the
    // low bits of such a generator repeat quickly, the lowest byte every 256 steps.
    for (auto &b : v) b = static_cast<unsigned char>((x = x * 1664525u + 1013904223u) >> 24);
    return v;
  }();
  return m;
}

void BM_md5_tavo(benchmark::State &state) {
  const auto &m = message();
  unsigned char d[16];
  for (auto _ : state) {
    tavo_md5 ctx;
    tavo_md5_init(&ctx);
    tavo_md5_update(&ctx, m.data(), kBytes);
    tavo_md5_finish(&ctx, d);
    benchmark::DoNotOptimize(d);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_md5_tavo);

#if TAVO_BENCH_LIBCRYPTO
void BM_md5_openssl(benchmark::State &state) {
  const auto &m = message();
  unsigned char d[16];
  for (auto _ : state) {
    MD5_CTX ctx;
    MD5_Init(&ctx);
    MD5_Update(&ctx, m.data(), kBytes);
    MD5_Final(d, &ctx);
    benchmark::DoNotOptimize(d);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_md5_openssl);
#endif

// 16-bit samples through the 512-byte staging area.
void BM_md5_tavo_update_16(benchmark::State &state) {
  const auto &m = message();
  unsigned char d[16];
  for (auto _ : state) {
    tavo_md5 ctx;
    tavo_md5_init(&ctx);
    // The count is in samples: 524288 of them cover the same 1 MiB, so the byte rate below still
    // uses kBytes.
    tavo_md5_update_16(&ctx, reinterpret_cast<const uint16_t *>(m.data()), kBytes / 2);
    tavo_md5_finish(&ctx, d);
    benchmark::DoNotOptimize(d);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_md5_tavo_update_16);

}  // namespace
