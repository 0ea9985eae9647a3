// Long random sequences of every ring operation, each step checked against a byte deque
// and the two positions it implies. Operations that fail must change nothing: not the
// positions, not a byte of the storage, not the caller's buffer.
#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/rng.h"
#include "tavo/container.h"

namespace {

using tavo::test::Rng;

// Filler for destination buffers before a call. random_byte never yields this value, so a changed
// filler byte shows a write past the reported length.
constexpr uint8_t kUntouched = 0xEE;

// Runs each operation on a real ring and on a model of it. q_ holds the expected content, oldest
// byte first, and h_ and t_ the expected head and tail. Every step must keep h_ equal to wrap(t_ +
// fill()).
class RingModel {
 public:
  RingModel(int size, uint64_t seed) : size_(size), rng_(seed), rb_(tavo_rbuf_create(size)) {}
  ~RingModel() { tavo_rbuf_delete(rb_); }
  bool ok() const { return rb_ != nullptr; }

  void run(int steps) {
    // A failed ASSERT returns only from the helper it stands in, so the loop has to look for the
    // failure itself.
    for (step_ = 0; step_ < steps && !::testing::Test::HasFatalFailure(); step_++) {
      one_step();
      check_state();
    }
  }

 private:
  int fill() const { return static_cast<int>(q_.size()); }
  // One byte stays free so that equal head and tail can only mean empty: size 8 holds at most 7.
  int free_len() const { return size_ - 1 - fill(); }
  int wrap(int pos) const { return pos % size_; }

  // Text-like bytes, so that complete lines (and the odd zero byte) are common.
  uint8_t random_byte() {
    const int r = rng_.range(0, 39);
    if (r < 5) return '\n';
    if (r < 10) return '\r';
    if (r == 10) return 0;
    return static_cast<uint8_t>('a' + r % 4);
  }
  std::vector<uint8_t> random_bytes(int n) {
    std::vector<uint8_t> v(static_cast<size_t>(n));
    for (auto &b : v) b = random_byte();
    return v;
  }
  // A length around the interesting limits: 0, small, the space there is, one more.
  int random_len(int limit) {
    switch (rng_.range(0, 5)) {
      case 0: return 0;
      case 1: return limit;
      case 2: return limit + 1;
      // Can exceed what even an empty ring takes, size_ - 1.
      case 3: return rng_.range(0, size_ + 2);
      // The lower bound of 1 keeps the range valid when limit is 0; the result is then one above
      // the limit.
      default: return rng_.range(0, std::max(1, limit));
    }
  }

  std::vector<uint8_t> storage() const { return {rb_->data, rb_->data + size_}; }

  // Each case applies the operation to ring and model alike and clears 'changed' when nothing may
  // have moved, which turns on the comparison with the snapshot at the end.
  void one_step() {
    op_ = rng_.range(0, 11);
    const std::vector<uint8_t> before = storage();
    const int h0 = h_, t0 = t_;
    bool changed = true;
    switch (op_) {
      case 0:
      case 1: {
        const int len = random_len(free_len());
        const auto src = random_bytes(len);
        const int got = tavo_rbuf_put(rb_, src.data(), len);
        // A put is all or nothing. With size 8 and 5 bytes held, 2 are free: a put of 2 is stored,
        // a put of 3 returns 0.
        if (len > 0 && len <= free_len()) {
          ASSERT_EQ(got, len) << where();
          q_.insert(q_.end(), src.begin(), src.end());
          h_ = wrap(h_ + len);
        } else {
          ASSERT_EQ(got, 0) << where() << " put of " << len << " with " << free_len() << " free";
          changed = false;
        }
        break;
      }
      case 2:
      case 3: {
        const int len = random_len(fill());
        std::vector<uint8_t> dst(static_cast<size_t>(len) + 4, kUntouched);
        // Unlike a put, a get is cut down to what is there.
        const int m = std::min(len, fill());
        ASSERT_EQ(tavo_rbuf_get(rb_, dst.data(), len), m) << where();
        for (int i = 0; i < m; i++) ASSERT_EQ(dst[i], q_[i]) << where() << " byte " << i;
        for (size_t i = static_cast<size_t>(m); i < dst.size(); i++)
          ASSERT_EQ(dst[i], kUntouched) << where() << " written beyond " << m;
        q_.erase(q_.begin(), q_.begin() + m);
        t_ = wrap(t_ + m);
        changed = m > 0;
        break;
      }
      case 4:
      case 5: {
        // The producer writes k bytes in place and publishes n: bytes past the ones
        // written are whatever the storage held.
        void *region;
        int len;
        ASSERT_EQ(tavo_rbuf_get_head(rb_, &region, &len), 0);
        // The region ends at the storage end or at the free length, whichever comes first. In size
        // 8 with both positions at 6 it is 2 bytes; with head 3 and tail 0 it is 4, not 5.
        const int want_len = std::min(free_len(), size_ - h_);
        ASSERT_EQ(len, want_len) << where();
        ASSERT_EQ(region, want_len ? rb_->data + h_ : nullptr) << where();
        const int k = rng_.range(0, len);
        const auto bytes = random_bytes(k);
        if (k) memcpy(region, bytes.data(), static_cast<size_t>(k));
        // Drawn independently of k, so the skip may publish less than was written, or more, even
        // across the storage end.
        const int n = random_len(free_len());
        const int m = std::min(n, free_len());
        std::vector<uint8_t> published;
        // For size 8, head 6, k 2 and m 4, the first two bytes come from 'bytes' and the rest from
        // storage indices 0 and 1.
        for (int i = 0; i < m; i++) published.push_back(i < k ? bytes[i] : rb_->data[wrap(h_ + i)]);
        ASSERT_EQ(tavo_rbuf_skip_head(rb_, n), m) << where();
        q_.insert(q_.end(), published.begin(), published.end());
        h_ = wrap(h_ + m);
        // Writing into the region alters the storage even when nothing is published.
        changed = k > 0 || m > 0;
        break;
      }
      case 6:
      case 7: {
        void *region;
        int len;
        ASSERT_EQ(tavo_rbuf_get_tail(rb_, &region, &len), 0);
        const int want_len = std::min(fill(), size_ - t_);
        ASSERT_EQ(len, want_len) << where();
        ASSERT_EQ(region, want_len ? rb_->data + t_ : nullptr) << where();
        for (int i = 0; i < len; i++)
          ASSERT_EQ(static_cast<uint8_t *>(region)[i], q_[i]) << where();
        const int n = random_len(fill());
        const int m = std::min(n, fill());
        ASSERT_EQ(tavo_rbuf_skip_tail(rb_, n), m) << where();
        q_.erase(q_.begin(), q_.begin() + m);
        t_ = wrap(t_ + m);
        changed = m > 0;
        break;
      }
      case 8:
      case 9:
      case 10: changed = line_step(); break;
      case 11:
        if (rng_.range(0, 7)) {
          changed = false;
          break;
        }
        tavo_rbuf_empty(rb_);
        q_.clear();
        // Emptying moves the tail up to the head; the head stays.
        t_ = h_;
        break;
    }
    if (::testing::Test::HasFatalFailure()) return;
    if (!changed) {
      // These are the model's own positions; check_state ties them to the ring's.
      ASSERT_EQ(h_, h0);
      ASSERT_EQ(t_, t0);
      ASSERT_EQ(storage(), before) << where() << " a failed operation wrote to the storage";
    }
  }

  // Returns whether the ring changed.
  bool line_step() {
    std::string want;
    int lf = -1;
    for (int i = 0; i < fill(); i++) {
      // A zero byte ahead of the first LF means no line can be read until it is consumed.
      if (q_[i] == 0) break;
      if (q_[i] == '\n') {
        lf = i;
        break;
      }
    }
    if (lf >= 0) {
      want.assign(q_.begin(), q_.begin() + lf);
      // A bare LF gains a CR, an existing CR is not doubled: "ab\n" and "ab\r\n" both give
      // "ab\r\n".
      if (want.empty() || want.back() != '\r') want.push_back('\r');
      want.push_back('\n');
    }
    // One more for the terminating zero: "ab\n" needs 5.
    const int need = static_cast<int>(want.size()) + 1;
    // With a complete line, half the draws aim at the exact limit: just enough room or one byte
    // too little.
    const int len = lf >= 0 && rng_.coin() ? need - rng_.range(0, 1) : rng_.range(0, size_ + 3);
    std::vector<char> buf(static_cast<size_t>(len) + 4, static_cast<char>(kUntouched));
    const int got = tavo_rbuf_get_one_line(rb_, buf.data(), len);
    if (lf < 0 || need > len) {
      // EXPECT, because ASSERT cannot be used in a function that returns a value.
      EXPECT_EQ(got, 0) << where();
      for (char c : buf) EXPECT_EQ(static_cast<uint8_t>(c), kUntouched) << where();
      return false;
    }
    EXPECT_EQ(got, need - 1) << where();
    EXPECT_EQ(std::string(buf.data(), want.size()), want) << where();
    EXPECT_EQ(buf[want.size()], '\0') << where();
    for (size_t i = want.size() + 1; i < buf.size(); i++)
      EXPECT_EQ(static_cast<uint8_t>(buf[i]), kUntouched) << where();
    // Consumption counts ring bytes, not output bytes: "ab\n" returns 4 but removes 3.
    q_.erase(q_.begin(), q_.begin() + lf + 1);
    t_ = wrap(t_ + lf + 1);
    return true;
  }

  void check_state() {
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(rb_->head, h_) << where();
    ASSERT_EQ(rb_->tail, t_) << where();
    ASSERT_EQ(tavo_rbuf_get_tot_len(rb_), size_ - 1);
    ASSERT_EQ(tavo_rbuf_get_fill_len(rb_), fill()) << where();
    ASSERT_EQ(tavo_rbuf_get_free_len(rb_), free_len()) << where();
    ASSERT_EQ(tavo_rbuf_get_fillc_len(rb_), std::min(fill(), size_ - t_)) << where();
    ASSERT_EQ(tavo_rbuf_get_freec_len(rb_), std::min(free_len(), size_ - h_)) << where();
    ASSERT_EQ(tavo_rbuf_is_empty(rb_), fill() == 0) << where();
    ASSERT_EQ(tavo_rbuf_is_full(rb_), free_len() == 0) << where();
    // Reads the storage directly from the tail, so the content is checked without consuming it.
    for (int i = 0; i < fill(); i++)
      ASSERT_EQ(rb_->data[wrap(t_ + i)], q_[i]) << where() << " content byte " << i;
  }

  std::string where() const {
    return "size " + std::to_string(size_) + " step " + std::to_string(step_) + " op " +
           std::to_string(op_) + " head " + std::to_string(h_) + " tail " + std::to_string(t_);
  }

  const int size_;
  Rng rng_;
  tavo_rbuf *rb_;
  std::deque<uint8_t> q_;
  int h_ = 0, t_ = 0;
  int step_ = 0, op_ = 0;
};

TEST(RbufModel, RandomOperationSequences) {
  for (int size : {2, 3, 5, 8, 16, 61}) {
    // Adding the size gives each ring its own seed.
    RingModel model(size, 0x7B0F0000u + static_cast<uint64_t>(size));
    ASSERT_TRUE(model.ok());
    model.run(8000);
  }
}

}  // namespace
