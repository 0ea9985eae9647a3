// Bitstream writer: fixed-length fields and Exp-Golomb codes collected in a 32-bit
// word and stored 4 bytes at a time.
#include <stddef.h>

#include "base/common.h"
#include "tavo/bitstream.h"

static_assert(sizeof(void *) != 8 || sizeof(tavo_bsw) == 48, "tavo_bsw layout");
static_assert(offsetof(tavo_bsw, code) == 0 && offsetof(tavo_bsw, leftbits) == 4, "tavo_bsw");
static_assert(sizeof(void *) != 8 ||
                  (offsetof(tavo_bsw, cur) == 8 && offsetof(tavo_bsw, end) == 16 &&
                   offsetof(tavo_bsw, beg) == 24 && offsetof(tavo_bsw, size) == 32 &&
                   offsetof(tavo_bsw, flush) == 40),
              "tavo_bsw layout");

namespace tavo::bsw {
namespace {

// Codeword lengths of Exp-Golomb values i - 1: 2 * floor(log2 i) + 1, and 1 for i = 0.
struct LengthTable {
  unsigned char len[256];
  constexpr LengthTable() : len() {
    len[0] = 1;
    for (int i = 1; i < 256; i++) {
      int log2 = 0;
      while ((2 << log2) <= i) log2++;
      len[i] = static_cast<unsigned char>(2 * log2 + 1);
    }
  }
};
constexpr LengthTable kLength;

// Free bytes by the room rule: end - cur, on the addresses.
TAVO_INLINE intptr_t room(const tavo_bsw *w) {
  return static_cast<intptr_t>(reinterpret_cast<uintptr_t>(w->end) -
                               reinterpret_cast<uintptr_t>(w->cur));
}

// Bytes of the word that hold written bits: 4 for a full word, 0 for an empty one.
TAVO_INLINE int pending_bytes(const tavo_bsw *w) { return (39 - w->leftbits) >> 3; }

int store_default(tavo_bsw *w) {
  uint32_t code = w->code;
  for (int k = pending_bytes(w); k > 0; k--) {
    *w->cur++ = static_cast<unsigned char>(code >> 24);
    code <<= 8;
  }
  w->code = code;
  return 0;
}

// Stores the full word (leftbits 0) after the room check, the default store inline.
TAVO_INLINE void store_word(tavo_bsw *w) {
  if (TAVO_LIKELY(w->flush == store_default)) {
    uint32_t v = w->code;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    v = __builtin_bswap32(v);
#endif
    store<uint32_t>(w->cur, v);
    w->cur += 4;
  } else {
    w->flush(w);
  }
}

// a: the n bits to write at the top of a word. The word is completed by them.
TAVO_NOINLINE int write_full(tavo_bsw *w, uint32_t a, int n) {
  const int l = w->leftbits;  // 0 only after a failed write1: nothing more fits then
  w->code |= static_cast<uint32_t>(static_cast<uint64_t>(a) >> (32 - l));
  if (room(w) < 4) return -1;
  w->leftbits = 0;
  store_word(w);
  w->code = static_cast<uint32_t>(static_cast<uint64_t>(a) << l);
  w->leftbits = l - n + 32;
  return 0;
}

TAVO_INLINE int write(tavo_bsw *w, uint32_t value, int n) {
  const int l = w->leftbits;
  const uint32_t a = value << (32 - n);
  if (TAVO_LIKELY(l > n)) {
    w->code |= a >> (32 - l);
    w->leftbits = l - n;
    return 0;
  }
  return write_full(w, a, n);
}

// Exp-Golomb codeword of k - 1 for 1 <= k <= 2^32: z = floor(log2 k) zeros, then k in
// z + 1 bits. Up to 65535 (31 bits) it is a single write.
TAVO_NOINLINE int write_golomb_long(tavo_bsw *w, uint64_t k) {
  const int z = 63 - __builtin_clzll(k);
  if (write(w, 0, z) != 0) return -1;
  if (z < 32) return write(w, static_cast<uint32_t>(k), z + 1);
  if (write(w, static_cast<uint32_t>(k >> 32), z - 31) != 0) return -1;
  return write(w, static_cast<uint32_t>(k), 32);
}

TAVO_INLINE int write_golomb(tavo_bsw *w, uint64_t k) {
  if (TAVO_LIKELY(k < 65536)) {
    const int z = 31 - __builtin_clz(static_cast<uint32_t>(k));
    return write(w, static_cast<uint32_t>(k), 2 * z + 1);
  }
  return write_golomb_long(w, k);
}

// The ue code number of a se value: v > 0 as 2v - 1, v <= 0 as -2v (2^32 for INT_MIN).
TAVO_INLINE uint64_t se_code(int v) {
  const int64_t x = v;
  return static_cast<uint64_t>(x > 0 ? 2 * x - 1 : -2 * x);
}

// Length of the codeword of k - 1 for 1 <= k <= 2^32.
TAVO_INLINE int golomb_size(uint64_t k) {
  if (k <= 255) return kLength.len[k];
  if (k < 65536) return kLength.len[k >> 8] + 16;
  return 2 * (63 - __builtin_clzll(k)) + 1;
}

}  // namespace
}  // namespace tavo::bsw

using namespace tavo::bsw;

extern "C" {

TAVO_API void tavo_bsw_init(tavo_bsw *bsw, unsigned char *buf, int size, tavo_fn_bsw_flush flush) {
  bsw->code = 0;
  bsw->leftbits = 32;
  bsw->cur = buf;
  bsw->end = reinterpret_cast<unsigned char *>(
      reinterpret_cast<uintptr_t>(buf) + static_cast<uintptr_t>(static_cast<intptr_t>(size) - 1));
  bsw->beg = buf;
  bsw->size = size;
  bsw->flush = flush ? flush : store_default;
}

TAVO_API int tavo_bsw_deinit(tavo_bsw *bsw) {
  if (room(bsw) < pending_bytes(bsw)) return -1;
  return bsw->flush(bsw);
}

TAVO_API int tavo_bsw_write1(tavo_bsw *bsw, int bit) {
  const int l = bsw->leftbits - 1;
  if (TAVO_LIKELY(l > 0)) {
    bsw->code |= static_cast<uint32_t>(bit & 1) << l;
    bsw->leftbits = l;
    return 0;
  }
  // A word left full by a failed write takes nothing more.
  if (l < 0) return -1;
  bsw->code |= static_cast<uint32_t>(bit & 1);
  bsw->leftbits = 0;
  if (room(bsw) < 4) return -1;
  store_word(bsw);
  bsw->code = 0;
  bsw->leftbits = 32;
  return 0;
}

TAVO_API int tavo_bsw_write(tavo_bsw *bsw, int value, int n) {
  return write(bsw, static_cast<uint32_t>(value), n);
}

TAVO_API int tavo_bsw_write_ue(tavo_bsw *bsw, uint32_t value) {
  return write_golomb(bsw, static_cast<uint64_t>(value) + 1);
}

TAVO_API int tavo_bsw_write_se(tavo_bsw *bsw, int value) {
  return write_golomb(bsw, se_code(value) + 1);
}

TAVO_API int tavo_bsw_write_te(tavo_bsw *bsw, int value, int range) {
  if (range > 1) return tavo_bsw_write_ue(bsw, static_cast<uint32_t>(value));
  if (range == 1) return tavo_bsw_write1(bsw, static_cast<int>(1u - static_cast<uint32_t>(value)));
  return 0;
}

TAVO_API int tavo_bsw_sink(tavo_bsw *bsw) {
  if (room(bsw) < pending_bytes(bsw)) return -1;
  bsw->flush(bsw);  // its status is not looked at
  bsw->code = 0;
  bsw->leftbits = 32;
  return 0;
}

TAVO_API int tavo_bsw_size_ue(uint32_t value) {
  return golomb_size(static_cast<uint64_t>(value) + 1);
}

TAVO_API int tavo_bsw_size_se(int value) { return golomb_size(se_code(value) + 1); }

}  // extern "C"
