/*
 * Exercises the atomic counters and the wait and wake calls on a shared int flag. The counters are
 * checked for their return values, then under contention. The flag tests go from single-threaded
 * results to threads that block until another one stores the value they wait for, or -1, which
 * releases them all.
 */
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tavo/base.h"

namespace {

TEST(Atomic, ReturnsNewValueAndWraps) {
  int c = 0;
  EXPECT_EQ(tavo_atomic_inc(&c), 1);
  EXPECT_EQ(tavo_atomic_dec(&c), 0);
  EXPECT_EQ(c, 0);
  c = INT32_MAX;
  EXPECT_EQ(tavo_atomic_inc(&c), INT32_MIN);
  EXPECT_EQ(tavo_atomic_dec(&c), INT32_MAX);
}

TEST(Atomic, ManyThreadsLoseNoUpdate) {
  int counter = 0;
  constexpr int kThreads = 8, kRounds = 20000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; t++)
    threads.emplace_back([&counter, t] {
      for (int i = 0; i < kRounds; i++) {
        tavo_atomic_inc(&counter);
        // Odd threads undo each increment, so only the four even ones add to the total: 4 * 20000
        // = 80000.
        if (t & 1) tavo_atomic_dec(&counter);
      }
    });
  for (auto &th : threads) th.join();
  EXPECT_EQ(counter, kThreads / 2 * kRounds);
}

TEST(Sync, WaitReturnsAtOnceWhenSatisfied) {
  int flag = 7;
  EXPECT_EQ(tavo_sync_wait(&flag, 7), 0);
  flag = -1;
  EXPECT_EQ(tavo_sync_wait(&flag, 3), -1);
  EXPECT_EQ(tavo_sync_wait(&flag, -1), -1);  // -1 is tested first
}

TEST(Sync, WakeWithCurrentValueStoresNothing) {
  int flag = 4;
  EXPECT_EQ(tavo_sync_wake(&flag, 4), 0);
  EXPECT_EQ(flag, 4);
  EXPECT_EQ(tavo_sync_wake(&flag, 5), 0);
  EXPECT_EQ(flag, 5);
}

// A token goes round a ring of threads: thread i waits for the flag to say i, adds
// to a plain counter (ordered by the wait and wake) and hands the token on.
TEST(Sync, TokenRing) {
  constexpr int kThreads = 5, kLaps = 400;
  int flag = 0;
  long long plain = 0;
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; i++)
    threads.emplace_back([&, i] {
      for (int lap = 0; lap < kLaps; lap++) {
        ASSERT_EQ(tavo_sync_wait(&flag, i), 0);
        // Only the thread whose index equals the flag gets here, so the plain addition needs no
        // atomic.
        plain += 1;
        tavo_sync_wake(&flag, (i + 1) % kThreads);
      }
    });
  for (auto &th : threads) th.join();
  EXPECT_EQ(plain, static_cast<long long>(kThreads) * kLaps);
  // The last wake comes from thread 4, which stores (4 + 1) % 5 = 0.
  EXPECT_EQ(flag, 0);
}

TEST(Sync, MinusOneReleasesEveryWaiter) {
  int flag = 0;
  constexpr int kWaiters = 6;
  int results[kWaiters];
  std::vector<std::thread> threads;
  for (int i = 0; i < kWaiters; i++)
    threads.emplace_back([&, i] { results[i] = tavo_sync_wait(&flag, 100 + i); });
  // The values 100 to 105 are never stored, so only -1 can end the waits. It stays in the flag, so
  // a thread that begins waiting after this call returns too.
  tavo_sync_wake(&flag, -1);
  for (auto &th : threads) th.join();
  for (int r : results) EXPECT_EQ(r, -1);
}

}  // namespace
