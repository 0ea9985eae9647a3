// Bytes per second through a ring buffer: every byte counted once, although it is
// copied twice (in by the put, out by the get). The copy pair alone is the baseline;
// FFmpeg's byte FIFO of the same capacity, where libavutil is installed, the peer.
#include <string.h>

#include <vector>

#include <benchmark/benchmark.h>

#if TAVO_BENCH_LIBAVUTIL
extern "C" {
#include <libavutil/fifo.h>
}
#endif

#include "tavo/container.h"

namespace {

constexpr int kRingSize = 64 * 1024;

// Put a chunk, get it back: the ring stays nearly empty and its positions roll round
// the storage, so a put or get splits at the end every kRingSize / chunk rounds.
void BM_PutGet(benchmark::State &state) {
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

// Fill the ring with puts until one is refused, then drain it with gets: the whole
// storage is in use, and every refused put is part of the cost.
void BM_FillDrain(benchmark::State &state) {
  const int chunk = static_cast<int>(state.range(0));
  tavo_rbuf *rb = tavo_rbuf_create(kRingSize);
  std::vector<unsigned char> src(static_cast<size_t>(chunk), 0x5A), dst(src.size());
  int64_t bytes = 0;
  for (auto _ : state) {
    while (tavo_rbuf_put(rb, src.data(), chunk)) bytes += chunk;
    while (tavo_rbuf_get(rb, dst.data(), chunk)) {
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(bytes);
  tavo_rbuf_delete(rb);
}

// The same traffic through the in-place regions, as a producer and consumer that work
// on the storage would: the copies are the caller's.
void BM_InPlace(benchmark::State &state) {
  const int chunk = static_cast<int>(state.range(0));
  tavo_rbuf *rb = tavo_rbuf_create(kRingSize);
  std::vector<unsigned char> src(static_cast<size_t>(chunk), 0x5A), dst(src.size());
  for (auto _ : state) {
    for (int done = 0; done < chunk;) {
      void *region;
      int len;
      tavo_rbuf_get_head(rb, &region, &len);
      const int n = len < chunk - done ? len : chunk - done;
      memcpy(region, src.data() + done, static_cast<size_t>(n));
      done += tavo_rbuf_skip_head(rb, n);
    }
    for (int done = 0; done < chunk;) {
      void *region;
      int len;
      tavo_rbuf_get_tail(rb, &region, &len);
      const int n = len < chunk - done ? len : chunk - done;
      memcpy(dst.data() + done, region, static_cast<size_t>(n));
      done += tavo_rbuf_skip_tail(rb, n);
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * chunk);
  tavo_rbuf_delete(rb);
}

void BM_MemcpyPair(benchmark::State &state) {
  const int chunk = static_cast<int>(state.range(0));
  std::vector<unsigned char> src(static_cast<size_t>(chunk), 0x5A), mid(src.size()),
      dst(src.size());
  for (auto _ : state) {
    memcpy(mid.data(), src.data(), src.size());
    benchmark::ClobberMemory();
    memcpy(dst.data(), mid.data(), mid.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * chunk);
}

// Text lines of 'len' bytes (bare LF, so every line is rewritten), put and read back.
void BM_GetOneLine(benchmark::State &state) {
  const int len = static_cast<int>(state.range(0));
  tavo_rbuf *rb = tavo_rbuf_create(kRingSize);
  std::vector<char> line(static_cast<size_t>(len), 'a'), out(static_cast<size_t>(len) + 2);
  line.back() = '\n';
  for (auto _ : state) {
    tavo_rbuf_put(rb, line.data(), len);
    benchmark::DoNotOptimize(tavo_rbuf_get_one_line(rb, out.data(), len + 2));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * len);
  tavo_rbuf_delete(rb);
}

#if TAVO_BENCH_LIBAVUTIL
// BM_PutGet through FFmpeg's FIFO, chunk for chunk.
void BM_AvFifoWriteRead(benchmark::State &state) {
  const int chunk = static_cast<int>(state.range(0));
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
#endif

#define CHUNKS Arg(1)->Arg(16)->Arg(188)->Arg(1500)->Arg(4096)->Arg(16384)
BENCHMARK(BM_PutGet)->CHUNKS;
BENCHMARK(BM_FillDrain)->CHUNKS;
BENCHMARK(BM_InPlace)->CHUNKS;
BENCHMARK(BM_MemcpyPair)->CHUNKS;
BENCHMARK(BM_GetOneLine)->Arg(16)->Arg(80)->Arg(1024);
#if TAVO_BENCH_LIBAVUTIL
BENCHMARK(BM_AvFifoWriteRead)->CHUNKS;
#endif

}  // namespace
