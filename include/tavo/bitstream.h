/* tavo: bit-level reading and writing of byte buffers, most significant bit first,
 * with the Exp-Golomb and unary codes of block-based video syntax. */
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

/* Refill function of the reader, called with 'bytes' from 1 to 4. It replaces 'code'
 * with the next bytes of the stream (first byte in bits 31..24, zeros below the bytes
 * loaded), sets 'leftbits' to 8 per byte loaded, advances 'cur' past them and returns
 * 0. It loads fewer bytes than asked only at the end of the data. With no byte left it
 * sets 'code' and 'leftbits' to 0 and returns non-zero. It never merges with the old
 * 'code': the reader keeps what it still needs of the old word itself. */
typedef int (*tavo_fn_bsr_flush)(tavo_bsr *bsr, int bytes);

/* Store function of the writer. It stores the bytes of 'code' that hold written bits,
 * (39 - leftbits) / 8 of them (4 for a full word, when 'leftbits' is 0), first bits
 * 31..24, at 'cur' and advances 'cur' past them. It checks no room: the writer does so
 * before every call. Its status is passed on by tavo_bsw_deinit only. */
typedef int (*tavo_fn_bsw_flush)(tavo_bsw *bsw);

/* Reader state. The caller owns the record and the buffer, which must stay alive and
 * unchanged while the reader is used; nothing needs releasing.
 *  code      the next unread bits from bit 31 down; every bit below them is zero
 *  leftbits  number of unread bits in 'code', 0 to 32; negative by the number of bits
 *            taken beyond the end of the data after a read ran past it
 *  cur       next byte that a refill loads
 *  end       last byte of the buffer (beg + size - 1)
 * Bits consumed so far: 8 * (cur - beg) - leftbits; the reader is byte-aligned exactly
 * when 'leftbits' is a multiple of 8. */
struct tavo_bsr {
  uint32_t code;
  int leftbits;
  unsigned char *cur;
  unsigned char *end;
  unsigned char *beg;
  int size;
  tavo_fn_bsr_flush flush;
};

/* Writer state, the reader's layout with the writer's meaning:
 *  code      bits written but not yet stored, from bit 31 down; zeros below them
 *  leftbits  free positions in 'code': 32 when the word is empty, 1 to 32 between calls
 *  cur       next byte to store; 'end' is the last byte of the buffer
 * Bits written so far: 8 * (cur - beg) + 32 - leftbits. Before storing k bytes the
 * writer requires end - cur >= k, so the last byte of the buffer is never written and a
 * stream of S bytes needs a buffer of S + 1 bytes. */
struct tavo_bsw {
  uint32_t code;
  int leftbits;
  unsigned char *cur;
  unsigned char *end;
  unsigned char *beg;
  int size;
  tavo_fn_bsw_flush flush;
};

/* ---- Reader ------------------------------------------------------------------
 * End of the data: a read that needs more bits than the word holds refills it with up
 * to 4 bytes. Positions beyond the last byte read as zero bits and 'leftbits' goes
 * negative by the bits taken beyond the end. When no byte at all is left the refill
 * fails, the word is emptied (bits it still held are lost) and the operation reports
 * it as its description says. Bit counts outside the stated ranges, a null reader or a
 * refill function that breaks its contract are outside the contract. */

/* Starts a reader on 'size' bytes at 'buf' with an empty word; 'flush' null installs
 * tavo_bsr_flush. May be called again to start over. */
TAVO_API void tavo_bsr_init(tavo_bsr *bsr, const unsigned char *buf, int size,
                            tavo_fn_bsr_flush flush);
/* The default refill: loads the next min(bytes, bytes left) bytes; -1 when none is left. */
TAVO_API int tavo_bsr_flush(tavo_bsr *bsr, int bytes);
/* Skips n bits (0 to 32); stops when a needed refill fails. */
TAVO_API void tavo_bsr_skip(tavo_bsr *bsr, int n);
/* The next n bits (1 to 32), first bit highest; 0xFFFFFFFF when a needed refill fails,
 * which a 32-bit read of all ones cannot be told from: check the position then. */
TAVO_API uint32_t tavo_bsr_read(tavo_bsr *bsr, int n);
/* The next bit; -1 when a needed refill fails. It refills only when 'leftbits' is
 * exactly 0, so after a read beyond the end it returns 0 bits. */
TAVO_API int tavo_bsr_read1(tavo_bsr *bsr);
/* The next n bits (1 to 32) without consuming them; never fails, positions past the
 * end read as zero. It may load more whole bytes into the word (moving 'cur') and reads
 * the byte at 'cur' without loading it, which leaves the position unchanged. */
TAVO_API uint32_t tavo_bsr_peek(tavo_bsr *bsr, int n);
/* Skips n_skip bits (0 to 32), then peeks n_peek bits (1 to 32); 0 when the refill
 * during the skip fails. */
TAVO_API uint32_t tavo_bsr_skip_peek(tavo_bsr *bsr, int n_skip, int n_peek);
/* Leading zero bits of x; 32 for zero. */
TAVO_API int tavo_bsr_clz_in_code(uint32_t x);
/* Skips to the next byte boundary ('leftbits' rounded down to a multiple of 8). */
TAVO_API void tavo_bsr_skip_align8(tavo_bsr *bsr);
/* Skips to the next byte boundary and returns the skipped bits as a number; stores
 * their count (0 to 7) in *count unless count is null. */
TAVO_API int tavo_bsr_read_align8(tavo_bsr *bsr, int *count);
/* Unsigned Exp-Golomb code: z zeros, a one, z information bits; the value is
 * 2^z - 1 + the information bits. Every codeword whose value fits in 32 bits (up to
 * 31 leading zeros) is decoded wherever it lies; longer ones give 0xFFFFFFFF. At the end
 * of the data the value is not defined; callers detect the end from the position. */
TAVO_API uint32_t tavo_bsr_read_ue(tavo_bsr *bsr);
/* Signed Exp-Golomb code: ue values 0, 1, 2, 3, 4 ... map to 0, 1, -1, 2, -2 ... */
TAVO_API int tavo_bsr_read_se(tavo_bsr *bsr);
/* Truncated Exp-Golomb code: ue for range > 1, one inverted bit for range 1 (1 - the
 * result of tavo_bsr_read1, so 2 when that fails), 0 and nothing read for range < 1. */
TAVO_API int tavo_bsr_read_te(tavo_bsr *bsr, int range);
/* Number of one bits before the next zero bit; consumes the ones and the zero. The zero
 * must lie within the unread bits of the word or the 4 bytes of one refill. */
TAVO_API int tavo_bsr_read_un(tavo_bsr *bsr);
/* Truncated unary code with largest value max (1 to 31): c < max one bits and a zero
 * give c; max one bits give max and the bit after them stays unread, wherever the word
 * boundary falls. */
TAVO_API int tavo_bsr_read_tu(tavo_bsr *bsr, int max);

/* ---- Writer ------------------------------------------------------------------
 * A write that completes the word stores it; when 4 bytes do not fit by the room rule
 * it returns -1 and leaves the writer full: start again with tavo_bsw_init. A null
 * writer or n outside 1 to 32 are outside the contract. The Exp-Golomb writes and sizes
 * take every 32-bit value (codewords of up to 65 bits); the reader reads them all back
 * but ue 0xFFFFFFFF and se INT_MIN, whose codewords have 32 leading zeros. */

/* Starts a writer on 'size' bytes at 'buf' with an empty word; 'flush' null installs
 * the default store function. */
TAVO_API void tavo_bsw_init(tavo_bsw *bsw, unsigned char *buf, int size, tavo_fn_bsw_flush flush);
/* Stores the pending bytes (the last padded with zero bits) without resetting the word,
 * as the last operation on the writer: the store function's status, or -1 (nothing
 * stored) when they do not fit. */
TAVO_API int tavo_bsw_deinit(tavo_bsw *bsw);
/* Writes the lowest bit of 'bit': 0, or -1 when the completed word does not fit. */
TAVO_API int tavo_bsw_write1(tavo_bsw *bsw, int bit);
/* Writes the n low bits (1 to 32) of 'value', highest first: 0, or -1 when the
 * completed word does not fit (the bits that fitted stay in 'code', 'leftbits' is
 * unchanged). */
TAVO_API int tavo_bsw_write(tavo_bsw *bsw, int value, int n);
/* Writes the unsigned Exp-Golomb codeword of 'value': as tavo_bsw_write. */
TAVO_API int tavo_bsw_write_ue(tavo_bsw *bsw, uint32_t value);
/* Writes the signed Exp-Golomb codeword of 'value' (1, -1, 2, -2 as ue 1, 2, 3, 4). */
TAVO_API int tavo_bsw_write_se(tavo_bsw *bsw, int value);
/* Truncated Exp-Golomb: ue for range > 1, the inverted low bit of 'value' for range 1,
 * nothing (result 0) for range < 1. */
TAVO_API int tavo_bsw_write_te(tavo_bsw *bsw, int value, int range);
/* Stores the pending bytes, the last padded with zero bits, and empties the word: 0, or
 * -1 (nothing stored) when they do not fit. Afterwards the stream holds cur - beg bytes. */
TAVO_API int tavo_bsw_sink(tavo_bsw *bsw);
/* Length in bits of the ue codeword of 'value': 2 * floor(log2(value + 1)) + 1. */
TAVO_API int tavo_bsw_size_ue(uint32_t value);
/* Length in bits of the se codeword of 'value'. */
TAVO_API int tavo_bsw_size_se(int value);

#ifdef __cplusplus
}
#endif

#endif /* TAVO_BITSTREAM_H */
