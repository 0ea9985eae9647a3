// Allocation failures, injected by linking with --wrap=malloc --wrap=free: every
// creator fails cleanly at each of its allocations, leaving nothing allocated, and a
// failed addition leaves the list as it was.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tavo/container.h"

extern "C" {
void *__real_malloc(size_t size);
void __real_free(void *p);
}

namespace {

// While armed, the allocation numbered 'fail_at' (from 0) fails and every block handed
// out is tracked until it is freed. Nothing but the code under test runs while armed.
struct Injector {
  bool armed = false;
  int fail_at = -1;
  int calls = 0;
  void *live[256] = {};
  int live_cnt = 0;
};
Injector g_inj;

void arm(int fail_at) {
  g_inj = Injector{};
  g_inj.armed = true;
  g_inj.fail_at = fail_at;
}

void disarm() { g_inj.armed = false; }

}  // namespace

extern "C" void *__wrap_malloc(size_t size) {
  if (!g_inj.armed) return __real_malloc(size);
  if (g_inj.calls++ == g_inj.fail_at) return nullptr;
  void *p = __real_malloc(size);
  if (p && g_inj.live_cnt < 256) g_inj.live[g_inj.live_cnt++] = p;
  return p;
}

extern "C" void __wrap_free(void *p) {
  if (g_inj.armed && p) {
    for (int i = 0; i < g_inj.live_cnt; i++) {
      if (g_inj.live[i] == p) {
        g_inj.live[i] = g_inj.live[--g_inj.live_cnt];
        break;
      }
    }
  }
  __real_free(p);
}

namespace {

// Runs 'create' with the k-th allocation failing for k = 0, 1, ... until it succeeds;
// each failure must return null and leave nothing allocated. Returns the number of
// allocations a successful creation makes.
int check_creator(const char *name, const std::function<void *()> &create,
                  const std::function<void(void *)> &destroy) {
  for (int k = 0; k < 200; k++) {
    arm(k);
    void *obj = create();
    const int calls = g_inj.calls;
    const int live = g_inj.live_cnt;
    disarm();
    if (obj) {
      EXPECT_EQ(calls, k) << name << ": succeeded although allocation " << k << " failed";
      EXPECT_EQ(live, k) << name;
      // Delete must free exactly the blocks that create made.
      g_inj.armed = true;
      destroy(obj);
      const int left = g_inj.live_cnt;
      disarm();
      EXPECT_EQ(left, 0) << name << ": delete left blocks behind";
      return k;
    }
    EXPECT_EQ(live, 0) << name << ": allocation " << k << " failed and " << live
                       << " blocks were kept";
  }
  ADD_FAILURE() << name << " never succeeded";
  return -1;
}

TEST(AllocFail, CreatorsFreeWhatTheyAllocated) {
  const auto del_list = [](void *o) { tavo_list_delete(static_cast<tavo_list *>(o)); };
  const auto del_ring = [](void *o) { tavo_rbuf_delete(static_cast<tavo_rbuf *>(o)); };
  const auto del_pool = [](void *o) { tavo_rlist_delete(static_cast<tavo_rlist *>(o)); };

  // Record and two sentinels; record and storage; record and one node per buffer.
  EXPECT_EQ(check_creator(
                "list", [] { return tavo_list_create(8, nullptr); }, del_list),
            3);
  EXPECT_EQ(check_creator(
                "rbuf", [] { return tavo_rbuf_create(64); }, del_ring),
            2);
  EXPECT_EQ(check_creator(
                "rlist 1", [] { return tavo_rlist_create(16, 1); }, del_pool),
            2);
  EXPECT_EQ(check_creator(
                "rlist 7", [] { return tavo_rlist_create(16, 7); }, del_pool),
            8);
}

int g_freed = 0;
void count_free(void *) { g_freed++; }

TEST(AllocFail, FailedAdditionLeavesTheListAlone) {
  tavo_list *l = tavo_list_create(4, count_free);
  ASSERT_NE(l, nullptr);
  for (int v : {10, 20, 30}) ASSERT_NE(tavo_list_add(l, &v), nullptr);
  tavo_list_move_first(l);
  tavo_list_move_next(l);  // cursor on 20

  const int v = 99;
  const std::function<void *()> kAdds[] = {
      [&] { return tavo_list_add(l, &v); },
      [&] { return tavo_list_add_first(l, &v); },
      [&] { return tavo_list_insert_at(l, &v, 1); },
      [&] { return tavo_list_insert_at(l, &v, 3); },
  };
  for (const auto &add : kAdds) {
    arm(0);
    void *got = add();
    disarm();
    EXPECT_EQ(got, nullptr);
    ASSERT_EQ(tavo_list_get_cnt(l), 3);
    for (int i = 0; i < 3; i++)
      EXPECT_EQ(*static_cast<int *>(tavo_list_get_at(l, i)), 10 * (i + 1));
    EXPECT_EQ(*static_cast<int *>(tavo_list_get_cur(l)), 20);
    EXPECT_EQ(l->head->next->prev, l->head);
    EXPECT_EQ(l->tail->prev->next, l->tail);
  }
  EXPECT_EQ(g_freed, 0);
  tavo_list_delete(l);
  EXPECT_EQ(g_freed, 3);
}

}  // namespace
