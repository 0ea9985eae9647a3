// Every creator of the library with each of its allocations failing in turn: the
// documented error code, a null result and nothing left allocated, then a successful
// creation whose object gives back everything it took.
#include <stdlib.h>
#include <string.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "fault_check.h"
#include "tavo/base.h"
#include "tavo/bitstream.h"
#include "tavo/container.h"

namespace tavo::faults {
namespace {

const std::vector<int> none(int n) { return std::vector<int>(n, kNoCode); }

// A creator with the classic fault: when its second allocation fails it forgets the
// first. The checker must notice, and only that. (The test frees what it forgets, so
// that LeakSanitizer has nothing to say at exit.)
void *g_forgotten[4];
int g_forgotten_cnt = 0;

void *volatile g_sink;  // keeps the compiler from eliding the allocations

void *leaky_create(int *) {
  void *a = g_sink = malloc(8);
  if (!a) return nullptr;
  void *b = g_sink = malloc(8);
  if (!b) {
    if (g_forgotten_cnt < 4) g_forgotten[g_forgotten_cnt++] = a;
    return nullptr;
  }
  free(b);
  return a;
}

TEST(Faults, CheckerSeesALeakOnAFailurePath) {
  ::testing::TestPartResultArray failures;
  {
    ::testing::ScopedFakeTestPartResultReporter catch_them(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    check_heap_failures({"leaky", leaky_create, [](void *p) { free(p); }, none(2)});
  }
  for (int i = 0; i < g_forgotten_cnt; i++) free(g_forgotten[i]);
  ASSERT_EQ(failures.size(), 2);  // allocation 1 failing, with and without 'err'
  for (int i = 0; i < failures.size(); i++) {
    EXPECT_NE(strstr(failures.GetTestPartResult(i).message(), "blocks kept after the failure"),
              nullptr);
    EXPECT_NE(strstr(failures.GetTestPartResult(i).message(), "allocation 1 fails"), nullptr);
  }
}

TEST(Faults, AlignedAllocation) {
  for (const int size : {0, 1, 100, 4096}) {
    check_heap_failures({"tavo_malloc_align32(" + std::to_string(size) + ")",
                         [size](int *) { return tavo_malloc_align32(size); },
                         [](void *p) { tavo_mfree_align32(p); }, none(1)});
    check_heap_failures({"tavo_malloc_fast_align32(" + std::to_string(size) + ")",
                         [size](int *) { return tavo_malloc_fast_align32(size); },
                         [](void *p) { tavo_mfree_fast_align32(p); }, none(1)});
  }
}

void free_nothing(void *) {}

TEST(Faults, Containers) {
  // Record and two sentinels.
  for (const int size : {0, 8, 1000})
    check_heap_failures({"tavo_list_create(" + std::to_string(size) + ")",
                         [size](int *) { return tavo_list_create(size, free_nothing); },
                         [](void *l) { tavo_list_delete(static_cast<tavo_list *>(l)); }, none(3)});
  // Record and storage.
  for (const int size : {2, 4096})
    check_heap_failures({"tavo_rbuf_create(" + std::to_string(size) + ")",
                         [size](int *) { return tavo_rbuf_create(size); },
                         [](void *r) { tavo_rbuf_delete(static_cast<tavo_rbuf *>(r)); }, none(2)});
  // Record and one node per buffer.
  for (const int cnt : {1, 2, 7})
    check_heap_failures({"tavo_rlist_create(16, " + std::to_string(cnt) + ")",
                         [cnt](int *) { return tavo_rlist_create(16, cnt); },
                         [](void *r) { tavo_rlist_delete(static_cast<tavo_rlist *>(r)); },
                         none(cnt + 1)});
}

// The additions create a node each; a failed one must leave the list as it was, which
// the next addition and the final delete would show.
TEST(Faults, ListAdditions) {
  tavo_list *l = tavo_list_create(4, nullptr);
  ASSERT_NE(l, nullptr);
  const int v = 7;
  for (int i = 0; i < 3; i++) ASSERT_NE(tavo_list_add(l, &v), nullptr);
  check_heap_failures({"tavo_list_add", [l, &v](int *) { return tavo_list_add(l, &v); },
                       [l](void *) { tavo_list_rem_last(l); }, none(1)});
  check_heap_failures({"tavo_list_add_first", [l, &v](int *) { return tavo_list_add_first(l, &v); },
                       [l](void *) { tavo_list_rem_first(l); }, none(1)});
  check_heap_failures({"tavo_list_insert_at",
                       [l, &v](int *) { return tavo_list_insert_at(l, &v, 2); },
                       [l](void *) { tavo_list_rem_at(l, 2); }, none(1)});
  EXPECT_EQ(tavo_list_get_cnt(l), 3);
  EXPECT_EQ(l->head->next->next->next->next, l->tail);
  EXPECT_EQ(l->tail->prev->prev->prev->prev, l->head);
  tavo_list_delete(l);
}

// The operations after creation work in place.
TEST(Faults, ContainersAllocateNothingOnceCreated) {
  tavo_rbuf *rb = tavo_rbuf_create(64);
  tavo_rlist *rl = tavo_rlist_create(8, 3);
  ASSERT_TRUE(rb && rl);
  char line[16];
  check_no_allocation("ring buffer", [&] {
    tavo_rbuf_put(rb, "ab\ncd\r\n", 7);
    tavo_rbuf_get_one_line(rb, line, sizeof line);
    tavo_rbuf_get(rb, line, 4);
  });
  check_no_allocation("pool list", [&] {
    tavo_rlist_get_buf(rl);
    tavo_rlist_get_buf(rl);
    tavo_rlist_rem_data(rl);
    tavo_rlist_rem_all(rl);
  });
  tavo_rlist_delete(rl);
  tavo_rbuf_delete(rb);
}

// Reader and writer records belong to the caller; nothing in them is allocated.
TEST(Faults, BitstreamAllocatesNothing) {
  unsigned char buf[16] = {0x12, 0x34, 0x56};
  check_no_allocation("bitstream", [&] {
    tavo_bsw bsw;
    tavo_bsw_init(&bsw, buf, sizeof buf, nullptr);
    tavo_bsw_write_ue(&bsw, 300);
    tavo_bsw_write(&bsw, 0x5A5A5A, 24);
    tavo_bsw_sink(&bsw);
    tavo_bsr bsr;
    tavo_bsr_init(&bsr, buf, sizeof buf, nullptr);
    tavo_bsr_read_ue(&bsr);
    tavo_bsr_peek(&bsr, 32);
    tavo_bsr_read(&bsr, 24);
  });
}

}  // namespace
}  // namespace tavo::faults
