/* tavo: linked list, ring buffer and pool list. */
#ifndef TAVO_CONTAINER_H
#define TAVO_CONTAINER_H

#include <stddef.h>
#include <stdint.h>

#include "tavo/base.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Doubly linked list ---------------------------------------------------------
 * A list of elements of 'data_size' bytes each. Every element lives in a node of its
 * own (one allocation of 16 + data_size bytes: the two links, then a copy of the
 * element's bytes), so the caller's source may be temporary. The data pointers the
 * list hands out point into the nodes: they stay valid, and the bytes may be changed
 * in place, until the element is removed. Two data-less sentinels bound the chain;
 * each points to itself on the outside. Elements are numbered 0 to cnt - 1 from the
 * front.
 *
 * The cursor 'cur' is null or on an element. Only the move operations set it; when
 * the element under it is removed it moves to the following element, or becomes null
 * when that was the last one. Additions never move it.
 *
 * An element's id is an opaque, never null handle that stays the same while the
 * element is in the list.
 *
 * Every removal calls 'free_data' (when set) exactly once with the element's data
 * pointer; by then the element is already unlinked, and its node is freed right
 * after. The removal operations return the new count, which is the old one when
 * nothing was removed. Only create and delete accept or return a null list. */
typedef void (*tavo_fn_list_free)(void *data);

typedef struct tavo_list_node tavo_list_node;
struct tavo_list_node {
  tavo_list_node *prev;
  tavo_list_node *next;
  /* data_size bytes of element data follow */
};

typedef struct tavo_list tavo_list;
struct tavo_list {
  int data_size;
  int cnt;
  tavo_list_node *head; /* sentinel before the first element */
  tavo_list_node *tail; /* sentinel after the last element */
  tavo_list_node *cur;
  tavo_fn_list_free free_data;
};

/* A new empty list; null when an allocation fails or data_size is negative. */
TAVO_API tavo_list *tavo_list_create(int data_size, tavo_fn_list_free free_data);
/* Removes every element (as tavo_list_rem_all) and frees the list; null does nothing. */
TAVO_API void tavo_list_delete(tavo_list *list);

/* Copy data_size bytes from 'data' into a new last / first element, or into a new
 * element of index 'idx' (0 <= idx <= cnt; cnt appends). The result is the data
 * pointer of the new element; null, with the list unchanged, when the allocation
 * fails or idx is outside 0 to cnt. */
TAVO_API void *tavo_list_add(tavo_list *list, const void *data);
TAVO_API void *tavo_list_add_first(tavo_list *list, const void *data);
TAVO_API void *tavo_list_insert_at(tavo_list *list, const void *data, int idx);

/* Data pointer or id of element idx, walking from the nearer end; null when idx is
 * outside 0 to cnt - 1. */
TAVO_API void *tavo_list_get_at(tavo_list *list, int idx);
TAVO_API void *tavo_list_get_id(tavo_list *list, int idx);
/* Data pointer of the element with that id; null when no element has it. */
TAVO_API void *tavo_list_get_atid(tavo_list *list, void *id);
TAVO_API void *tavo_list_get_first(tavo_list *list);
TAVO_API void *tavo_list_get_last(tavo_list *list);
TAVO_API int tavo_list_get_cnt(tavo_list *list);
/* Data pointer of the cursor's element; null without a cursor. */
TAVO_API void *tavo_list_get_cur(tavo_list *list);

/* Cursor movement; each returns the data pointer of the cursor's new element, or null
 * when the cursor ends up on none. move_next from the last element (move_prev from
 * the first) clears the cursor; without a cursor both stay null. A typical walk:
 *   for (p = tavo_list_move_first(l); p; p = tavo_list_move_next(l)) ... */
TAVO_API void *tavo_list_move_first(tavo_list *list);
TAVO_API void *tavo_list_move_last(tavo_list *list);
TAVO_API void *tavo_list_move_next(tavo_list *list);
TAVO_API void *tavo_list_move_prev(tavo_list *list);

/* Removal by index (nothing outside 0 to cnt - 1), by the id of a current element of
 * this list (not searched for: any other id is outside the contract), and at either
 * end (nothing on an empty list). */
TAVO_API int tavo_list_rem_at(tavo_list *list, int idx);
TAVO_API int tavo_list_rem_atid(tavo_list *list, void *id);
TAVO_API int tavo_list_rem_first(tavo_list *list);
TAVO_API int tavo_list_rem_last(tavo_list *list);
/* Removal around the cursor. rem_cur removes the cursor's element (nothing without a
 * cursor). rem_prev removes the element before the cursor, or the last element when
 * there is no cursor; rem_next the element after it (nothing without a cursor). Both
 * leave the cursor where it is and remove nothing when that neighbour does not exist. */
TAVO_API int tavo_list_rem_cur(tavo_list *list);
TAVO_API int tavo_list_rem_prev(tavo_list *list);
TAVO_API int tavo_list_rem_next(tavo_list *list);
/* Removes every element from first to last and clears the cursor; returns 0. */
TAVO_API int tavo_list_rem_all(tavo_list *list);

/* ---- Byte ring buffer -------------------------------------------------------------
 * 'size' bytes of storage; the filled bytes run from 'tail' (next to read) up to
 * 'head' (next to write), wrapping at the end of the storage. One byte always stays
 * free, so the ring holds at most size - 1 bytes (its total length); fill length plus
 * free length is always size - 1. The "c" lengths are the parts reachable from the
 * tail (fill) or head (free) without wrapping around the end of the storage.
 *
 * Lengths passed in are meant to be non-negative; a negative one acts as 0. Only
 * tavo_rbuf_delete accepts a null ring. */
typedef struct tavo_rbuf tavo_rbuf;
struct tavo_rbuf {
  int head;
  int tail;
  int size;
  unsigned char *data;
};

/* A new empty ring of 'size' bytes of storage; null when an allocation fails or size
 * is below 2 (a ring of size 1 could hold nothing). */
TAVO_API tavo_rbuf *tavo_rbuf_create(int size);
TAVO_API void tavo_rbuf_delete(tavo_rbuf *rb);
/* Discards the content; the storage is left as it is. */
TAVO_API void tavo_rbuf_empty(tavo_rbuf *rb);
TAVO_API int tavo_rbuf_is_full(tavo_rbuf *rb);
TAVO_API int tavo_rbuf_is_empty(tavo_rbuf *rb);
TAVO_API int tavo_rbuf_get_tot_len(tavo_rbuf *rb);
TAVO_API int tavo_rbuf_get_fill_len(tavo_rbuf *rb);
TAVO_API int tavo_rbuf_get_free_len(tavo_rbuf *rb);
TAVO_API int tavo_rbuf_get_fillc_len(tavo_rbuf *rb);
TAVO_API int tavo_rbuf_get_freec_len(tavo_rbuf *rb);

/* In-place writing: *region and *len receive the contiguous free region at the head
 * (null and 0 when the ring is full); after writing there, tavo_rbuf_skip_head
 * advances the head by min(n, free length) bytes, wrapping, and returns that
 * distance. Both region calls return 0. */
TAVO_API int tavo_rbuf_get_head(tavo_rbuf *rb, void **region, int *len);
TAVO_API int tavo_rbuf_skip_head(tavo_rbuf *rb, int n);
/* In-place reading: the contiguous filled region at the tail (null and 0 when
 * empty); tavo_rbuf_skip_tail drops min(n, fill length) bytes and returns that. */
TAVO_API int tavo_rbuf_get_tail(tavo_rbuf *rb, void **region, int *len);
TAVO_API int tavo_rbuf_skip_tail(tavo_rbuf *rb, int n);

/* Stores all 'len' bytes and returns len, or stores nothing and returns 0 when they
 * do not fit into the free length. */
TAVO_API int tavo_rbuf_put(tavo_rbuf *rb, const void *src, int len);
/* Copies out and consumes min(len, fill length) bytes; returns that count. */
TAVO_API int tavo_rbuf_get(tavo_rbuf *rb, void *dst, int len);
/* Takes the first complete line (up to and including the first LF) out of the ring
 * and writes it to buf ending in CR LF, then a zero byte: a CR is inserted before a
 * bare LF (without consuming a ring byte). Returns the length written without the
 * zero byte, or 0 when there is no LF in the ring, a zero byte comes before it, or
 * the line and its zero byte do not fit into 'len' bytes; a result of 0 consumes
 * nothing and leaves buf alone. */
TAVO_API int tavo_rbuf_get_one_line(tavo_rbuf *rb, char *buf, int len);

/* ---- Pool list --------------------------------------------------------------------
 * A first-in, first-out queue of 'cnt' buffers of 'data_size' bytes, all allocated at
 * creation and recycled without copies. All nodes form one chain from 'head' to
 * 'tail'; the taken buffers are the last used_cnt nodes with the oldest at 'tail',
 * the free ones the nodes before them. A given-back buffer moves to 'head', so it is
 * taken again only after every other free buffer. A buffer's address is fixed for the
 * life of the pool and its bytes are never cleared. */
typedef struct tavo_rlist_node tavo_rlist_node;
struct tavo_rlist_node {
  tavo_rlist_node *prev; /* null at head */
  tavo_rlist_node *next; /* null at tail */
  /* data_size bytes of buffer follow */
};

typedef struct tavo_rlist tavo_rlist;
struct tavo_rlist {
  int cnt;
  int data_size;
  int used_cnt;
  tavo_rlist_node *tail;
  tavo_rlist_node *head;
};

/* A pool of cnt free buffers of data_size bytes; null when an allocation fails, cnt
 * is below 1 or data_size is negative. */
TAVO_API tavo_rlist *tavo_rlist_create(int data_size, int cnt);
/* Frees every buffer, taken or not, and the pool; null does nothing. */
TAVO_API void tavo_rlist_delete(tavo_rlist *rl);
/* Takes a free buffer as the newest; null when none is free. */
TAVO_API void *tavo_rlist_get_buf(tavo_rlist *rl);
/* The oldest taken buffer; null when none is taken. */
TAVO_API void *tavo_rlist_get_data(tavo_rlist *rl);
/* Gives the oldest taken buffer back; nothing when none is taken. */
TAVO_API void tavo_rlist_rem_data(tavo_rlist *rl);
/* Gives every taken buffer back, oldest first; returns 0. */
TAVO_API int tavo_rlist_rem_all(tavo_rlist *rl);
TAVO_API int tavo_rlist_get_used_cnt(tavo_rlist *rl);
TAVO_API int tavo_rlist_get_free_cnt(tavo_rlist *rl);

#ifdef __cplusplus
}
#endif

#endif /* TAVO_CONTAINER_H */
