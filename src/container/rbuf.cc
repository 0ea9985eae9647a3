// Byte ring buffer. The filled bytes run from tail to head; one byte of storage always
// stays free so that head == tail can only mean empty. Every transfer comes down to
// "move min(n, available) bytes, as at most two block copies split at the end of the
// storage": a put is the exception only in refusing outright what does not fit.
#include <stdlib.h>
#include <string.h>

#include "base/common.h"
#include "tavo/container.h"

namespace {

TAVO_INLINE int min_int(int a, int b) { return a < b ? a : b; }

int fill_len(const tavo_rbuf *rb) {
  const int d = rb->head - rb->tail;
  return d >= 0 ? d : d + rb->size;
}

int free_len(const tavo_rbuf *rb) { return rb->size - 1 - fill_len(rb); }

int fillc_len(const tavo_rbuf *rb) {
  return rb->head >= rb->tail ? rb->head - rb->tail : rb->size - rb->tail;
}

// With the tail at 0 the head must stop short of the last byte, or it would wrap onto
// the tail and the full ring would read as empty.
int freec_len(const tavo_rbuf *rb) {
  if (rb->head < rb->tail) return rb->tail - rb->head - 1;
  return rb->size - rb->head - (rb->tail == 0 ? 1 : 0);
}

// pos + n modulo size, for 0 <= n < size, written so that it cannot overflow.
int advance(const tavo_rbuf *rb, int pos, int n) {
  const int room = rb->size - pos;
  return n < room ? pos + n : n - room;
}

void copy_in(tavo_rbuf *rb, const unsigned char *src, int n) {
  const int first = min_int(n, rb->size - rb->head);
  memcpy(rb->data + rb->head, src, static_cast<size_t>(first));
  if (n > first) memcpy(rb->data, src + first, static_cast<size_t>(n - first));
}

void copy_out(const tavo_rbuf *rb, unsigned char *dst, int n) {
  const int first = min_int(n, rb->size - rb->tail);
  memcpy(dst, rb->data + rb->tail, static_cast<size_t>(first));
  if (n > first) memcpy(dst + first, rb->data, static_cast<size_t>(n - first));
}

// The filled bytes lie in at most two runs: from the tail up to the head or the end
// of the storage, then from index 0. memchr is vectorised in every libc the library
// runs on, so looking for the LF first and then for a zero byte before it beats one
// scalar pass for both. Finds c among the first n filled bytes and stores its offset
// from the tail.
bool find_in_fill(const tavo_rbuf *rb, int c, int n, int *offset) {
  const unsigned char *run1 = rb->data + rb->tail;
  const int len1 = min_int(n, fillc_len(rb));
  if (const void *p = memchr(run1, c, static_cast<size_t>(len1))) {
    *offset = static_cast<int>(static_cast<const unsigned char *>(p) - run1);
    return true;
  }
  if (const void *p = memchr(rb->data, c, static_cast<size_t>(n - len1))) {
    *offset = len1 + static_cast<int>(static_cast<const unsigned char *>(p) - rb->data);
    return true;
  }
  return false;
}

}  // namespace

extern "C" {

TAVO_API tavo_rbuf *tavo_rbuf_create(int size) {
  if (size < 2) return nullptr;
  tavo_rbuf *rb = static_cast<tavo_rbuf *>(malloc(sizeof(tavo_rbuf)));
  if (!rb) return nullptr;
  rb->data = static_cast<unsigned char *>(malloc(static_cast<size_t>(size)));
  if (!rb->data) {
    free(rb);
    return nullptr;
  }
  rb->head = 0;
  rb->tail = 0;
  rb->size = size;
  return rb;
}

TAVO_API void tavo_rbuf_delete(tavo_rbuf *rb) {
  if (!rb) return;
  free(rb->data);
  free(rb);
}

TAVO_API void tavo_rbuf_empty(tavo_rbuf *rb) { rb->tail = rb->head; }

TAVO_API int tavo_rbuf_is_full(tavo_rbuf *rb) { return fill_len(rb) == rb->size - 1; }
TAVO_API int tavo_rbuf_is_empty(tavo_rbuf *rb) { return rb->head == rb->tail; }
TAVO_API int tavo_rbuf_get_tot_len(tavo_rbuf *rb) { return rb->size - 1; }
TAVO_API int tavo_rbuf_get_fill_len(tavo_rbuf *rb) { return fill_len(rb); }
TAVO_API int tavo_rbuf_get_free_len(tavo_rbuf *rb) { return free_len(rb); }
TAVO_API int tavo_rbuf_get_fillc_len(tavo_rbuf *rb) { return fillc_len(rb); }
TAVO_API int tavo_rbuf_get_freec_len(tavo_rbuf *rb) { return freec_len(rb); }

TAVO_API int tavo_rbuf_get_head(tavo_rbuf *rb, void **region, int *len) {
  const bool full = free_len(rb) == 0;
  *region = full ? nullptr : rb->data + rb->head;
  *len = full ? 0 : freec_len(rb);
  return 0;
}

TAVO_API int tavo_rbuf_skip_head(tavo_rbuf *rb, int n) {
  if (n <= 0) return 0;
  const int m = min_int(n, free_len(rb));
  rb->head = advance(rb, rb->head, m);
  return m;
}

TAVO_API int tavo_rbuf_get_tail(tavo_rbuf *rb, void **region, int *len) {
  const bool empty = rb->head == rb->tail;
  *region = empty ? nullptr : rb->data + rb->tail;
  *len = empty ? 0 : fillc_len(rb);
  return 0;
}

TAVO_API int tavo_rbuf_skip_tail(tavo_rbuf *rb, int n) {
  if (n <= 0) return 0;
  const int m = min_int(n, fill_len(rb));
  rb->tail = advance(rb, rb->tail, m);
  return m;
}

TAVO_API int tavo_rbuf_put(tavo_rbuf *rb, const void *src, int len) {
  if (len <= 0 || len > free_len(rb)) return 0;
  copy_in(rb, static_cast<const unsigned char *>(src), len);
  rb->head = advance(rb, rb->head, len);
  return len;
}

TAVO_API int tavo_rbuf_get(tavo_rbuf *rb, void *dst, int len) {
  if (len <= 0) return 0;
  const int m = min_int(len, fill_len(rb));
  copy_out(rb, static_cast<unsigned char *>(dst), m);
  rb->tail = advance(rb, rb->tail, m);
  return m;
}

TAVO_API int tavo_rbuf_get_one_line(tavo_rbuf *rb, char *buf, int len) {
  int lf, nul;
  if (!find_in_fill(rb, '\n', fill_len(rb), &lf)) return 0;  // empty, or no LF yet
  if (find_in_fill(rb, 0, lf, &nul)) return 0;               // a zero byte comes first
  const int lf_pos = advance(rb, rb->tail, lf);

  // 'lf' bytes precede the LF; the one right before it may close the line with a CR
  // of its own, possibly across the end of the storage.
  const int before_lf = lf_pos == 0 ? rb->size - 1 : lf_pos - 1;
  const bool has_cr = lf > 0 && rb->data[before_lf] == '\r';
  const int out = lf + (has_cr ? 1 : 2);
  if (out >= len) return 0;  // the copy and its zero byte need out + 1 bytes

  unsigned char *dst = reinterpret_cast<unsigned char *>(buf);
  copy_out(rb, dst, lf);
  int k = lf;
  if (!has_cr) dst[k++] = '\r';
  dst[k++] = '\n';
  dst[k] = 0;
  rb->tail = advance(rb, lf_pos, 1);
  return out;
}

}  // extern "C"
