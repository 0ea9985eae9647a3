#include <stdint.h>
#include <string.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/rng.h"
#include "tavo/container.h"

namespace {

using tavo::test::Rng;

struct PoolDeleter {
  void operator()(tavo_rlist *rl) const { tavo_rlist_delete(rl); }
};
using Pool = std::unique_ptr<tavo_rlist, PoolDeleter>;

TEST(Rlist, CreateArguments) {
  tavo_rlist_delete(nullptr);
  // At least one buffer, and no negative size.
  struct {
    int data_size, cnt;
  } const kBad[] = {{16, 0}, {16, -1}, {16, INT32_MIN}, {-1, 3}, {INT32_MIN, 1}, {-1, 0}};
  for (const auto &c : kBad)
    EXPECT_EQ(tavo_rlist_create(c.data_size, c.cnt), nullptr) << c.data_size << " x " << c.cnt;
  Pool p(tavo_rlist_create(0, 2));
  ASSERT_TRUE(p);
  EXPECT_EQ(tavo_rlist_get_free_cnt(p.get()), 2);
  void *a = tavo_rlist_get_buf(p.get());
  void *b = tavo_rlist_get_buf(p.get());
  EXPECT_NE(a, nullptr);
  EXPECT_NE(b, nullptr);
  EXPECT_NE(a, b);
}

TEST(Rlist, ThreeBuffersRecycleFirstInFirstOut) {
  Pool pool(tavo_rlist_create(16, 3));
  ASSERT_TRUE(pool);
  tavo_rlist *p = pool.get();
  EXPECT_EQ(tavo_rlist_get_data(p), nullptr);
  char *b1 = static_cast<char *>(tavo_rlist_get_buf(p));
  char *b2 = static_cast<char *>(tavo_rlist_get_buf(p));
  char *b3 = static_cast<char *>(tavo_rlist_get_buf(p));
  ASSERT_TRUE(b1 && b2 && b3);
  EXPECT_TRUE(b1 != b2 && b2 != b3 && b1 != b3);
  strcpy(b1, "first buffer");
  strcpy(b2, "second");
  memset(b3, 'c', 16);
  EXPECT_EQ(tavo_rlist_get_buf(p), nullptr);
  EXPECT_EQ(tavo_rlist_get_used_cnt(p), 3);
  EXPECT_EQ(tavo_rlist_get_free_cnt(p), 0);

  EXPECT_EQ(tavo_rlist_get_data(p), b1);
  tavo_rlist_rem_data(p);
  EXPECT_EQ(tavo_rlist_get_data(p), b2);
  EXPECT_EQ(tavo_rlist_get_used_cnt(p), 2);
  EXPECT_EQ(tavo_rlist_get_free_cnt(p), 1);
  EXPECT_EQ(tavo_rlist_get_buf(p), b1);
  EXPECT_STREQ(b1, "first buffer");       // not cleared
  EXPECT_EQ(tavo_rlist_get_data(p), b2);  // still the oldest

  EXPECT_EQ(tavo_rlist_rem_all(p), 0);
  EXPECT_EQ(tavo_rlist_get_used_cnt(p), 0);
  EXPECT_EQ(tavo_rlist_get_free_cnt(p), 3);
  EXPECT_EQ(tavo_rlist_get_data(p), nullptr);
  tavo_rlist_rem_data(p);  // nothing taken: nothing happens
  EXPECT_EQ(tavo_rlist_get_used_cnt(p), 0);
  // Given back oldest first (b2, b3, b1), taken again in that order.
  EXPECT_EQ(tavo_rlist_get_buf(p), b2);
  EXPECT_EQ(tavo_rlist_get_buf(p), b3);
  EXPECT_EQ(tavo_rlist_get_buf(p), b1);
  // Deleting with buffers taken frees them too (LeakSanitizer checks).
}

TEST(Rlist, SingleBuffer) {
  Pool pool(tavo_rlist_create(8, 1));
  ASSERT_TRUE(pool);
  tavo_rlist *p = pool.get();
  void *b = tavo_rlist_get_buf(p);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(tavo_rlist_get_buf(p), nullptr);
  EXPECT_EQ(tavo_rlist_get_data(p), b);
  tavo_rlist_rem_data(p);
  EXPECT_EQ(tavo_rlist_get_used_cnt(p), 0);
  EXPECT_EQ(p->head, p->tail);
  EXPECT_EQ(tavo_rlist_get_buf(p), b);
}

// Long random sequences against a model: the taken buffers are a queue; the free ones
// are a queue too, into which a given-back buffer goes last. Buffers never handed out
// yet are unknown to the model, which only requires them to be new and distinct.
class PoolModel {
 public:
  PoolModel(int data_size, int cnt, uint64_t seed)
      : size_(data_size), cnt_(cnt), rng_(seed), rl_(tavo_rlist_create(data_size, cnt)) {
    free_.assign(static_cast<size_t>(cnt), nullptr);
  }
  ~PoolModel() { tavo_rlist_delete(rl_); }
  bool ok() const { return rl_ != nullptr; }

  void run(int steps) {
    for (step_ = 0; step_ < steps && !::testing::Test::HasFatalFailure(); step_++) {
      one_step();
      check_state();
    }
  }

 private:
  void one_step() {
    op_ = rng_.range(0, 6);
    switch (op_) {
      case 0:
      case 1: {
        void *b = tavo_rlist_get_buf(rl_);
        if (free_.empty()) {
          ASSERT_EQ(b, nullptr) << where();
          break;
        }
        ASSERT_NE(b, nullptr) << where();
        if (free_.front()) {
          ASSERT_EQ(b, free_.front()) << where() << " not the longest-free buffer";
          ASSERT_EQ(bytes_of(b), content_[b]) << where() << " bytes changed while free";
        } else {
          ASSERT_EQ(content_.count(b), 0u) << where() << " a fresh buffer was seen before";
        }
        free_.pop_front();
        // The producer fills it in place.
        std::vector<uint8_t> v(static_cast<size_t>(size_));
        for (auto &x : v) x = static_cast<uint8_t>(rng_.u32());
        if (size_) memcpy(b, v.data(), v.size());
        content_[b] = v;
        taken_.push_back(b);
        break;
      }
      case 2:
      case 3:
        ASSERT_EQ(tavo_rlist_get_data(rl_), taken_.empty() ? nullptr : taken_.front()) << where();
        break;
      case 4:
      case 5:
        tavo_rlist_rem_data(rl_);
        if (!taken_.empty()) {
          free_.push_back(taken_.front());
          taken_.pop_front();
        }
        break;
      case 6:
        if (rng_.range(0, 5)) break;
        ASSERT_EQ(tavo_rlist_rem_all(rl_), 0);
        while (!taken_.empty()) {
          free_.push_back(taken_.front());
          taken_.pop_front();
        }
        break;
    }
  }

  std::vector<uint8_t> bytes_of(void *b) const {
    const uint8_t *p = static_cast<uint8_t *>(b);
    return {p, p + size_};
  }

  // Counts, and the chain itself: every node once, taken ones last from the oldest at
  // the tail, and every taken buffer still holding what its producer wrote.
  void check_state() {
    if (::testing::Test::HasFatalFailure()) return;
    const int used = static_cast<int>(taken_.size());
    ASSERT_EQ(tavo_rlist_get_used_cnt(rl_), used) << where();
    ASSERT_EQ(tavo_rlist_get_free_cnt(rl_), cnt_ - used) << where();
    ASSERT_EQ(rl_->head->prev, nullptr);
    ASSERT_EQ(rl_->tail->next, nullptr);
    int nodes = 0;
    for (const tavo_rlist_node *n = rl_->head; n; n = n->next, nodes++) {
      ASSERT_LT(nodes, cnt_) << where() << " chain too long";
      if (n->next) ASSERT_EQ(n->next->prev, n) << where();
      if (!n->next) ASSERT_EQ(n, rl_->tail) << where();
    }
    ASSERT_EQ(nodes, cnt_) << where();
    const tavo_rlist_node *n = rl_->tail;
    for (int i = 0; i < used; i++, n = n->prev) {
      void *data = const_cast<tavo_rlist_node *>(n) + 1;
      ASSERT_EQ(data, taken_[i]) << where() << " taken " << i;
      ASSERT_EQ(bytes_of(data), content_[data]) << where();
    }
  }

  std::string where() const {
    return std::to_string(cnt_) + " x " + std::to_string(size_) + " step " + std::to_string(step_) +
           " op " + std::to_string(op_);
  }

  const int size_, cnt_;
  Rng rng_;
  tavo_rlist *rl_;
  std::deque<void *> taken_, free_;  // free_: nullptr for a buffer not handed out yet
  std::map<void *, std::vector<uint8_t>> content_;
  int step_ = 0, op_ = 0;
};

TEST(RlistModel, RandomOperationSequences) {
  struct {
    int data_size, cnt;
  } const kPools[] = {{16, 1}, {0, 2}, {1, 3}, {24, 5}, {100, 33}};
  for (const auto &c : kPools) {
    PoolModel model(c.data_size, c.cnt, 0x9001u * static_cast<uint64_t>(c.cnt + 1));
    ASSERT_TRUE(model.ok());
    model.run(5000);
  }
}

}  // namespace
