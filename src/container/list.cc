// Doubly linked list of fixed-size elements between two sentinels. The sentinels
// point to themselves on the outside, so every element has a real node on both sides
// and linking and unlinking need no special case at the ends.
#include <stdlib.h>
#include <string.h>

#include "container/node.h"
#include "tavo/container.h"

namespace {

using tavo::node_data;
using Node = tavo_list_node;

TAVO_INLINE bool is_elem(const tavo_list *l, const Node *n) { return n != l->head && n != l->tail; }

// Element idx (0 <= idx < cnt), walking from the nearer end.
Node *elem_at(const tavo_list *l, int idx) {
  if (idx <= l->cnt / 2) {
    Node *n = l->head->next;
    while (idx-- > 0) n = n->next;
    return n;
  }
  Node *n = l->tail->prev;
  for (int steps = l->cnt - 1 - idx; steps > 0; steps--) n = n->prev;
  return n;
}

// Links a new copy of the element in front of 'before' (an element or the tail
// sentinel); null, with the list unchanged, when the allocation fails.
void *link_copy_before(tavo_list *l, Node *before, const void *data) {
  const size_t bytes = static_cast<size_t>(l->data_size);
  Node *n = static_cast<Node *>(malloc(sizeof(Node) + bytes));
  if (!n) return nullptr;
  void *dst = node_data(n);
  if (bytes) memcpy(dst, data, bytes);
  n->prev = before->prev;
  n->next = before;
  before->prev->next = n;
  before->prev = n;
  l->cnt++;
  return dst;
}

// Unlinks an element, moving the cursor past it when it is under the cursor, then
// hands its data to the free callback and frees the node. The list is consistent
// again before the callback runs.
int remove(tavo_list *l, Node *n) {
  if (l->cur == n) l->cur = is_elem(l, n->next) ? n->next : nullptr;
  n->prev->next = n->next;
  n->next->prev = n->prev;
  l->cnt--;
  if (l->free_data) l->free_data(node_data(n));
  free(n);
  return l->cnt;
}

void *data_or_null(const tavo_list *l, Node *n) { return is_elem(l, n) ? node_data(n) : nullptr; }

}  // namespace

extern "C" {

TAVO_API tavo_list *tavo_list_create(int data_size, tavo_fn_list_free free_data) {
  if (data_size < 0) return nullptr;
  tavo_list *l = static_cast<tavo_list *>(malloc(sizeof(tavo_list)));
  if (!l) return nullptr;
  Node *head = static_cast<Node *>(malloc(sizeof(Node)));
  Node *tail = static_cast<Node *>(malloc(sizeof(Node)));
  if (!head || !tail) {
    free(head);
    free(tail);
    free(l);
    return nullptr;
  }
  head->prev = head;
  head->next = tail;
  tail->prev = head;
  tail->next = tail;
  l->data_size = data_size;
  l->cnt = 0;
  l->head = head;
  l->tail = tail;
  l->cur = nullptr;
  l->free_data = free_data;
  return l;
}

TAVO_API void tavo_list_delete(tavo_list *list) {
  if (!list) return;
  tavo_list_rem_all(list);
  free(list->head);
  free(list->tail);
  free(list);
}

TAVO_API void *tavo_list_add(tavo_list *list, const void *data) {
  return link_copy_before(list, list->tail, data);
}

TAVO_API void *tavo_list_add_first(tavo_list *list, const void *data) {
  return link_copy_before(list, list->head->next, data);
}

TAVO_API void *tavo_list_insert_at(tavo_list *list, const void *data, int idx) {
  if (idx < 0 || idx > list->cnt) return nullptr;
  Node *before = idx == list->cnt ? list->tail : elem_at(list, idx);
  return link_copy_before(list, before, data);
}

TAVO_API void *tavo_list_get_at(tavo_list *list, int idx) {
  if (idx < 0 || idx >= list->cnt) return nullptr;
  return node_data(elem_at(list, idx));
}

TAVO_API void *tavo_list_get_id(tavo_list *list, int idx) {
  if (idx < 0 || idx >= list->cnt) return nullptr;
  return elem_at(list, idx);
}

TAVO_API void *tavo_list_get_atid(tavo_list *list, void *id) {
  for (Node *n = list->head->next; n != list->tail; n = n->next)
    if (n == id) return node_data(n);
  return nullptr;
}

TAVO_API void *tavo_list_get_first(tavo_list *list) { return data_or_null(list, list->head->next); }

TAVO_API void *tavo_list_get_last(tavo_list *list) { return data_or_null(list, list->tail->prev); }

TAVO_API int tavo_list_get_cnt(tavo_list *list) { return list->cnt; }

TAVO_API void *tavo_list_get_cur(tavo_list *list) {
  return list->cur ? node_data(list->cur) : nullptr;
}

TAVO_API void *tavo_list_move_first(tavo_list *list) {
  list->cur = list->cnt ? list->head->next : nullptr;
  return tavo_list_get_cur(list);
}

TAVO_API void *tavo_list_move_last(tavo_list *list) {
  list->cur = list->cnt ? list->tail->prev : nullptr;
  return tavo_list_get_cur(list);
}

TAVO_API void *tavo_list_move_next(tavo_list *list) {
  if (list->cur) list->cur = is_elem(list, list->cur->next) ? list->cur->next : nullptr;
  return tavo_list_get_cur(list);
}

TAVO_API void *tavo_list_move_prev(tavo_list *list) {
  if (list->cur) list->cur = is_elem(list, list->cur->prev) ? list->cur->prev : nullptr;
  return tavo_list_get_cur(list);
}

TAVO_API int tavo_list_rem_at(tavo_list *list, int idx) {
  if (idx < 0 || idx >= list->cnt) return list->cnt;
  return remove(list, elem_at(list, idx));
}

TAVO_API int tavo_list_rem_atid(tavo_list *list, void *id) {
  return remove(list, static_cast<Node *>(id));
}

TAVO_API int tavo_list_rem_first(tavo_list *list) {
  return list->cnt ? remove(list, list->head->next) : 0;
}

TAVO_API int tavo_list_rem_last(tavo_list *list) {
  return list->cnt ? remove(list, list->tail->prev) : 0;
}

TAVO_API int tavo_list_rem_cur(tavo_list *list) {
  return list->cur ? remove(list, list->cur) : list->cnt;
}

TAVO_API int tavo_list_rem_prev(tavo_list *list) {
  Node *n = list->cur ? list->cur->prev : list->tail->prev;
  return is_elem(list, n) ? remove(list, n) : list->cnt;
}

TAVO_API int tavo_list_rem_next(tavo_list *list) {
  if (!list->cur) return list->cnt;
  Node *n = list->cur->next;
  return is_elem(list, n) ? remove(list, n) : list->cnt;
}

TAVO_API int tavo_list_rem_all(tavo_list *list) {
  while (list->cnt > 0) remove(list, list->head->next);
  list->cur = nullptr;
  return 0;
}

}  // extern "C"
