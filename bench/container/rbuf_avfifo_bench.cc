// The put/get round trip of the ring buffer beside FFmpeg's byte FIFO of the same
// capacity, chunk for chunk.
#include <vector>

#include <benchmark/benchmark.h>

extern "C" {
#include <libavutil/fifo.h>
}

#include "tavo/container.h"

namespace {

// Sends chunks through two byte queues and reads each one back at once, so a queue is empty again
// after every round. The largest chunk, 16384 bytes, is well below this size. Each byte counts
// once in the rate, though it is copied in and out.
constexpr int kRingSize = 64 * 1024;

void BM_TavoPutGet(benchmark::State &state) {
  const int chunk = static_cast<int>(state.range(0));
  tavo_rbuf *rb = tavo_rbuf_create(kRingSize);
  std::vector<unsigned char> src(static_cast<size_t>(chunk), 0x5A), dst(src.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(tavo_rbuf_put(rb, src.data(), chunk));
    benchmark::DoNotOptimize(tavo_rbuf_get(rb, dst.data(), chunk));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * chunk);
  tavo_rbuf_delete(rb);
}

void BM_AvFifoWriteRead(benchmark::State &state) {
  const int chunk = static_cast<int>(state.range(0));
  // One-byte elements make counts equal bytes, and flags of 0 leave out automatic growth. Chunks
  // still split at the end of the storage: with 16384 bytes, the fourth write has 16383 left and
  // wraps for the last one.
  AVFifo *f = av_fifo_alloc2(kRingSize - 1, 1, 0);
  std::vector<unsigned char> src(static_cast<size_t>(chunk), 0x5A), dst(src.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(av_fifo_write(f, src.data(), src.size()));
    benchmark::DoNotOptimize(av_fifo_read(f, dst.data(), dst.size()));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * chunk);
  av_fifo_freep2(&f);
}

#define CHUNKS Arg(1)->Arg(16)->Arg(188)->Arg(1500)->Arg(4096)->Arg(16384)
BENCHMARK(BM_TavoPutGet)->CHUNKS;
BENCHMARK(BM_AvFifoWriteRead)->CHUNKS;

}  // namespace
