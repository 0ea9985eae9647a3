// Bitstream reader and writer, codes per second: Exp-Golomb codes of three value
// mixes and fixed-length fields, decoded from a buffer of 65536 codes per iteration.
#include <stdint.h>

#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "tavo/bitstream.h"

namespace {

// Measures the bitstream reader on streams that the writer produces, and the writer on its own.
// Set-up draws values from fixed seeds, so runs see the same data, and packs them into a buffer
// outside the timed loop. Each iteration then initialises a fresh reader or writer at the start of
// its buffer and handles kCodes items. Readers add up their results and hand the sum to
// DoNotOptimize, without which the decoding could be removed as dead code.
constexpr int kCodes = 1 << 16;

enum Mix { kU8, kSmall, kU16 };

std::vector<uint32_t> values(Mix mix) {
  std::mt19937 rng(12345);
  std::vector<uint32_t> v(kCodes);
  for (uint32_t &x : v) {
    const uint32_t r = rng();
    // kU8 is uniform over 0 to 255. For kSmall, the 0x80 bit keeps the argument of ctz nonzero and
    // its result at 7 or less; 0 comes up half the time, 1 a quarter. kU16 stops at 65534, whose
    // code is 31 bits long.
    x = mix == kU8 ? r & 255 : mix == kSmall ? __builtin_ctz(r | 0x80) & 7 : r % 65535;
  }
  return v;
}

std::vector<unsigned char> ue_stream(const std::vector<uint32_t> &v) {
  // Four bytes a code are enough, as the longest code here has 31 bits; 16 bytes are spare.
  std::vector<unsigned char> buf(v.size() * 4 + 16);
  tavo_bsw w;
  tavo_bsw_init(&w, buf.data(), static_cast<int>(buf.size()), nullptr);
  for (uint32_t x : v) tavo_bsw_write_ue(&w, x);
  // Must come before the size is taken from cur, so that bits still held in the writer are in the
  // buffer.
  tavo_bsw_sink(&w);
  buf.resize(w.cur - w.beg);
  return buf;
}

void BM_read_ue(benchmark::State &state) {
  const std::vector<unsigned char> buf = ue_stream(values(static_cast<Mix>(state.range(0))));
  for (auto _ : state) {
    tavo_bsr r;
    tavo_bsr_init(&r, buf.data(), static_cast<int>(buf.size()), nullptr);
    uint32_t sum = 0;
    for (int i = 0; i < kCodes; i++) sum += tavo_bsr_read_ue(&r);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCodes);
}
BENCHMARK(BM_read_ue)->ArgName("u8_small_u16")->Arg(kU8)->Arg(kSmall)->Arg(kU16);

void BM_read_se(benchmark::State &state) {
  // Signed and unsigned Exp-Golomb codes share their bit patterns and differ only in how the
  // number is mapped, so an unsigned stream serves here too.
  const std::vector<unsigned char> buf = ue_stream(values(kU8));
  for (auto _ : state) {
    tavo_bsr r;
    tavo_bsr_init(&r, buf.data(), static_cast<int>(buf.size()), nullptr);
    int sum = 0;
    for (int i = 0; i < kCodes; i++) sum += tavo_bsr_read_se(&r);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCodes);
}
BENCHMARK(BM_read_se);

// Fields of 1 to 16 bits, as in headers.
void BM_read(benchmark::State &state) {
  std::mt19937 rng(7);
  std::vector<int> widths(kCodes);
  std::vector<unsigned char> buf(kCodes * 2 + 16);
  tavo_bsw w;
  tavo_bsw_init(&w, buf.data(), static_cast<int>(buf.size()), nullptr);
  for (int &n : widths) {
    // The widths are kept because the fields carry no length of their own: the reader must ask for
    // the same widths in the same order. At 16 bits at most, two bytes a field suffice.
    n = 1 + static_cast<int>(rng() % 16);
    tavo_bsw_write(&w, static_cast<int>(rng()), n);
  }
  tavo_bsw_sink(&w);
  for (auto _ : state) {
    tavo_bsr r;
    tavo_bsr_init(&r, buf.data(), static_cast<int>(buf.size()), nullptr);
    uint32_t sum = 0;
    for (int i = 0; i < kCodes; i++) sum += tavo_bsr_read(&r, widths[i]);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCodes);
}
BENCHMARK(BM_read);

void BM_read1(benchmark::State &state) {
  // One bit per read: 65536 / 8 = 8192 bytes, used up exactly by one iteration.
  std::vector<unsigned char> buf(kCodes / 8);
  std::mt19937 rng(9);
  for (unsigned char &b : buf) b = static_cast<unsigned char>(rng());
  for (auto _ : state) {
    tavo_bsr r;
    tavo_bsr_init(&r, buf.data(), static_cast<int>(buf.size()), nullptr);
    int sum = 0;
    for (int i = 0; i < kCodes; i++) sum += tavo_bsr_read1(&r);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCodes);
}
BENCHMARK(BM_read1);

void BM_write_ue(benchmark::State &state) {
  const std::vector<uint32_t> v = values(kU8);
  std::vector<unsigned char> buf(kCodes * 4 + 16);
  for (auto _ : state) {
    tavo_bsw w;
    // Starting over at the front each time lets one buffer serve all iterations.
    tavo_bsw_init(&w, buf.data(), static_cast<int>(buf.size()), nullptr);
    for (uint32_t x : v) tavo_bsw_write_ue(&w, x);
    tavo_bsw_sink(&w);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCodes);
}
BENCHMARK(BM_write_ue);

}  // namespace
