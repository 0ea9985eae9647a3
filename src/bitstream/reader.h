// The bitstream reader's hot paths, inline so that parsers inside the library and the
// exported entry points share them. Work that needs the buffer (refills, codewords that
// run past the word) happens out of line in reader.cc and reader_vlc.cc, except for the
// common case of a 4-byte refill through the default function.
//
// Invariants of a tavo_bsr that the code below relies on: 'leftbits' is at most 32;
// the bits of 'code' below the unread ones are zero, so 'code' is 0 whenever
// 'leftbits' <= 0; with the default refill, a negative 'leftbits' means that the last
// byte has been loaded (a refill asked for 4 bytes loads fewer only at the end).
#ifndef TAVO_SRC_BITSTREAM_READER_H
#define TAVO_SRC_BITSTREAM_READER_H

#include <stdint.h>

#include "base/bits.h"
#include "base/common.h"
#include "tavo/bitstream.h"

namespace tavo::bsr {

using base::clz32;

// Bytes of the buffer not loaded yet; zero or negative when none is left. Computed on
// addresses so that an empty buffer (end one byte before beg) is no special case.
TAVO_INLINE intptr_t unloaded(const tavo_bsr *b) {
  return static_cast<intptr_t>(reinterpret_cast<uintptr_t>(b->end) -
                               reinterpret_cast<uintptr_t>(b->cur)) +
         1;
}

TAVO_INLINE uint32_t load_be32(const unsigned char *p) {
  const uint32_t v = load<uint32_t>(p);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  return __builtin_bswap32(v);
#else
  return v;
#endif
}

// Takes n (0 to 32) bits from the word. Consuming all 32 empties it; 'leftbits' drops by
// n in every case, so a read beyond a short last word leaves it negative.
TAVO_INLINE void consume(tavo_bsr *b, int n) {
  b->code = static_cast<uint32_t>(static_cast<uint64_t>(b->code) << n);
  b->leftbits -= n;
}

// The whole 4-byte refill of the default function when it is installed and 4 bytes are
// left: the case of every refill but the last few of a buffer. Both tests are evaluated
// ('&', not '&&'), so that they end in a single branch.
TAVO_INLINE bool can_load4(const tavo_bsr *b) {
  return (b->flush == tavo_bsr_flush) & (unloaded(b) >= 4);
}

// Refills the word with 4 bytes through the installed function, the default one inline.
TAVO_INLINE int refill4(tavo_bsr *b) {
  if (TAVO_LIKELY(can_load4(b))) {
    b->code = load_be32(b->cur);
    b->cur += 4;
    b->leftbits = 32;
    return 0;
  }
  return b->flush(b, 4);
}

// The next n bits when the word holds fewer (n > leftbits) and one refill covers the rest
// (n - leftbits <= 32): the unread bits on top, then bits of the new word, as a number of
// up to 63 bits. 0xFFFFFFFF when the refill fails, which drops the unread bits. When the
// refill loads less than needed the missing low bits are zero and 'leftbits' goes negative.
TAVO_INLINE uint64_t read_across(tavo_bsr *b, int n) {
  const uint64_t high = (static_cast<uint64_t>(b->code) << 32) >> (64 - n);
  const int t = b->leftbits;
  if (refill4(b) != 0) return 0xFFFFFFFFu;
  const int m = n - t;
  const uint64_t v = high | (b->code >> (32 - m));
  consume(b, m);
  return v;
}

// Out of line, in reader.cc and reader_vlc.cc, so that the fast paths stay leaf code
// without a stack frame.
TAVO_NOINLINE uint32_t read_refill(tavo_bsr *b, int n);
TAVO_NOINLINE uint32_t peek_refill(tavo_bsr *b, int n);
TAVO_NOINLINE void skip_refill(tavo_bsr *b, int n);
TAVO_NOINLINE int read1_refill(tavo_bsr *b);
TAVO_NOINLINE uint32_t read_ue_refill(tavo_bsr *b);

TAVO_INLINE uint32_t read(tavo_bsr *b, int n) {
  const uint32_t code = b->code;
  const int t = b->leftbits;
  if (TAVO_LIKELY(n <= t)) {
    consume(b, n);
    return code >> ((-n) & 31);  // 32 - n for n from 1 to 32
  }
  return read_refill(b, n);
}

TAVO_INLINE int read1(tavo_bsr *b) {
  if (TAVO_UNLIKELY(b->leftbits == 0)) return read1_refill(b);
  const uint32_t code = b->code;
  b->code = code << 1;
  b->leftbits -= 1;
  return static_cast<int>(code >> 31);
}

TAVO_INLINE uint32_t peek(tavo_bsr *b, int n) {
  if (TAVO_LIKELY(n <= b->leftbits)) return b->code >> ((-n) & 31);
  return peek_refill(b, n);
}

TAVO_INLINE void skip(tavo_bsr *b, int n) {
  if (TAVO_UNLIKELY(b->leftbits < n)) {
    skip_refill(b, n);
    return;
  }
  consume(b, n);
}

// Unsigned Exp-Golomb. A codeword with c leading zeros is n = 2c + 1 bits long and read
// as one n-bit number, 2^c plus the information bits.
TAVO_INLINE uint32_t read_ue(tavo_bsr *b) {
  const uint32_t code = b->code;
  const int t = b->leftbits;
  const int c = clz32(code);  // 32 when the word holds no one bit: never taken below
  const int n = 2 * c + 1;
  const int rest = t - n;  // unread bits after the codeword
  if (TAVO_LIKELY(rest >= 0)) {
    // n is odd and at most 32, so at most 31: both shifts are in range.
    b->code = code << n;
    b->leftbits = rest;
    return (code >> ((-n) & 31)) - 1;
  }
  // The codeword runs past the word: a refill of 4 bytes w, done here when it is the
  // default one, then the codeword's remaining bits from w.
  if (TAVO_LIKELY(can_load4(b))) {
    const uint32_t w = load_be32(b->cur);
    if (code != 0) {
      // The one bit is in the word (c < t), so n <= c + t < t + 32: the t unread bits and
      // w side by side, the (32 + t)-bit number u, hold the codeword, and 1 to 31 bits of
      // w remain after it.
      const uint64_t u = (static_cast<uint64_t>(code) << t) + w;  // no bits in common
      const int left = rest + 32;
      b->cur += 4;
      b->code = w << (-rest);
      b->leftbits = left;
      return static_cast<uint32_t>(u >> left) - 1;
    }
    // Every unread bit is a zero: those t zeros are dropped with the word and the
    // codeword goes on in w with c2 more zeros, the one and t + c2 information bits,
    // m + 1 bits in all. (w | 1 keeps a zero w, which holds no codeword, on the slow
    // path.) For m from 0 to 30, 31 - m is m ^ 31.
    const int m = t + 2 * __builtin_clz(w | 1);
    if (TAVO_LIKELY(m <= 30)) {
      const int left = m ^ 31;
      b->cur += 4;
      b->code = w << (m + 1);
      b->leftbits = left;
      return (w >> left) - 1;
    }
  }
  return read_ue_refill(b);
}

}  // namespace tavo::bsr

#endif  // TAVO_SRC_BITSTREAM_READER_H
