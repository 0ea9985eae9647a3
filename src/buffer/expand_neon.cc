// NEON row primitives of edge replication. Fills broadcast the edge sample once per
// row and store it in 16-byte registers, the last store overlapping the previous one
// rather than stepping down to narrower ones; the common border widths get loops of
// fixed stores. The row copy loads each column of the source row once and stores it
// into every destination row, so the source is read once however many rows it fills.
// No store reaches outside the extent it is given.
#include <arm_neon.h>

#include "base/common.h"
#include "buffer/expand_neon.h"

namespace tavo::buffer::neon {
namespace {

// Sets n bytes, 0 < n < 16, to the low bytes of v. For 16-bit fills n is even and
// every store starts at an even offset, so the two-byte pattern stays in phase.
TAVO_INLINE void fill_short(unsigned char *d, uint8x16_t v, size_t n) {
  const uint8x8_t lo = vget_low_u8(v);
  if (n & 8) {
    vst1_u8(d, lo);
    d += 8;
  }
  // The narrow stores go through store(): d may be odd.
  if (n & 4) {
    store<uint32_t>(d, vget_lane_u32(vreinterpret_u32_u8(lo), 0));
    d += 4;
  }
  if (n & 2) {
    store<uint16_t>(d, vget_lane_u16(vreinterpret_u16_u8(lo), 0));
    d += 2;
  }
  if (n & 1) vst1_lane_u8(d, lo, 0);
}

// Sets n >= 16 bytes; the final store ends exactly at d + n (n - 16 is even when n
// is, which keeps 16-bit patterns in phase).
TAVO_INLINE void fill_long(unsigned char *d, uint8x16_t v, size_t n) {
  size_t i = 0;
  for (; i + 32 <= n; i += 32) vst1q_u8_x2(d + i, (uint8x16x2_t{{v, v}}));
  if (i + 16 <= n) {
    vst1q_u8(d + i, v);
    i += 16;
  }
  if (i < n) vst1q_u8(d + n - 16, v);
}

// Stores kBytes (8, or a multiple of 16) of v at d; single 16-byte stores, which
// pair up, rather than multi-register ones, which need copies of v.
template <int kBytes>
TAVO_INLINE void fill_fixed(unsigned char *d, uint8x16_t v) {
  if constexpr (kBytes == 8) {
    vst1_u8(d, vget_low_u8(v));
  } else {
    for (int i = 0; i < kBytes; i += 16) vst1q_u8(d + i, v);
  }
}

TAVO_INLINE void fill_any(unsigned char *d, uint8x16_t v, size_t n) {
  if (n >= 16)
    fill_long(d, v, n);
  else
    fill_short(d, v, n);
}

// The edge sample in every lane. A 16-bit sample is loaded through load(), which
// allows an odd address.
template <int kSample>
TAVO_INLINE uint8x16_t broadcast(const unsigned char *s) {
  if constexpr (kSample == 1) return vld1q_dup_u8(s);
  return vreinterpretq_u8_u16(vdupq_n_u16(load<uint16_t>(s)));
}

// One border column of 'rows' rows: each row's 'n' bytes at dst take the pattern of
// the sample at src. kBytes > 0 fixes n at compile time. Two rows per iteration.
template <int kSample, int kBytes>
TAVO_INLINE void fill_column(const unsigned char *s, unsigned char *d, int rows, ptrdiff_t step,
                             size_t n) {
  int r = 0;
  for (; r + 2 <= rows; r += 2, s += 2 * step, d += 2 * step) {
    const uint8x16_t v0 = broadcast<kSample>(s), v1 = broadcast<kSample>(s + step);
    if constexpr (kBytes > 0) {
      fill_fixed<kBytes>(d, v0);
      fill_fixed<kBytes>(d + step, v1);
    } else {
      fill_any(d, v0, n);
      fill_any(d + step, v1, n);
    }
  }
  if (r < rows) {
    if constexpr (kBytes > 0)
      fill_fixed<kBytes>(d, broadcast<kSample>(s));
    else
      fill_any(d, broadcast<kSample>(s), n);
  }
}

template <int kSample>
void fill_columns(const void *src, void *dst, int rows, ptrdiff_t step, size_t n) {
  const unsigned char *s = static_cast<const unsigned char *>(src);
  unsigned char *d = static_cast<unsigned char *>(dst);
  switch (n) {
    case 8: return fill_column<kSample, 8>(s, d, rows, step, n);
    case 16: return fill_column<kSample, 16>(s, d, rows, step, n);
    case 32: return fill_column<kSample, 32>(s, d, rows, step, n);
    case 64: return fill_column<kSample, 64>(s, d, rows, step, n);
    default: return fill_column<kSample, 0>(s, d, rows, step, n);
  }
}

// Stores the source column [at, at + 16 * kRegs) into 'count' rows 'n' bytes apart,
// two rows per iteration.
template <int kRegs>
TAVO_INLINE void store_column(unsigned char *p, const uint8x16_t (&v)[kRegs]) {
  for (int k = 0; k < kRegs; k++) vst1q_u8(p + 16 * k, v[k]);
}

template <int kRegs>
TAVO_INLINE void copy_column(const unsigned char *s, unsigned char *d, size_t at, size_t n,
                             int count) {
  uint8x16_t v[kRegs];
  for (int k = 0; k < kRegs; k++) v[k] = vld1q_u8(s + at + 16 * k);
  unsigned char *p = d + at;
  int c = 0;
  for (; c + 2 <= count; c += 2, p += 2 * n) {
    store_column<kRegs>(p, v);
    store_column<kRegs>(p + n, v);
  }
  if (c < count) store_column<kRegs>(p, v);
}

}  // namespace

// The vertical expansions, over fill_columns above.
#include "buffer/expand_glue.h"

void expand_hor(const void *src, void *dst, int len, int count) {
  if (len <= 0 || count <= 0) return;
  const unsigned char *s = static_cast<const unsigned char *>(src);
  unsigned char *d = static_cast<unsigned char *>(dst);
  const size_t n = static_cast<size_t>(len);
  if (n >= 64) {
    size_t i = 0;
    for (; i + 128 <= n; i += 128) copy_column<8>(s, d, i, n, count);
    // The rest, below 128 bytes, in columns of 64; the last one overlaps.
    for (; i < n; i += 64) copy_column<4>(s, d, i + 64 <= n ? i : n - 64, n, count);
    return;
  }
  if (n >= 16) {
    for (size_t i = 0; i < n; i += 16) copy_column<1>(s, d, i + 16 <= n ? i : n - 16, n, count);
    return;
  }
  for (int c = 0; c < count; c++) __builtin_memcpy(d + c * n, s, n);
}

}  // namespace tavo::buffer::neon
