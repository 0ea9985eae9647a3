/* tavo: bit-level reading and writing of byte buffers, most significant bit first. */
#ifndef TAVO_BITSTREAM_H
#define TAVO_BITSTREAM_H

#include <stddef.h>
#include <stdint.h>

#include "tavo/base.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tavo_bsr tavo_bsr;
typedef struct tavo_bsw tavo_bsw;

/* Refill function of the reader: replaces 'code' with the next 1 to 'bytes' bytes
 * (first byte in bits 31..24, zeros below), sets 'leftbits' to 8 per byte loaded,
 * advances 'cur' and returns 0; with no byte left it zeroes 'code' and 'leftbits'
 * and returns non-zero. */
typedef int (*tavo_fn_bsr_flush)(tavo_bsr *bsr, int bytes);
/* Store function of the writer: stores the bytes of 'code' that hold written bits
 * at 'cur' and advances 'cur' past them. */
typedef int (*tavo_fn_bsw_flush)(tavo_bsw *bsw);

/* Reader state. The caller owns the record and the buffer; 'code' holds the next
 * unread bits from bit 31 down with zeros below them, 'leftbits' counts them (it
 * goes negative by the bits taken beyond the end of the data). Bits consumed so far:
 * 8 * (cur - beg) - leftbits. */
struct tavo_bsr {
  uint32_t code;
  int leftbits;
  unsigned char *cur;
  unsigned char *end; /* last byte of the buffer */
  unsigned char *beg;
  int size;
  tavo_fn_bsr_flush flush;
};

/* Writer state, the same layout with the writer's meaning: 'code' holds bits not yet
 * stored, 'leftbits' the free positions in it (32 when empty). Bits written so far:
 * 8 * (cur - beg) + 32 - leftbits. The last byte of the buffer is never written, so a
 * stream of S bytes needs S + 1 bytes of buffer. */
struct tavo_bsw {
  uint32_t code;
  int leftbits;
  unsigned char *cur;
  unsigned char *end;
  unsigned char *beg;
  int size;
  tavo_fn_bsw_flush flush;
};

/* ---- Reader ---- */
TAVO_API void tavo_bsr_init(tavo_bsr *bsr, const unsigned char *buf, int size,
                            tavo_fn_bsr_flush flush);
TAVO_API int tavo_bsr_flush(tavo_bsr *bsr, int bytes);
TAVO_API void tavo_bsr_skip(tavo_bsr *bsr, int n);
TAVO_API uint32_t tavo_bsr_read(tavo_bsr *bsr, int n);
TAVO_API int tavo_bsr_read1(tavo_bsr *bsr);
TAVO_API uint32_t tavo_bsr_peek(tavo_bsr *bsr, int n);
TAVO_API uint32_t tavo_bsr_skip_peek(tavo_bsr *bsr, int n_skip, int n_peek);
/* Leading zero bits of x; 32 for zero. */
TAVO_API int tavo_bsr_clz_in_code(uint32_t x);
TAVO_API void tavo_bsr_skip_align8(tavo_bsr *bsr);
TAVO_API int tavo_bsr_read_align8(tavo_bsr *bsr, int *count);
TAVO_API uint32_t tavo_bsr_read_ue(tavo_bsr *bsr);
TAVO_API int tavo_bsr_read_se(tavo_bsr *bsr);
TAVO_API int tavo_bsr_read_te(tavo_bsr *bsr, int range);
TAVO_API int tavo_bsr_read_un(tavo_bsr *bsr);
TAVO_API int tavo_bsr_read_tu(tavo_bsr *bsr, int max);

/* ---- Writer ---- */
TAVO_API void tavo_bsw_init(tavo_bsw *bsw, unsigned char *buf, int size, tavo_fn_bsw_flush flush);
TAVO_API int tavo_bsw_deinit(tavo_bsw *bsw);
TAVO_API int tavo_bsw_write1(tavo_bsw *bsw, int bit);
TAVO_API int tavo_bsw_write(tavo_bsw *bsw, int value, int n);
TAVO_API int tavo_bsw_write_ue(tavo_bsw *bsw, uint32_t value);
TAVO_API int tavo_bsw_write_se(tavo_bsw *bsw, int value);
TAVO_API int tavo_bsw_write_te(tavo_bsw *bsw, int value, int range);
TAVO_API int tavo_bsw_sink(tavo_bsw *bsw);
TAVO_API int tavo_bsw_size_ue(uint32_t value);
TAVO_API int tavo_bsw_size_se(int value);

#ifdef __cplusplus
}
#endif

#endif /* TAVO_BITSTREAM_H */
