// Bitstream reader: set-up, the default refill, fixed-length reads, look-ahead and
// byte alignment.
#include <stddef.h>

#include "bitstream/reader.h"
#include "tavo/bitstream.h"

// The record is part of the ABI.
static_assert(sizeof(void *) != 8 || sizeof(tavo_bsr) == 48, "tavo_bsr layout");
static_assert(offsetof(tavo_bsr, code) == 0 && offsetof(tavo_bsr, leftbits) == 4, "tavo_bsr");
static_assert(sizeof(void *) != 8 ||
                  (offsetof(tavo_bsr, cur) == 8 && offsetof(tavo_bsr, end) == 16 &&
                   offsetof(tavo_bsr, beg) == 24 && offsetof(tavo_bsr, size) == 32 &&
                   offsetof(tavo_bsr, flush) == 40),
              "tavo_bsr layout");

namespace tavo::bsr {

uint32_t read_refill(tavo_bsr *b, int n) { return static_cast<uint32_t>(read_across(b, n)); }

void skip_refill(tavo_bsr *b, int n) {
  const int t = b->leftbits;
  if (refill4(b) != 0) return;
  consume(b, n - t);
}

int read1_refill(tavo_bsr *b) {
  if (refill4(b) != 0) return -1;
  const uint32_t code = b->code;
  consume(b, 1);
  return static_cast<int>(code >> 31);
}

uint32_t peek_refill(tavo_bsr *b, int n) {
  const int t = b->leftbits;
  // Top the word up with as many whole bytes as fit behind the unread bits. With a
  // negative 'leftbits' the data is exhausted and there is nothing to add.
  const int k = (32 - t) >> 3;
  if (t >= 0 && k >= 1) {
    if (can_load4(b)) {
      // The default refill's k bytes, merged in place.
      const uint32_t bytes =
          load_be32(b->cur) & static_cast<uint32_t>(~uint64_t{0} << (32 - 8 * k));
      b->code |= bytes >> t;
      b->leftbits = t + 8 * k;
      b->cur += k;
    } else {
      const uint32_t old = b->code;
      b->flush(b, k);  // a failed refill leaves an empty word: nothing is added
      b->code = old | (b->code >> t);
      b->leftbits += t;
    }
  }
  uint32_t v = b->code >> ((-n) & 31);
  // Fewer than 8 bits short (no whole byte fitted): take them from the byte at 'cur'
  // without loading it. The byte's bits follow the unread ones, zeros after it.
  const int d = n - b->leftbits;
  if (d > 0 && unloaded(b) > 0) v |= (static_cast<uint32_t>(*b->cur) << 24) >> (32 - d);
  return v;
}

}  // namespace tavo::bsr

using namespace tavo::bsr;

extern "C" {

TAVO_API void tavo_bsr_init(tavo_bsr *bsr, const unsigned char *buf, int size,
                            tavo_fn_bsr_flush flush) {
  unsigned char *p = const_cast<unsigned char *>(buf);
  bsr->code = 0;
  bsr->leftbits = 0;
  bsr->cur = p;
  // One byte before 'buf' for an empty buffer; formed on the address so that a null
  // buffer of length 0 is fine too.
  bsr->end = reinterpret_cast<unsigned char *>(
      reinterpret_cast<uintptr_t>(p) + static_cast<uintptr_t>(static_cast<intptr_t>(size) - 1));
  bsr->beg = p;
  bsr->size = size;
  bsr->flush = flush ? flush : tavo_bsr_flush;
}

TAVO_API int tavo_bsr_flush(tavo_bsr *bsr, int bytes) {
  const intptr_t left = unloaded(bsr);
  const int n = left < bytes ? static_cast<int>(left) : bytes;
  if (n <= 0) {
    bsr->code = 0;
    bsr->leftbits = 0;
    return -1;
  }
  const unsigned char *p = bsr->cur;
  uint32_t code;
  if (n == 4) {
    code = load_be32(p);
  } else {
    code = 0;
    for (int i = 0; i < n; i++) code |= static_cast<uint32_t>(p[i]) << (24 - 8 * i);
  }
  bsr->code = code;
  bsr->leftbits = 8 * n;
  bsr->cur += n;
  return 0;
}

TAVO_API void tavo_bsr_skip(tavo_bsr *bsr, int n) { skip(bsr, n); }
TAVO_API uint32_t tavo_bsr_read(tavo_bsr *bsr, int n) { return read(bsr, n); }
TAVO_API int tavo_bsr_read1(tavo_bsr *bsr) { return read1(bsr); }
TAVO_API uint32_t tavo_bsr_peek(tavo_bsr *bsr, int n) { return peek(bsr, n); }

TAVO_API uint32_t tavo_bsr_skip_peek(tavo_bsr *bsr, int n_skip, int n_peek) {
  if (bsr->leftbits < n_skip) {
    const int t = bsr->leftbits;
    if (refill4(bsr) != 0) return 0;
    n_skip -= t;
  }
  consume(bsr, n_skip);
  return peek(bsr, n_peek);
}

TAVO_API void tavo_bsr_skip_align8(tavo_bsr *bsr) { consume(bsr, bsr->leftbits & 7); }

TAVO_API int tavo_bsr_read_align8(tavo_bsr *bsr, int *count) {
  const int r = bsr->leftbits & 7;
  const uint32_t v = static_cast<uint32_t>((static_cast<uint64_t>(bsr->code) << r) >> 32);
  consume(bsr, r);
  if (count) *count = r;
  return static_cast<int>(v);
}

}  // extern "C"
