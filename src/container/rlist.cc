// Pool list: one chain of every node, free nodes first (from head), taken nodes last
// with the oldest at tail. Taking claims the free node next to the taken ones; giving
// back moves the tail node to the front, so the chain is only ever relinked, never
// reallocated, and a given-back buffer is the last free one to be taken again.
#include <stdlib.h>

#include "container/node.h"
#include "tavo/container.h"

namespace {

using tavo::node_data;
using Node = tavo_rlist_node;

void free_chain(Node *n) {
  while (n) {
    Node *next = n->next;
    free(n);
    n = next;
  }
}

}  // namespace

extern "C" {

TAVO_API tavo_rlist *tavo_rlist_create(int data_size, int cnt) {
  if (cnt < 1 || data_size < 0) return nullptr;
  tavo_rlist *rl = static_cast<tavo_rlist *>(malloc(sizeof(tavo_rlist)));
  if (!rl) return nullptr;
  const size_t node_bytes = sizeof(Node) + static_cast<size_t>(data_size);
  Node *head = nullptr, *tail = nullptr;
  for (int i = 0; i < cnt; i++) {
    Node *n = static_cast<Node *>(malloc(node_bytes));
    if (!n) {
      free_chain(head);
      free(rl);
      return nullptr;
    }
    n->prev = tail;
    n->next = nullptr;
    if (tail)
      tail->next = n;
    else
      head = n;
    tail = n;
  }
  rl->cnt = cnt;
  rl->data_size = data_size;
  rl->used_cnt = 0;
  rl->tail = tail;
  rl->head = head;
  return rl;
}

TAVO_API void tavo_rlist_delete(tavo_rlist *rl) {
  if (!rl) return;
  free_chain(rl->head);
  free(rl);
}

TAVO_API void *tavo_rlist_get_buf(tavo_rlist *rl) {
  if (!rl->tail || !rl->head || rl->used_cnt >= rl->cnt) return nullptr;
  // The node to take is used_cnt steps before tail, which is cnt - 1 - used_cnt steps
  // after head: walk from whichever end is nearer.
  const int from_tail = rl->used_cnt;
  const int from_head = rl->cnt - 1 - rl->used_cnt;
  Node *n;
  if (from_tail <= from_head) {
    n = rl->tail;
    for (int i = 0; i < from_tail; i++) n = n->prev;
  } else {
    n = rl->head;
    for (int i = 0; i < from_head; i++) n = n->next;
  }
  rl->used_cnt++;
  return node_data(n);
}

TAVO_API void *tavo_rlist_get_data(tavo_rlist *rl) {
  if (rl->used_cnt == 0 || !rl->tail) return nullptr;
  return node_data(rl->tail);
}

TAVO_API void tavo_rlist_rem_data(tavo_rlist *rl) {
  if (rl->used_cnt == 0 || !rl->tail) return;
  Node *n = rl->tail;
  if (n != rl->head) {
    rl->tail = n->prev;
    rl->tail->next = nullptr;
    n->prev = nullptr;
    n->next = rl->head;
    rl->head->prev = n;
    rl->head = n;
  }
  rl->used_cnt--;
}

TAVO_API int tavo_rlist_rem_all(tavo_rlist *rl) {
  while (rl->used_cnt != 0) tavo_rlist_rem_data(rl);
  return 0;
}

TAVO_API int tavo_rlist_get_used_cnt(tavo_rlist *rl) { return rl->used_cnt; }

TAVO_API int tavo_rlist_get_free_cnt(tavo_rlist *rl) { return rl->cnt - rl->used_cnt; }

}  // extern "C"
