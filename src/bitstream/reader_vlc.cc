// Bitstream reader: Exp-Golomb and unary codes.
#include "bitstream/reader.h"
#include "tavo/bitstream.h"

namespace tavo::bsr {

// The codewords that read_ue leaves to this function: those whose refill is not the
// inline one, those whose leading zeros start in the word and end beyond it, and those
// of more than 32 bits. Every codeword whose value fits in 32 bits is decoded.
uint32_t read_ue_refill(tavo_bsr *b) {
  if (b->code != 0) {
    // The one bit is among the unread bits (c < leftbits), so one refill brings the rest.
    const int c = clz32(b->code);
    return static_cast<uint32_t>(read_across(b, 2 * c + 1)) - 1;
  }
  // Every unread bit is a zero: they are leading zeros of the codeword and are dropped
  // with the word.
  const int pre = b->leftbits > 0 ? b->leftbits : 0;
  refill4(b);  // a failed refill leaves an empty word, as if it held no one bit
  const uint32_t code = b->code;
  if (code == 0) {
    // No one bit in the new word either, or no data left: no codeword of 32 leading
    // zeros or fewer. The zeros seen are consumed.
    b->leftbits = 0;
    return 0xFFFFFFFFu;
  }
  const int c = clz32(code);
  const int z = pre + c;  // leading zeros, and as many information bits follow the one
  const int n = z + c + 1;
  if (n <= 32) return read(b, n) - 1;
  // Longer than one read: the c zeros and the one bit lie in the word, then z
  // information bits (16 to 63 of them).
  consume(b, c + 1);
  if (z < 32) return (1u << z) - 1 + read(b, z);
  skip(b, z - 32);
  skip(b, 32);
  return 0xFFFFFFFFu;
}

}  // namespace tavo::bsr

using namespace tavo::bsr;

extern "C" {

TAVO_API uint32_t tavo_bsr_read_ue(tavo_bsr *bsr) { return read_ue(bsr); }

TAVO_API int tavo_bsr_read_se(tavo_bsr *bsr) {
  const uint32_t k = read_ue(bsr);
  // Odd k is positive, even k negative; unsigned arithmetic keeps k = 0xFFFFFFFF defined.
  const uint32_t half = k >> 1;
  return static_cast<int>((k & 1) ? half + 1 : 0u - half);
}

TAVO_API int tavo_bsr_read_te(tavo_bsr *bsr, int range) {
  if (range > 1) return static_cast<int>(read_ue(bsr));
  if (range == 1) return 1 - read1(bsr);
  return 0;
}

TAVO_API int tavo_bsr_read_un(tavo_bsr *bsr) {
  // Unread bits are followed by zeros in the word, so counting the leading ones of the
  // word stops at the end of the unread bits at the latest.
  const int c = clz32(~bsr->code);
  if (c < bsr->leftbits) {
    consume(bsr, c + 1);
    return c;
  }
  // Every unread bit is a one (or none is left): count them and go on in a new word.
  const int ones = bsr->leftbits > 0 ? bsr->leftbits : 0;
  if (refill4(bsr) != 0) return ones;
  const int c2 = clz32(~bsr->code);
  consume(bsr, c2 < 32 ? c2 + 1 : 32);
  return ones + c2;
}

TAVO_API int tavo_bsr_read_tu(tavo_bsr *bsr, int max) {
  const int t = bsr->leftbits;
  const int c = clz32(~bsr->code);
  // The value is decided inside the word when a zero ends the run there or when the word
  // holds max ones already. A run of max ones is the whole codeword: the bit after it is
  // never taken.
  if (c < t || t >= max) {
    if (c >= max) {
      consume(bsr, max);
      return max;
    }
    consume(bsr, c + 1);
    return c;
  }
  // Fewer than max unread bits, all ones. max <= 31 < 32, so the new word decides.
  const int ones = t > 0 ? t : 0;
  if (refill4(bsr) != 0) return ones;
  const int c2 = clz32(~bsr->code);
  if (ones + c2 >= max) {
    consume(bsr, max - ones);
    return max;
  }
  consume(bsr, c2 + 1);
  return ones + c2;
}

}  // extern "C"
