#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/rng.h"
#include "tavo/container.h"

namespace {

using tavo::test::Rng;

// Every call of the free callback, in order, with the count the list had by then.
struct FreeLog {
  const tavo_list *list = nullptr;
  std::vector<void *> data;
  std::vector<int> cnt_seen;
  std::string text;  // first byte of each element, for lists of characters
};
FreeLog g_log;

void log_free(void *data) {
  g_log.data.push_back(data);
  g_log.cnt_seen.push_back(g_log.list ? g_log.list->cnt : -1);
  g_log.text.push_back(*static_cast<char *>(data));
}

// A list of 8-byte elements holding one character each, with the logging callback.
class CharList : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log = FreeLog{};
    list_ = tavo_list_create(8, log_free);
    ASSERT_NE(list_, nullptr);
    g_log.list = list_;
  }
  void TearDown() override {
    tavo_list_delete(list_);
    g_log.list = nullptr;
  }

  static uint64_t elem(char c) { return static_cast<uint64_t>(static_cast<unsigned char>(c)); }
  void *add(char c) {
    const uint64_t v = elem(c);
    return tavo_list_add(list_, &v);
  }
  void *add_first(char c) {
    const uint64_t v = elem(c);
    return tavo_list_add_first(list_, &v);
  }
  void *insert_at(char c, int idx) {
    const uint64_t v = elem(c);
    return tavo_list_insert_at(list_, &v, idx);
  }
  // The elements from first to last, read by index.
  std::string order() const {
    std::string s;
    for (int i = 0; i < tavo_list_get_cnt(list_); i++)
      s.push_back(*static_cast<char *>(tavo_list_get_at(list_, i)));
    return s;
  }
  char cur() const {
    const char *p = static_cast<char *>(tavo_list_get_cur(list_));
    return p ? *p : '-';
  }
  // Builds z, a, b, c and puts the cursor on 'on' ('-' for none).
  void build_zabc(char on) {
    add('a');
    add('b');
    add('c');
    add_first('z');
    ASSERT_EQ(order(), "zabc");
    if (on == '-') return;
    for (void *p = tavo_list_move_first(list_); p; p = tavo_list_move_next(list_))
      if (*static_cast<char *>(p) == on) return;
    FAIL() << "no element " << on;
  }

  tavo_list *list_ = nullptr;
};

TEST_F(CharList, AddsInsertsAndIndexes) {
  build_zabc('-');
  EXPECT_EQ(tavo_list_get_cnt(list_), 4);
  EXPECT_EQ(*static_cast<char *>(tavo_list_get_first(list_)), 'z');
  EXPECT_EQ(*static_cast<char *>(tavo_list_get_last(list_)), 'c');
  for (int idx : {-1, 4, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(tavo_list_get_at(list_, idx), nullptr) << idx;
    EXPECT_EQ(tavo_list_get_id(list_, idx), nullptr) << idx;
  }

  EXPECT_NE(insert_at('x', 1), nullptr);
  EXPECT_EQ(order(), "zxabc");
  EXPECT_NE(insert_at('e', 5), nullptr);  // index cnt appends
  EXPECT_NE(insert_at('f', 0), nullptr);
  EXPECT_EQ(order(), "fzxabce");
  // Outside 0 to cnt nothing is inserted: a negative index is outside the list as for
  // every other index operation, not a synonym for the front.
  for (int idx : {8, -1, -7, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(insert_at('!', idx), nullptr) << idx;
    EXPECT_EQ(order(), "fzxabce") << idx;
  }
  EXPECT_TRUE(g_log.data.empty());
}

TEST_F(CharList, DataPointersStayAndWriteThrough) {
  void *a = add('a');
  void *b = add('b');
  void *z = add_first('z');
  void *x = insert_at('x', 2);
  EXPECT_EQ(order(), "zaxb");
  EXPECT_EQ(tavo_list_get_at(list_, 0), z);
  EXPECT_EQ(tavo_list_get_at(list_, 1), a);
  EXPECT_EQ(tavo_list_get_at(list_, 2), x);
  EXPECT_EQ(tavo_list_get_at(list_, 3), b);
  *static_cast<char *>(x) = 'X';
  EXPECT_EQ(order(), "zaXb");
  // The list keeps a copy: the source may change or go away after the call.
  uint64_t src = 'q';
  void *q = tavo_list_add(list_, &src);
  src = 'r';
  EXPECT_EQ(*static_cast<char *>(q), 'q');
}

TEST_F(CharList, CursorWalksAndStops) {
  EXPECT_EQ(tavo_list_move_first(list_), nullptr);
  EXPECT_EQ(tavo_list_move_last(list_), nullptr);
  EXPECT_EQ(tavo_list_move_next(list_), nullptr);
  EXPECT_EQ(tavo_list_move_prev(list_), nullptr);
  build_zabc('-');
  EXPECT_EQ(tavo_list_get_cur(list_), nullptr);
  EXPECT_EQ(tavo_list_move_next(list_), nullptr);  // no cursor stays none
  EXPECT_EQ(tavo_list_move_prev(list_), nullptr);

  std::string seen;
  for (void *p = tavo_list_move_first(list_); p; p = tavo_list_move_next(list_))
    seen.push_back(*static_cast<char *>(p));
  EXPECT_EQ(seen, "zabc");
  EXPECT_EQ(tavo_list_get_cur(list_), nullptr);  // stepping off the end cleared it
  EXPECT_EQ(tavo_list_move_next(list_), nullptr);

  seen.clear();
  for (void *p = tavo_list_move_last(list_); p; p = tavo_list_move_prev(list_))
    seen.push_back(*static_cast<char *>(p));
  EXPECT_EQ(seen, "cbaz");
  EXPECT_EQ(tavo_list_get_cur(list_), nullptr);

  // Additions leave the cursor where it is.
  tavo_list_move_first(list_);
  tavo_list_move_next(list_);
  add_first('y');
  add('d');
  insert_at('w', 2);
  EXPECT_EQ(order(), "yzwabcd");
  EXPECT_EQ(cur(), 'a');
}

TEST_F(CharList, RemovalAroundTheCursor) {
  build_zabc('b');
  EXPECT_EQ(tavo_list_rem_cur(list_), 3);
  EXPECT_EQ(order(), "zac");
  EXPECT_EQ(cur(), 'c');  // moved on to the follower
  EXPECT_EQ(tavo_list_rem_prev(list_), 2);
  EXPECT_EQ(order(), "zc");
  EXPECT_EQ(cur(), 'c');
  EXPECT_EQ(tavo_list_rem_next(list_), 2);  // c is last: nothing
  EXPECT_EQ(order(), "zc");
  EXPECT_EQ(g_log.text, "ba");

  // Removing the element under the cursor when it is last clears the cursor, by
  // every operation that can remove it.
  struct Case {
    const char *name;
    int (*rem)(tavo_list *);
  } const kLastRemovers[] = {
      {"rem_cur", tavo_list_rem_cur},
      {"rem_last", tavo_list_rem_last},
      {"rem_at", [](tavo_list *l) { return tavo_list_rem_at(l, l->cnt - 1); }},
      {"rem_atid",
       [](tavo_list *l) { return tavo_list_rem_atid(l, tavo_list_get_id(l, l->cnt - 1)); }},
  };
  for (const Case &c : kLastRemovers) {
    tavo_list_rem_all(list_);
    build_zabc('c');
    EXPECT_EQ(c.rem(list_), 3) << c.name;
    EXPECT_EQ(tavo_list_get_cur(list_), nullptr) << c.name;
    EXPECT_EQ(order(), "zab") << c.name;
  }
  // And the cursor on the first element moves to the second when the first goes.
  tavo_list_rem_all(list_);
  build_zabc('z');
  EXPECT_EQ(tavo_list_rem_first(list_), 3);
  EXPECT_EQ(cur(), 'a');
  EXPECT_EQ(tavo_list_rem_prev(list_), 3);  // a is first: nothing
  EXPECT_EQ(order(), "abc");
}

TEST_F(CharList, RemovalWithoutCursor) {
  build_zabc('-');
  EXPECT_EQ(tavo_list_rem_next(list_), 4);
  EXPECT_EQ(tavo_list_rem_cur(list_), 4);
  EXPECT_EQ(tavo_list_rem_prev(list_), 3);  // the last element
  EXPECT_EQ(order(), "zab");
  EXPECT_EQ(tavo_list_rem_at(list_, 1), 2);
  EXPECT_EQ(order(), "zb");
  for (int idx : {-1, 2, INT32_MIN}) EXPECT_EQ(tavo_list_rem_at(list_, idx), 2) << idx;
  EXPECT_EQ(g_log.text, "ca");

  tavo_list_rem_all(list_);
  g_log.text.clear();
  // Every removal on an empty list removes nothing and calls nothing.
  for (int (*rem)(tavo_list *) : {tavo_list_rem_first, tavo_list_rem_last, tavo_list_rem_cur,
                                  tavo_list_rem_prev, tavo_list_rem_next, tavo_list_rem_all})
    EXPECT_EQ(rem(list_), 0);
  EXPECT_EQ(tavo_list_rem_at(list_, 0), 0);
  EXPECT_TRUE(g_log.text.empty());
  EXPECT_EQ(tavo_list_get_first(list_), nullptr);
  EXPECT_EQ(tavo_list_get_last(list_), nullptr);
}

TEST_F(CharList, Ids) {
  build_zabc('-');
  void *id = tavo_list_get_id(list_, 2);
  ASSERT_NE(id, nullptr);
  EXPECT_EQ(tavo_list_get_atid(list_, id), tavo_list_get_at(list_, 2));
  EXPECT_EQ(tavo_list_get_atid(list_, nullptr), nullptr);
  EXPECT_EQ(tavo_list_get_atid(list_, list_->head), nullptr);  // sentinels are no elements
  EXPECT_EQ(tavo_list_get_atid(list_, list_->tail), nullptr);
  // Ids survive changes elsewhere in the list.
  add_first('y');
  tavo_list_rem_last(list_);
  EXPECT_EQ(*static_cast<char *>(tavo_list_get_atid(list_, id)), 'b');
  EXPECT_EQ(tavo_list_rem_atid(list_, id), 3);
  EXPECT_EQ(order(), "yza");
  EXPECT_EQ(tavo_list_get_atid(list_, id), nullptr);
}

TEST_F(CharList, FreeCallbackOncePerRemovalInOrder) {
  void *a = add('a');
  void *b = add('b');
  void *c = add('c');
  void *d = add('d');
  tavo_list_rem_at(list_, 1);
  ASSERT_EQ(g_log.data, std::vector<void *>({b}));
  EXPECT_EQ(g_log.cnt_seen, std::vector<int>({3}));  // already unlinked
  add('e');
  add('f');
  EXPECT_EQ(tavo_list_rem_all(list_), 0);
  EXPECT_EQ(g_log.text, "bacdef");  // first to last
  EXPECT_EQ(std::vector<void *>(g_log.data.begin(), g_log.data.begin() + 4),
            std::vector<void *>({b, a, c, d}));
  EXPECT_EQ(tavo_list_get_cnt(list_), 0);
  EXPECT_EQ(tavo_list_get_cur(list_), nullptr);

  build_zabc('b');
  g_log.text.clear();
  tavo_list_delete(list_);
  list_ = nullptr;
  EXPECT_EQ(g_log.text, "zabc");
}

TEST(List, DataSizeZeroAndNoCallback) {
  tavo_list *l = tavo_list_create(0, nullptr);
  ASSERT_NE(l, nullptr);
  std::vector<void *> ptrs;
  for (int i = 0; i < 5; i++) ptrs.push_back(tavo_list_add(l, nullptr));
  for (int i = 0; i < 5; i++) {
    ASSERT_NE(ptrs[i], nullptr);
    EXPECT_EQ(tavo_list_get_at(l, i), ptrs[i]);
    for (int j = 0; j < i; j++) EXPECT_NE(ptrs[i], ptrs[j]);
  }
  EXPECT_EQ(tavo_list_rem_first(l), 4);
  EXPECT_EQ(tavo_list_get_first(l), ptrs[1]);
  tavo_list_delete(l);
}

TEST(List, CreateAndDeleteEdges) {
  tavo_list_delete(nullptr);
  EXPECT_EQ(tavo_list_create(-1, nullptr), nullptr);
  EXPECT_EQ(tavo_list_create(INT32_MIN, nullptr), nullptr);
  tavo_list *l = tavo_list_create(24, nullptr);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->data_size, 24);
  EXPECT_EQ(l->cnt, 0);
  EXPECT_EQ(l->cur, nullptr);
  EXPECT_EQ(l->head->next, l->tail);
  EXPECT_EQ(l->tail->prev, l->head);
  EXPECT_EQ(l->head->prev, l->head);
  EXPECT_EQ(l->tail->next, l->tail);
  tavo_list_delete(l);
}

}  // namespace
