// MD5 exactly as RFC 1321 defines it. The 64 steps are unrolled at compile time from
// the RFC's tables of shifts, constants and message-word order; each step's mixing
// function is written so that the part that waits on the previous step's result is as
// short as the algebra allows (see mix()), which is what bounds the speed of this
// strictly serial hash.
#include <string.h>

#include <utility>

#include "base/common.h"
#include "buffer/md5.h"
#include "tavo/buffer.h"

namespace tavo::buffer {
namespace {

// floor(abs(sin(i + 1)) * 2^32).
constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// Message word of step i.
constexpr int word(int i) {
  const int round = i / 16, j = i % 16;
  return round == 0   ? j
         : round == 1 ? (5 * j + 1) % 16
         : round == 2 ? (3 * j + 5) % 16
                      : (7 * j) % 16;
}

TAVO_INLINE uint32_t rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// a + f(b, c, d) for the round's function, b being the value the previous step just
// produced. F = d ^ (b & (c ^ d)) and I = c ^ (b | ~d) keep b to the last two
// operations. G = (b & d) | (c & ~d) has disjoint terms, so it equals their sum and
// the c term joins a before b is known.
template <int kRound>
TAVO_INLINE uint32_t mix(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  if constexpr (kRound == 0) return a + (d ^ (b & (c ^ d)));
  if constexpr (kRound == 1) return a + (c & ~d) + (b & d);
  if constexpr (kRound == 2) return a + (b ^ c ^ d);
  if constexpr (kRound == 3) return a + (c ^ (b | ~d));
}

// Step i works on the state words in the rotated roles (a, b, c, d) and replaces a.
template <int kStep>
TAVO_INLINE void step(uint32_t v[4], const unsigned char *block) {
  constexpr int round = kStep / 16;
  uint32_t &a = v[(64 - kStep) % 4];
  const uint32_t b = v[(65 - kStep) % 4], c = v[(66 - kStep) % 4], d = v[(67 - kStep) % 4];
  uint32_t x = load<uint32_t>(block + 4 * word(kStep));
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  x = __builtin_bswap32(x);
#endif
  a = rotl(mix<round>(a + x + kSine[kStep], b, c, d), kShift[round][kStep % 4]) + b;
}

template <size_t... kSteps>
TAVO_INLINE void steps(uint32_t v[4], const unsigned char *block, std::index_sequence<kSteps...>) {
  (step<kSteps>(v, block), ...);
}

}  // namespace

void md5_compress(uint32_t state[4], const unsigned char *data, size_t blocks) {
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (; blocks; blocks--, data += 64) {
    uint32_t v[4] = {a, b, c, d};
    steps(v, data, std::make_index_sequence<64>());
    a += v[0];
    b += v[1];
    c += v[2];
    d += v[3];
  }
  state[0] = a;
  state[1] = b;
  state[2] = c;
  state[3] = d;
}

}  // namespace tavo::buffer

using namespace tavo;
using namespace tavo::buffer;

extern "C" {

TAVO_API void tavo_md5_init(tavo_md5 *ctx) {
  ctx->state[0] = 0x67452301;
  ctx->state[1] = 0xefcdab89;
  ctx->state[2] = 0x98badcfe;
  ctx->state[3] = 0x10325476;
  ctx->count[0] = ctx->count[1] = 0;
}

TAVO_API void tavo_md5_update(tavo_md5 *ctx, const void *data, unsigned int len) {
  if (len == 0) return;  // data may then be null
  const unsigned char *p = static_cast<const unsigned char *>(data);
  const uint32_t pos = (ctx->count[0] >> 3) & 63;
  const uint32_t low = ctx->count[0] + (len << 3);
  ctx->count[1] += (low < ctx->count[0]) + (len >> 29);
  ctx->count[0] = low;

  size_t n = len;
  if (pos) {
    const size_t room = 64 - pos;
    if (n < room) {
      memcpy(ctx->buffer + pos, p, n);
      return;
    }
    memcpy(ctx->buffer + pos, p, room);
    md5_compress(ctx->state, ctx->buffer, 1);
    p += room;
    n -= room;
  }
  md5_compress(ctx->state, p, n / 64);
  p += n & ~size_t{63};
  if (n & 63) memcpy(ctx->buffer, p, n & 63);
}

TAVO_API void tavo_md5_update_16(tavo_md5 *ctx, const uint16_t *samples, unsigned int cnt) {
  // Staged as bytes, low byte first, whatever the host's byte order. The samples are
  // read as bytes: their address may be odd.
  const unsigned char *p = reinterpret_cast<const unsigned char *>(samples);
  unsigned char stage[512];
  while (cnt) {
    const unsigned int n = cnt < 256 ? cnt : 256;
    for (unsigned int i = 0; i < n; i++) {
      const uint16_t v = load<uint16_t>(p + 2 * i);
      stage[2 * i] = static_cast<unsigned char>(v);
      stage[2 * i + 1] = static_cast<unsigned char>(v >> 8);
    }
    tavo_md5_update(ctx, stage, 2 * n);
    p += 2 * n;
    cnt -= n;
  }
}

TAVO_API void tavo_md5_finish(tavo_md5 *ctx, unsigned char digest[16]) {
  unsigned char length[8];
  for (int i = 0; i < 8; i++)
    length[i] = static_cast<unsigned char>(ctx->count[i / 4] >> (8 * (i % 4)));
  // 0x80, then zeros up to byte 56 of a block (of the next one when fewer than 8
  // bytes remain), then the bit count.
  static constexpr unsigned char kPadding[64] = {0x80};
  const uint32_t pos = (ctx->count[0] >> 3) & 63;
  tavo_md5_update(ctx, kPadding, pos < 56 ? 56 - pos : 120 - pos);
  tavo_md5_update(ctx, length, 8);
  for (int i = 0; i < 16; i++)
    digest[i] = static_cast<unsigned char>(ctx->state[i / 4] >> (8 * (i % 4)));
  memset(ctx, 0, sizeof *ctx);
}

}  // extern "C"
