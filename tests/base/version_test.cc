#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tavo/base.h"

namespace {

// Players ask for the version from their own threads. Every caller gets the one text,
// at one address, and nobody writes it: under ThreadSanitizer any write to it while
// another thread reads it is reported.
TEST(Version, ThreadsShareOneConstantText) {
  const char *const first = tavo_version();
  const std::string text(first);
  constexpr int kThreads = 8, kCalls = 2000;
  std::atomic<int> waiting{kThreads};
  std::vector<int> wrong(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; t++)
    threads.emplace_back([&, t] {
      // Start together so that the calls overlap.
      waiting.fetch_sub(1);
      while (waiting.load() > 0) std::this_thread::yield();
      for (int i = 0; i < kCalls; i++) {
        const char *v = tavo_version();
        if (v != first || text != v) wrong[t]++;
      }
    });
  for (std::thread &th : threads) th.join();
  for (int t = 0; t < kThreads; t++) EXPECT_EQ(wrong[t], 0) << "thread " << t;
  EXPECT_EQ(text, tavo_version());
}

}  // namespace
