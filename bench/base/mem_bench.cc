// Fills and copies against the platform's memset and memcpy, bytes per second.
#include <string.h>

#include <vector>

#include <benchmark/benchmark.h>

#include "tavo/base.h"

namespace {

// Times each fill and copy beside a platform call that does comparable work. The benchmarks
// allocate and touch their vectors before the timed loop, so page faults and allocation stay out
// of the rate. Each iteration does one fill or copy and then clobbers memory, which makes the
// compiler treat the stores as observed and keeps it from dropping them. Rates count payload
// bytes, so results for one size compare directly even where strides add gaps between rows.
void BM_memset(benchmark::State &state) {
  std::vector<unsigned char> buf(state.range(0));
  for (auto _ : state) {
    memset(buf.data(), 7, buf.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Fill is a template argument, so the kernel is named at compile time and not through a run-time
// pointer. The length type is part of the signature: a kernel that takes an int length does not
// match and goes through BM_fill32.
template <void (*Fill)(void *, int, int64_t)>
void BM_fill64(benchmark::State &state) {
  std::vector<unsigned char> buf(state.range(0));
  for (auto _ : state) {
    Fill(buf.data(), 7, static_cast<int64_t>(buf.size()));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

template <void (*Fill)(void *, int, int)>
void BM_fill32(benchmark::State &state) {
  std::vector<unsigned char> buf(state.range(0));
  for (auto _ : state) {
    Fill(buf.data(), 7, static_cast<int>(buf.size()));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Takes no fill value, so its signature fits neither fill template.
void BM_mclr_x64(benchmark::State &state) {
  std::vector<unsigned char> buf(state.range(0));
  for (auto _ : state) {
    tavo_mclr_x64(buf.data(), static_cast<int>(buf.size()));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

// 16-bit samples over the same bytes as the byte fills, against memset of those bytes.
void BM_mset16(benchmark::State &state) {
  std::vector<unsigned char> buf(state.range(0));
  for (auto _ : state) {
    // The length is in samples, half the byte count: 4096 bytes are 2048 samples. The two bytes of
    // 0x0307 differ, so the result is not one that a plain byte fill could give.
    tavo_mset16(buf.data(), 0x0307, static_cast<int>(buf.size() / 2));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_memcpy(benchmark::State &state) {
  std::vector<unsigned char> a(state.range(0), 1), b(state.range(0));
  for (auto _ : state) {
    memcpy(b.data(), a.data(), a.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

// A picture of 'range' bytes as 1 row (contiguous) or as rows of 1024 bytes in a
// stride of 1088.
void BM_mcpy_pic_contiguous(benchmark::State &state) {
  std::vector<unsigned char> a(state.range(0), 1), b(state.range(0));
  for (auto _ : state) {
    // Both strides equal the width, so the rows join without gaps; 4096 bytes make 4 rows.
    tavo_mcpy_pic(b.data(), a.data(), 1024, 1024, 1024, static_cast<int>(a.size() / 1024));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_mcpy_pic_rows(benchmark::State &state) {
  const int h = static_cast<int>(state.range(0) / 1024);
  // The buffers hold whole strides, 64 bytes a row more than is copied. For 4096 bytes, h is 4 and
  // each buffer has 4352 bytes, while the rate still counts 4096.
  std::vector<unsigned char> a(static_cast<size_t>(h) * 1088, 1), b(a.size());
  for (auto _ : state) {
    tavo_mcpy_pic(b.data(), a.data(), 1088, 1088, 1024, h);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_memcpy_rows(benchmark::State &state) {
  const int h = static_cast<int>(state.range(0) / 1024);
  std::vector<unsigned char> a(static_cast<size_t>(h) * 1088, 1), b(a.size());
  for (auto _ : state) {
    // Same geometry as BM_mcpy_pic_rows, so the two differ only in who walks the rows.
    for (int y = 0; y < h; y++) memcpy(b.data() + y * 1088, a.data() + y * 1088, 1024);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_mcpy_blk16x16(benchmark::State &state) {
  std::vector<unsigned char> a(64 * 64, 1), b(64 * 64);
  for (auto _ : state) {
    tavo_mcpy_blk(b.data(), a.data(), 64, 64, 16, 16);
    benchmark::ClobberMemory();
  }
  // 16 rows of 16 bytes are 256; the 64-byte stride is not counted.
  state.SetBytesProcessed(state.iterations() * 256);
}

// Gives 4 KiB, 16 KiB, 64 KiB, 256 KiB, 1 MiB and 4 MiB. The picture copies rely on each size
// being a multiple of 1024, since they divide by it to get their rows.
#define SIZES ->RangeMultiplier(4)->Range(4 << 10, 4 << 20)
BENCHMARK(BM_memset) SIZES;
BENCHMARK(BM_fill64<tavo_mset_x64a>)->Name("BM_mset_x64a") SIZES;
BENCHMARK(BM_fill64<tavo_mset_x64>)->Name("BM_mset_x64") SIZES;
BENCHMARK(BM_fill32<tavo_mset_x128>)->Name("BM_mset_x128") SIZES;
BENCHMARK(BM_fill32<tavo_mset_x32>)->Name("BM_mset_x32") SIZES;
BENCHMARK(BM_mclr_x64) SIZES;
BENCHMARK(BM_mset16) SIZES;
BENCHMARK(BM_memcpy) SIZES;
BENCHMARK(BM_mcpy_pic_contiguous) SIZES;
BENCHMARK(BM_memcpy_rows) SIZES;
BENCHMARK(BM_mcpy_pic_rows) SIZES;
BENCHMARK(BM_mcpy_blk16x16);

}  // namespace
