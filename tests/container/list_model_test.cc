// Long random sequences of every list operation, each step checked against a vector of
// (id, data pointer, value) entries and a cursor index.
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/rng.h"
#include "tavo/container.h"

namespace {

using tavo::test::Rng;

struct Removal {
  void *data;
  int cnt;
  std::vector<uint8_t> bytes;  // the element's bytes as the callback saw them
};

// The list hands its callback nothing but the data pointer, so the list and the element size that
// record_free needs are kept in a global. Constructing a ListModel resets it, so only one model
// may be alive at a time.
struct Recorder {
  const tavo_list *list = nullptr;
  int data_size = 0;
  std::vector<Removal> calls;
};
Recorder g_rec;

void record_free(void *data) {
  const uint8_t *p = static_cast<uint8_t *>(data);
  g_rec.calls.push_back({data, g_rec.list->cnt, std::vector<uint8_t>(p, p + g_rec.data_size)});
}

struct Entry {
  void *id;
  void *data;
  std::vector<uint8_t> bytes;
};

// Runs each random operation on the real list and on m_ and cur_, which predict its outcome. The
// expect_ helpers compare the return value and the recorded callbacks, and expect_added and
// expect_removed also update the model; check_all then compares the whole structure. An operation
// that corrupts the list is thus caught at the step that did it.
class ListModel {
 public:
  ListModel(int data_size, uint64_t seed) : data_size_(data_size), rng_(seed) {
    g_rec = Recorder{};
    g_rec.data_size = data_size;
    list_ = tavo_list_create(data_size, record_free);
    g_rec.list = list_;
  }
  // g_rec.list stays set until the delete is over, because record_free reads the count through it
  // for every element still in the list.
  ~ListModel() {
    tavo_list_delete(list_);
    g_rec.list = nullptr;
  }
  bool ok() const { return list_ != nullptr; }

  void run(int steps) {
    // A failed ASSERT returns only from the helper it is in, so the loop itself has to stop once
    // the model and the list disagree.
    for (int s = 0; s < steps && !::testing::Test::HasFatalFailure(); s++) {
      step_ = s;
      one_step();
      check_all();
    }
  }

 private:
  int cnt() const { return static_cast<int>(m_.size()); }

  std::vector<uint8_t> random_bytes() {
    std::vector<uint8_t> b(static_cast<size_t>(data_size_));
    for (auto &x : b) x = static_cast<uint8_t>(rng_.u32());
    return b;
  }

  // An index that is sometimes just outside the list on either side.
  int random_index(int slack_above) { return rng_.range(-2, cnt() - 1 + slack_above); }

  void *data_at(int i) const { return i >= 0 && i < cnt() ? m_[i].data : nullptr; }

  void expect_added(void *got, int idx, const std::vector<uint8_t> &bytes) {
    // Inserting at cnt() appends and is valid, so only indices below 0 or above cnt() must be
    // refused.
    if (idx < 0 || idx > cnt()) {
      EXPECT_EQ(got, nullptr) << where();
      return;
    }
    ASSERT_NE(got, nullptr) << where();
    // With the cursor at 2, an insertion at 2 moves it to 3, while one at 3 leaves it. No cursor
    // is -1, which is below every valid index and so stays -1.
    if (cur_ >= idx) cur_++;  // the cursor stays on its element
    m_.insert(m_.begin() + idx, Entry{tavo_list_get_id(list_, idx), got, bytes});
  }

  // Applies a removal to the model: the callback must have run once, for this
  // element, with its bytes intact and the element already out of the count.
  void expect_removed(int result, int idx) {
    if (idx < 0) {
      EXPECT_EQ(result, cnt()) << where() << " nothing to remove";
      EXPECT_TRUE(g_rec.calls.empty()) << where();
      return;
    }
    // A copy, since the erase below would leave a reference pointing at the following entry.
    const Entry e = m_[idx];
    m_.erase(m_.begin() + idx);
    // Removing the cursor's element passes the cursor to its follower, which now has the same
    // index. Of 3 elements with the cursor at 2, removing 2 leaves cnt() at 2, so the cursor
    // becomes -1.
    if (cur_ == idx) {
      if (idx == cnt()) cur_ = -1;  // was the last: no follower
    } else if (cur_ > idx) {
      cur_--;
    }
    EXPECT_EQ(result, cnt()) << where();
    ASSERT_EQ(g_rec.calls.size(), 1u) << where();
    EXPECT_EQ(g_rec.calls[0].data, e.data) << where();
    EXPECT_EQ(g_rec.calls[0].cnt, cnt()) << where();
    EXPECT_EQ(g_rec.calls[0].bytes, e.bytes) << where();
  }

  void expect_cursor_result(void *got) {
    EXPECT_EQ(got, cur_ < 0 ? nullptr : m_[cur_].data) << where();
  }

  void one_step() {
    // Must come before the operation, so that the recorded calls belong to this step alone.
    g_rec.calls.clear();
    // Phases that favour additions let the list grow long, so that walks from either
    // end and removals deep inside it are exercised too.
    const bool growing = (step_ / 400) % 2 == 0;
    int op = rng_.range(0, 21);
    // Operations 0 to 4 are the additions. In a growing phase about half the steps redraw from
    // them; phases last 400 steps and the first one grows.
    if (growing && rng_.coin()) op = rng_.range(0, 4);
    op_ = op;
    switch (op) {
      case 0:
      case 1: {
        auto b = random_bytes();
        expect_added(tavo_list_add(list_, b.data()), cnt(), b);
        break;
      }
      case 2: {
        auto b = random_bytes();
        expect_added(tavo_list_add_first(list_, b.data()), 0, b);
        break;
      }
      case 3:
      case 4: {
        auto b = random_bytes();
        // With 3 elements this draws -2 to 4: 0 to 3 are valid places to insert, while -2, -1 and
        // 4 must be refused.
        const int idx = random_index(2);
        expect_added(tavo_list_insert_at(list_, b.data(), idx), idx, b);
        break;
      }
      case 5: {
        const int idx = random_index(2);
        EXPECT_EQ(tavo_list_get_at(list_, idx), data_at(idx)) << where() << " idx " << idx;
        void *id = tavo_list_get_id(list_, idx);
        EXPECT_EQ(id, idx >= 0 && idx < cnt() ? m_[idx].id : nullptr) << where();
        break;
      }
      case 6: {
        // Ids of removed elements too: whatever the id, the answer is the current
        // element that has it, or none.
        void *id = cnt() && rng_.coin() ? m_[rng_.range(0, cnt() - 1)].id
                   : stale_.empty()     ? nullptr
                                    : stale_[rng_.range(0, static_cast<int>(stale_.size()) - 1)];
        // An id is the node's address, which the allocator may give to a new element after a
        // removal. A stale id can therefore match again, so the expected answer is searched for
        // among the current entries.
        void *want = nullptr;
        for (const Entry &e : m_)
          if (e.id == id) want = e.data;
        EXPECT_EQ(tavo_list_get_atid(list_, id), want) << where();
        break;
      }
      case 7:
        EXPECT_EQ(tavo_list_get_first(list_), data_at(0)) << where();
        EXPECT_EQ(tavo_list_get_last(list_), data_at(cnt() - 1)) << where();
        expect_cursor_result(tavo_list_get_cur(list_));
        break;
      case 8:
        cur_ = cnt() ? 0 : -1;
        expect_cursor_result(tavo_list_move_first(list_));
        break;
      case 9:
        // On an empty list this gives -1, which is also how the model says there is no cursor.
        cur_ = cnt() - 1;
        expect_cursor_result(tavo_list_move_last(list_));
        break;
      case 10:
        // Stepping past the last element drops the cursor, and without a cursor the move has no
        // effect.
        if (cur_ >= 0) cur_ = cur_ + 1 < cnt() ? cur_ + 1 : -1;
        expect_cursor_result(tavo_list_move_next(list_));
        break;
      case 11:
        if (cur_ >= 0) cur_--;
        expect_cursor_result(tavo_list_move_prev(list_));
        break;
      case 12: {
        const int idx = random_index(2);
        const bool inside = idx >= 0 && idx < cnt();
        // The id has to be saved first, as expect_removed erases the entry.
        if (inside) stale_.push_back(m_[idx].id);
        expect_removed(tavo_list_rem_at(list_, idx), inside ? idx : -1);
        break;
      }
      case 13: {
        if (!cnt()) break;
        const int idx = rng_.range(0, cnt() - 1);
        stale_.push_back(m_[idx].id);
        expect_removed(tavo_list_rem_atid(list_, m_[idx].id), idx);
        break;
      }
      case 14: expect_removed(tavo_list_rem_first(list_), cnt() ? 0 : -1); break;
      case 15: expect_removed(tavo_list_rem_last(list_), cnt() - 1); break;
      case 16:
      case 17: expect_removed(tavo_list_rem_cur(list_), cur_); break;
      // A cursor on the first element gives -1, as nothing precedes it and nothing may be removed.
      case 18:
        // Before the cursor; the last element without one.
        expect_removed(tavo_list_rem_prev(list_), cur_ < 0 ? cnt() - 1 : cur_ - 1);
        break;
      case 19:
        // Unlike the removal before the cursor, this one removes nothing when there is no cursor.
        expect_removed(tavo_list_rem_next(list_), cur_ >= 0 && cur_ + 1 < cnt() ? cur_ + 1 : -1);
        break;
      case 20:
        if (cnt() && data_size_) {
          // Writing through a data pointer changes the stored element.
          Entry &e = m_[rng_.range(0, cnt() - 1)];
          e.bytes = random_bytes();
          memcpy(e.data, e.bytes.data(), e.bytes.size());
        }
        break;
      case 21:
        if (rng_.range(0, 15) != 0) break;  // rare, so that lists grow long
        {
          // Collected before the call, in list order, to compare with the order in which the
          // callback saw the elements.
          std::vector<void *> want;
          for (const Entry &e : m_) want.push_back(e.data);
          EXPECT_EQ(tavo_list_rem_all(list_), 0) << where();
          std::vector<void *> got;
          for (const Removal &r : g_rec.calls) got.push_back(r.data);
          EXPECT_EQ(got, want) << where() << " rem_all goes first to last, once each";
          m_.clear();
          cur_ = -1;
        }
        break;
    }
  }

  // The record's own structure and every element against the model.
  void check_all() {
    ASSERT_EQ(tavo_list_get_cnt(list_), cnt()) << where();
    const tavo_list_node *head = list_->head, *tail = list_->tail;
    // The sentinels point to themselves at the outer ends, so if the list has too few nodes the
    // walk below stays on the tail and fails the id comparison instead of running off the end.
    ASSERT_EQ(head->prev, head) << where();
    ASSERT_EQ(tail->next, tail) << where();
    const tavo_list_node *n = head->next;
    for (int i = 0; i < cnt(); i++, n = n->next) {
      ASSERT_EQ(n->prev->next, n) << where();
      ASSERT_EQ(static_cast<const void *>(n), m_[i].id) << where() << " element " << i;
      ASSERT_EQ(tavo_list_get_at(list_, i), m_[i].data) << where();
      const uint8_t *p = static_cast<const uint8_t *>(m_[i].data);
      ASSERT_EQ(std::vector<uint8_t>(p, p + data_size_), m_[i].bytes) << where();
    }
    // Arriving at the tail after exactly cnt() steps shows that no extra node is linked in.
    ASSERT_EQ(n, tail) << where();
    ASSERT_EQ(tail->prev, cnt() ? static_cast<const tavo_list_node *>(m_.back().id) : head);
    ASSERT_EQ(list_->cur, cur_ < 0 ? nullptr : m_[cur_].id) << where() << " cursor";
  }

  std::string where() const {
    return "step " + std::to_string(step_) + " op " + std::to_string(op_) + " size " +
           std::to_string(data_size_);
  }

  const int data_size_;
  Rng rng_;
  tavo_list *list_ = nullptr;
  std::vector<Entry> m_;
  // Index of the cursor's element in m_, or -1 for no cursor, which check_all expects to be a null
  // cur in the list.
  int cur_ = -1;
  // Ids of elements removed by index or by id, kept for lookups that may find nothing. They are
  // compared as addresses and never dereferenced here.
  std::vector<void *> stale_;
  int step_ = 0, op_ = 0;
};

TEST(ListModel, RandomOperationSequences) {
  // Size 0 gives elements without bytes, so only links, counts, ids and pointers are tested there.
  // The size is added to the seed, so each run draws its own sequence.
  for (int data_size : {0, 1, 8, 37}) {
    ListModel model(data_size, 0x11570000u + static_cast<uint64_t>(data_size));
    ASSERT_TRUE(model.ok());
    model.run(6000);
  }
}

}  // namespace
