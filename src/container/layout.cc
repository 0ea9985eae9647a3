// The public records are part of the ABI: their LP64 layout (AArch64 and x86-64) is
// fixed here so that a change cannot slip through unnoticed.
#include <stddef.h>

#include "tavo/container.h"

#if defined(__LP64__)
// Element bytes start right behind the two links (node_data adds sizeof the node), so this 16 is
// also the offset of an element's data from its node; a third link would move the data of every
// element.
static_assert(sizeof(tavo_list_node) == 16, "list node links");
static_assert(offsetof(tavo_list_node, prev) == 0 && offsetof(tavo_list_node, next) == 8,
              "list node links");

// Two four-byte counters and four eight-byte pointers: 2 * 4 + 4 * 8 = 40, with no padding.
static_assert(sizeof(tavo_list) == 40, "tavo_list size");
static_assert(offsetof(tavo_list, data_size) == 0, "tavo_list.data_size");
static_assert(offsetof(tavo_list, cnt) == 4, "tavo_list.cnt");
static_assert(offsetof(tavo_list, head) == 8, "tavo_list.head");
static_assert(offsetof(tavo_list, tail) == 16, "tavo_list.tail");
static_assert(offsetof(tavo_list, cur) == 24, "tavo_list.cur");
static_assert(offsetof(tavo_list, free_data) == 32, "tavo_list.free_data");

// A pointer needs eight-byte alignment, so data cannot start at 12 and lands at 16; 16 + 8 gives
// 24.
static_assert(sizeof(tavo_rbuf) == 24, "tavo_rbuf size");
static_assert(offsetof(tavo_rbuf, head) == 0, "tavo_rbuf.head");
static_assert(offsetof(tavo_rbuf, tail) == 4, "tavo_rbuf.tail");
static_assert(offsetof(tavo_rbuf, size) == 8, "tavo_rbuf.size");
static_assert(offsetof(tavo_rbuf, data) == 16, "tavo_rbuf.data");

static_assert(sizeof(tavo_rlist_node) == 16, "pool node links");
static_assert(offsetof(tavo_rlist_node, prev) == 0 && offsetof(tavo_rlist_node, next) == 8,
              "pool node links");

static_assert(sizeof(tavo_rlist) == 32, "tavo_rlist size");
static_assert(offsetof(tavo_rlist, cnt) == 0, "tavo_rlist.cnt");
static_assert(offsetof(tavo_rlist, data_size) == 4, "tavo_rlist.data_size");
static_assert(offsetof(tavo_rlist, used_cnt) == 8, "tavo_rlist.used_cnt");
// The tail comes before the head here, the reverse of tavo_list; swapping them would keep the size
// at 32, so only these offset checks would notice.
static_assert(offsetof(tavo_rlist, tail) == 16, "tavo_rlist.tail");
static_assert(offsetof(tavo_rlist, head) == 24, "tavo_rlist.head");
#endif
