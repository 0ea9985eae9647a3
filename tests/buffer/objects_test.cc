// Audio, compressed-data and frame-list buffers, data blobs, and references shared
// between threads.
#include <limits.h>
#include <string.h>

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tavo/buffer.h"
#include "tracking_alloc.h"

namespace {

using tavo::test::TrackingAlloc;

// Each row fixes the layout that afmt selects: here 1, 2 and 99 give one interleaved buffer, while
// -5, 0 and 100 give one buffer per channel. Bits round up to whole bytes per sample, so 1000
// samples of 12 bits take 2000 bytes per channel, and 1000 samples of 3 channels at 24 bits take
// 9000 bytes in one block.
TEST(Audb, InterleavedAndPerChannel) {
  const struct {
    int n, nch, bits, afmt;
    int buffers, bytes, interleaved;
  } kCases[] = {
      {1024, 2, 16, 1, 1, 4096, 1},  {1024, 2, 16, 100, 2, 2048, 0}, {1000, 3, 12, 0, 3, 2000, 0},
      {1000, 3, 24, 99, 1, 9000, 1}, {7, 8, 8, -5, 8, 7, 0},         {0, 1, 16, 1, 1, 0, 1},
      {10, 20, 16, 2, 1, 400, 1},  // interleaved: any channel count
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << c.n << " x " << c.nch << " bits " << c.bits << " afmt " << c.afmt);
    for (const bool own : {false, true}) {
      TrackingAlloc::reset();
      int err = 1;
      tavo_audb *a =
          tavo_audb_create(c.n, c.nch, c.bits, 77, c.afmt, 0, own ? TrackingAlloc::alloc : nullptr,
                           own ? TrackingAlloc::free : nullptr, &err);
      ASSERT_NE(a, nullptr);
      EXPECT_EQ(err, TAVO_OK);
      EXPECT_EQ(a->refcnt, 1);
      EXPECT_EQ(a->interleaved, c.interleaved);
      EXPECT_EQ(a->nch, c.nch);
      EXPECT_EQ(a->bits, c.bits);
      EXPECT_EQ(a->val, 77);
      EXPECT_EQ(a->afmt, c.afmt);
      for (int i = 0; i < 8; i++) {
        const bool used = i < c.buffers;
        // A buffer of 0 samples still has an address: the row with n = 0 expects a non-null
        // pointer with size 0.
        EXPECT_EQ(a->addr[i] != nullptr, used) << i;
        EXPECT_EQ(a->size[i], used ? c.bytes : 0) << i;
        EXPECT_EQ(a->nsamples[i], used ? c.n : 0) << i;
        // Channel buffers are requested in index order, one call each after the reset, so slot i
        // carries the companion value of call i + 1. Heap memory and unused slots carry 0.
        EXPECT_EQ(a->aux[i], used && own ? TrackingAlloc::kAuxBase * (i + 1) : 0u) << i;
        if (used) memset(a->addr[i], 1, static_cast<size_t>(c.bytes));
      }
      if (own) EXPECT_EQ(TrackingAlloc::allocs(), c.buffers);
      EXPECT_EQ(a->release(a), 0);
      EXPECT_EQ(TrackingAlloc::live(), 0);
      EXPECT_EQ(TrackingAlloc::bad_frees(), 0);
    }
  }
}

// Every refusal must come before the first allocator call. The limit is on the bytes of one
// buffer: INT_MAX / 4 samples of 3 channels at 2 bytes come to 3221225466, and INT_MAX / 2 samples
// at 4 bytes to 4294967292, both above 2147483647. Nine channels are too many only in the
// per-channel layout, which has eight buffer slots.
TEST(Audb, Refusals) {
  const struct {
    const char *what;
    int n, nch, bits, afmt;
    bool own_alloc, own_free;
  } kCases[] = {
      {"alloc without free", 16, 2, 16, 1, true, false},
      {"no channel", 16, 0, 16, 1, true, true},
      {"negative channels", 16, -1, 16, 100, true, true},
      {"nine buffers", 16, 9, 16, 100, true, true},
      {"interleaved over INT_MAX", INT_MAX / 4, 3, 16, 1, true, true},
      {"channel over INT_MAX", INT_MAX / 2, 2, 32, 100, true, true},
      {"negative samples", -1, 2, 16, 100, true, true},
      // Refused although their byte counts come to 0.
      {"negative samples of 0 bits", -5, 2, 0, 100, true, true},
      {"negative bits", 16, 2, -3, 1, true, true},
      // Byte counts beyond 64 bits: INT_MAX^2 samples of 2^28 bytes, and 2^64 bytes.
      {"INT_MAX everything", INT_MAX, INT_MAX, INT_MAX, 1, true, true},
      {"2^64 bytes", 1 << 30, 128, 1 << 30, 1, true, true},
      {"huge samples, one channel", INT_MAX, 1, INT_MAX, 100, true, true},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.what);
    TrackingAlloc::reset();
    int err = 0;
    EXPECT_EQ(tavo_audb_create(c.n, c.nch, c.bits, 0, c.afmt, 0,
                               c.own_alloc ? TrackingAlloc::alloc : nullptr,
                               c.own_free ? TrackingAlloc::free : nullptr, &err),
              nullptr);
    EXPECT_EQ(err, TAVO_ERR_BADARG);
    EXPECT_EQ(TrackingAlloc::calls(), 0);
  }
}

TEST(Audb, FailingChannelGivesBackTheOthers) {
  // The third of four channel buffers fails: the first two go back.
  TrackingAlloc::reset(3);
  int err = 0;
  EXPECT_EQ(
      tavo_audb_create(256, 4, 16, 0, 100, 0, TrackingAlloc::alloc, TrackingAlloc::free, &err),
      nullptr);
  EXPECT_EQ(err, TAVO_ERR_ALLOC);
  // A count of 3 shows that creation stops at the failure and does not ask for the fourth buffer.
  EXPECT_EQ(TrackingAlloc::calls(), 3);
  EXPECT_EQ(TrackingAlloc::allocs(), 2);
  EXPECT_EQ(TrackingAlloc::frees(), 2);
  // Both buffers went back with the companion value they were handed out with; a mixed-up pair
  // would count here.
  EXPECT_EQ(TrackingAlloc::bad_frees(), 0);
  TrackingAlloc::reset(1);
  EXPECT_EQ(tavo_audb_create(256, 2, 16, 0, 1, 0, TrackingAlloc::alloc, TrackingAlloc::free, &err),
            nullptr);
  EXPECT_EQ(err, TAVO_ERR_ALLOC);
  EXPECT_EQ(TrackingAlloc::live(), 0);
}

// A bitb may have an alloc callback without a free one, which tavo_audb_create refuses; the block
// then stays with the caller after the last release.
TEST(Bitb, CallbacksAndCompanion) {
  TrackingAlloc::reset();
  int err = 1;
  tavo_bitb *b = tavo_bitb_create(1000, 42, 0, TrackingAlloc::alloc, TrackingAlloc::free, &err);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(err, TAVO_OK);
  EXPECT_EQ(TrackingAlloc::last_size(), 1000u);
  EXPECT_EQ(b->aux, TrackingAlloc::kAuxBase);
  EXPECT_EQ(b->val, 42);
  EXPECT_EQ(b->user[0], 0);
  EXPECT_EQ(b->user[1], 0);
  EXPECT_EQ(b->addref(b), 2);
  EXPECT_EQ(b->release(b), 1);
  EXPECT_EQ(b->release(b), 0);
  EXPECT_EQ(TrackingAlloc::live(), 0);
  EXPECT_EQ(TrackingAlloc::bad_frees(), 0);

  // Without a free callback the last release frees the record but not the block.
  TrackingAlloc::reset();
  b = tavo_bitb_create(64, 0, 0, TrackingAlloc::alloc, nullptr, &err);
  ASSERT_NE(b, nullptr);
  // The last release frees the record, so the address and companion value must be read before it.
  void *block = b->addr;
  const uintptr_t aux = b->aux;
  EXPECT_EQ(b->release(b), 0);
  EXPECT_EQ(TrackingAlloc::frees(), 0);
  EXPECT_EQ(TrackingAlloc::free(block, aux), 0);

  // The heap by default; a failing callback is reported as such.
  b = tavo_bitb_create(10, 0, 0, nullptr, nullptr, &err);
  ASSERT_NE(b, nullptr);
  memset(b->addr, 0, 10);
  EXPECT_EQ(b->aux, 0u);
  EXPECT_EQ(b->release(nullptr), TAVO_ERR_BADARG);
  b->release(b);
  TrackingAlloc::reset(1);
  EXPECT_EQ(tavo_bitb_create(10, 0, 0, TrackingAlloc::alloc, TrackingAlloc::free, &err), nullptr);
  EXPECT_EQ(err, TAVO_ERR_BITB_ALLOC);
}

// A negative size is refused before any allocator sees it (as an unsigned size it
// would ask for about 4 GiB).
TEST(Bitb, NegativeSizesRefused) {
  for (const int size : {-1, -16, INT_MIN}) {
    SCOPED_TRACE(size);
    TrackingAlloc::reset();
    int err = 0;
    EXPECT_EQ(tavo_bitb_create(size, 0, 0, TrackingAlloc::alloc, TrackingAlloc::free, &err),
              nullptr);
    EXPECT_EQ(err, TAVO_ERR_BADARG);
    EXPECT_EQ(TrackingAlloc::calls(), 0);
    // Cleared so that the second call must set the code itself. That call uses the heap, where the
    // counters see nothing, so only its result and code are checked.
    err = 0;
    EXPECT_EQ(tavo_bitb_create(size, 0, 0, nullptr, nullptr, &err), nullptr);
    EXPECT_EQ(err, TAVO_ERR_BADARG);
  }
}

TEST(Mfal, ZeroedBody) {
  int err = 1;
  tavo_mfal *m = tavo_mfal_create(0, &err);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(err, TAVO_OK);
  const unsigned char zero[sizeof m->body] = {};
  EXPECT_EQ(memcmp(m->body, zero, sizeof zero), 0);
  // getref reads the count without changing it, so the single release below still reaches 0.
  EXPECT_EQ(m->getref(m), 1);
  EXPECT_EQ(m->getref(nullptr), TAVO_ERR_BADARG);
  EXPECT_EQ(m->release(m), 0);
}

TEST(Vdata, SetCopyFree) {
  tavo_vdata v = {};
  EXPECT_EQ(tavo_vdata_set(&v, "abc", 3, 9), TAVO_OK);
  EXPECT_EQ(v.len, 3);
  EXPECT_EQ(v.type, 9);
  // Comparing 5 bytes for a length of 3 requires two zero bytes after the payload, which len does
  // not count.
  EXPECT_EQ(memcmp(v.data, "abc\0\0", 5), 0);

  tavo_vdata c = {};
  EXPECT_EQ(tavo_vdata_cpy(&c, &v), TAVO_OK);
  EXPECT_NE(c.data, v.data);
  EXPECT_EQ(c.len, 3);
  EXPECT_EQ(c.type, 9);
  EXPECT_EQ(memcmp(c.data, "abc\0\0", 5), 0);

  // Refusals leave the record as it was.
  const tavo_vdata before = c;
  EXPECT_EQ(tavo_vdata_set(&c, nullptr, 3, 1), TAVO_ERR_BADARG);
  EXPECT_EQ(tavo_vdata_set(&c, "x", 0, 1), TAVO_ERR_BADARG);
  EXPECT_EQ(tavo_vdata_set(&c, "x", -4, 1), TAVO_ERR_BADARG);
  tavo_vdata empty = {};
  EXPECT_EQ(tavo_vdata_cpy(&c, &empty), TAVO_ERR_BADARG);
  // The saved record shares c's data pointer, so this detects a replaced pointer or a changed len
  // or type, but not changed payload bytes.
  EXPECT_EQ(memcmp(&c, &before, sizeof c), 0);

  tavo_vdata_free(&c);
  EXPECT_EQ(c.data, nullptr);
  EXPECT_EQ(c.len, 0);
  EXPECT_EQ(c.type, 0);
  tavo_vdata_free(&c);  // twice is harmless
  tavo_vdata_free(nullptr);
  tavo_vdata_free(&v);
}

// Many threads add and drop references to one object at once; the free callback
// runs exactly once, after the last release, whichever thread makes it.
TEST(SharedReferences, FreedExactlyOnce) {
  constexpr int kThreads = 8, kRounds = 5000;
  for (int trial = 0; trial < 10; trial++) {
    TrackingAlloc::reset();
    tavo_imgb *img = tavo_imgb_create(16, 16, TAVO_CF_YUV420, 0, nullptr, nullptr,
                                      TrackingAlloc::alloc, TrackingAlloc::free, nullptr);
    tavo_bitb *bit = tavo_bitb_create(16, 0, 0, TrackingAlloc::alloc, TrackingAlloc::free, nullptr);
    ASSERT_NE(img, nullptr);
    ASSERT_NE(bit, nullptr);
    // Each thread holds one reference of its own and drops it at the end; the
    // creator's reference is dropped while they run.
    for (int t = 0; t < kThreads; t++) {
      // Taken before any thread starts: if the threads took their own first reference, the
      // creator's release could free the object before they got to it. Each count ends up at 1 + 8
      // = 9.
      img->addref(img);
      bit->addref(bit);
    }
    std::atomic<int> go{0}, zeros{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++)
      threads.emplace_back([&] {
        // Threads spin until all of them exist, so that their rounds overlap.
        while (!go.load()) {
        }
        for (int r = 0; r < kRounds; r++) {
          // Each round is balanced, and the thread's own reference keeps the count at 1 or more,
          // so no release in this loop can be the last.
          img->addref(img);
          bit->addref(bit);
          img->release(img);
          bit->release(bit);
        }
        // The comparison binds before +=, so this adds 1 only when the call dropped the last
        // reference.
        zeros += img->release(img) == 0;
        zeros += bit->release(bit) == 0;
      });
    go = 1;
    zeros += img->release(img) == 0;
    zeros += bit->release(bit) == 0;
    // All releases must have finished before the totals are read, and the threads use locals of
    // this loop body by reference.
    for (auto &th : threads) th.join();
    EXPECT_EQ(zeros.load(), 2);
    EXPECT_EQ(TrackingAlloc::allocs(), 2);
    EXPECT_EQ(TrackingAlloc::frees(), 2);
    EXPECT_EQ(TrackingAlloc::bad_frees(), 0);
  }
}

}  // namespace
