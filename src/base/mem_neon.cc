// NEON fills and copies. Long fills and copies go 128 bytes per loop step (fill128,
// copy128); the rest of a fill is stored in the step size of each function and then
// in narrower stores, never past the extent; the rest of a copy repeats bytes of the
// run's end (copy_run).
#include <arm_neon.h>
#include <string.h>

#include "base/mem_neon.h"

namespace tavo::base::neon {
namespace {

// The loops of the long fills and copies are written out: STP of Q registers, every
// other one post-indexed (the loop shape of the C library's memset and memcpy), and
// for copies the loads of the next 128 bytes between the stores of the last. The
// compilers neither form the post-indexed stores from intrinsics nor keep the loads
// and stores interleaved, and an in-order core stalls on a store of a register whose
// load has just issued. The loop count is decremented early, where an in-order core
// issues it beside a store.

// Sets 128 * blocks bytes at p (blocks >= 1) and advances p past them.
TAVO_INLINE void fill128(unsigned char *&p, uint8x16_t v, size_t blocks) {
  __asm__ volatile(
      "1:\n\t"
      "stp %q[v], %q[v], [%[p], #32]\n\t"
      "subs %[k], %[k], #1\n\t"
      "stp %q[v], %q[v], [%[p]], #64\n\t"
      "stp %q[v], %q[v], [%[p], #32]\n\t"
      "stp %q[v], %q[v], [%[p]], #64\n\t"
      "b.ne 1b"
      : [p] "+r"(p), [k] "+r"(blocks)
      : [v] "w"(v)
      : "memory", "cc");
}

// Copies 128 * blocks bytes from s to d (blocks >= 1) and advances both past them.
TAVO_INLINE void copy128(unsigned char *&d, const unsigned char *&s, size_t blocks) {
  uint8x16_t a0, a1, a2, a3, a4, a5, a6, a7;
  __asm__ volatile(
      "ldp %q[a0], %q[a1], [%[s]]\n\t"
      "ldp %q[a2], %q[a3], [%[s], #32]\n\t"
      "ldp %q[a4], %q[a5], [%[s], #64]\n\t"
      "ldp %q[a6], %q[a7], [%[s], #96]\n\t"
      "subs %[k], %[k], #1\n\t"
      "b.eq 2f\n"
      "1:\n\t"
      "stp %q[a2], %q[a3], [%[d], #32]\n\t"
      "ldp %q[a2], %q[a3], [%[s], #160]\n\t"
      "subs %[k], %[k], #1\n\t"
      "stp %q[a0], %q[a1], [%[d]], #64\n\t"
      "ldp %q[a0], %q[a1], [%[s], #128]\n\t"
      "stp %q[a6], %q[a7], [%[d], #32]\n\t"
      "ldp %q[a6], %q[a7], [%[s], #224]\n\t"
      "stp %q[a4], %q[a5], [%[d]], #64\n\t"
      "ldp %q[a4], %q[a5], [%[s], #192]\n\t"
      "add %[s], %[s], #128\n\t"
      "b.ne 1b\n"
      "2:\n\t"
      "stp %q[a2], %q[a3], [%[d], #32]\n\t"
      "stp %q[a0], %q[a1], [%[d]], #64\n\t"
      "stp %q[a6], %q[a7], [%[d], #32]\n\t"
      "stp %q[a4], %q[a5], [%[d]], #64\n\t"
      "add %[s], %[s], #128"
      : [d] "+r"(d), [s] "+r"(s), [k] "+r"(blocks), [a0] "=&w"(a0), [a1] "=&w"(a1), [a2] "=&w"(a2),
        [a3] "=&w"(a3), [a4] "=&w"(a4), [a5] "=&w"(a5), [a6] "=&w"(a6), [a7] "=&w"(a7)
      :
      : "memory", "cc");
}

// Four single-register stores, which the compiler pairs into two STP Q: a
// four-register ST1 of one broadcast value costs four register moves with GCC.
TAVO_INLINE void store64(unsigned char *p, uint8x16_t v) {
  vst1q_u8(p, v);
  vst1q_u8(p + 16, v);
  vst1q_u8(p + 32, v);
  vst1q_u8(p + 48, v);
}

// Sets n bytes, n < 32: a binary decomposition of n into stores of 16, 8, ... 1.
TAVO_INLINE void set_tail(unsigned char *p, uint8x16_t v, size_t n) {
  if (n & 16) {
    vst1q_u8(p, v);
    p += 16;
  }
  if (n & 8) {
    vst1_u8(p, vget_low_u8(v));
    p += 8;
  }
  // The narrow stores go through store(): p may have any alignment.
  if (n & 4) {
    store<uint32_t>(p, vget_lane_u32(vreinterpret_u32_u8(vget_low_u8(v)), 0));
    p += 4;
  }
  if (n & 2) {
    store<uint16_t>(p, vget_lane_u16(vreinterpret_u16_u8(vget_low_u8(v)), 0));
    p += 2;
  }
  if (n & 1) *p = vgetq_lane_u8(v, 0);
}

// One store of a fill's step: 32 bytes as a register pair, 64 or more as groups of
// four registers.
template <int kStep>
TAVO_INLINE void store_step(unsigned char *p, uint8x16_t v) {
  if constexpr (kStep == 32) {
    vst1q_u8(p, v);
    vst1q_u8(p + 16, v);
  } else {
    for (int i = 0; i < kStep; i += 64) store64(p + i, v);
  }
}

// Sets n >= 0 bytes: whole 128-byte blocks, then stores of kStep bytes, then the rest
// (below kStep) in narrower stores.
template <int kStep>
TAVO_INLINE void set_bytes(void *dst, uint8x16_t v, size_t n) {
  unsigned char *p = static_cast<unsigned char *>(dst);
  if (n >= 128) {
    fill128(p, v, n / 128);
    n &= 127;
  }
  for (; n >= kStep; n -= kStep, p += kStep) store_step<kStep>(p, v);
  if constexpr (kStep > 64) {
    if (n >= 64) {
      store64(p, v);
      p += 64;
      n -= 64;
    }
  }
  if (n >= 32 && kStep > 32) {
    store_step<32>(p, v);
    p += 32;
    n -= 32;
  }
  set_tail(p, v, n & 31);
}

TAVO_INLINE void copy64(unsigned char *d, const unsigned char *s) {
  const uint8x16_t a = vld1q_u8(s), b = vld1q_u8(s + 16), c = vld1q_u8(s + 32),
                   e = vld1q_u8(s + 48);
  vst1q_u8(d, a);
  vst1q_u8(d + 16, b);
  vst1q_u8(d + 32, c);
  vst1q_u8(d + 48, e);
}

// Copies n < 64 bytes forward in decreasing powers of two.
TAVO_INLINE void copy_short(unsigned char *d, const unsigned char *s, size_t n) {
  if (n & 32) {
    vst1q_u8(d, vld1q_u8(s));
    vst1q_u8(d + 16, vld1q_u8(s + 16));
    s += 32;
    d += 32;
  }
  if (n & 16) {
    vst1q_u8(d, vld1q_u8(s));
    s += 16;
    d += 16;
  }
  if (n & 8) {
    store<uint64_t>(d, load<uint64_t>(s));
    s += 8;
    d += 8;
  }
  if (n & 4) {
    store<uint32_t>(d, load<uint32_t>(s));
    s += 4;
    d += 4;
  }
  if (n & 2) {
    store<uint16_t>(d, load<uint16_t>(s));
    s += 2;
    d += 2;
  }
  if (n & 1) *d = *s;
}

// Copies n >= 0 bytes: whole 128-byte blocks, then the last 1 to 127 bytes as up
// to two copies of 64, the last of them ending at the run's end. It may repeat bytes
// already copied, with the same values, since source and destination do not overlap.
// Runs of 64 to 127 bytes are two such copies, shorter ones exact.
TAVO_INLINE void copy_run(unsigned char *d, const unsigned char *s, size_t n) {
  if (n < 64) return copy_short(d, s, n);
  if (n < 128) {
    copy64(d, s);
    return copy64(d + n - 64, s + n - 64);
  }
  copy128(d, s, n / 128);
  n &= 127;
  if (n > 64) copy64(d, s);
  if (n > 0) copy64(d + n - 64, s + n - 64);
}

// The row length is a ptrdiff_t so that widths of 16-bit samples, doubled, keep their
// sign.
void copy_pic(unsigned char *d, const unsigned char *s, ptrdiff_t s_dst, ptrdiff_t s_src,
              ptrdiff_t row_bytes, int h) {
  if (row_bytes <= 0 || h <= 0) return;
  if (row_bytes == s_dst && row_bytes == s_src) {
    copy_run(d, s, static_cast<size_t>(row_bytes) * static_cast<size_t>(h));
    return;
  }
  for (int y = 0; y < h; y++, d += s_dst, s += s_src)
    copy_run(d, s, static_cast<size_t>(row_bytes));
}

// One row of a listed block width, as fixed loads and stores.
template <int kBytes>
TAVO_INLINE void copy_row(unsigned char *d, const unsigned char *s) {
  if constexpr (kBytes >= 64) {
    vst1q_u8_x4(d, vld1q_u8_x4(s));
    copy_row<kBytes - 64>(d + 64, s + 64);
  } else if constexpr (kBytes >= 32) {
    vst1q_u8_x2(d, vld1q_u8_x2(s));
    copy_row<kBytes - 32>(d + 32, s + 32);
  } else if constexpr (kBytes >= 16) {
    vst1q_u8(d, vld1q_u8(s));
    copy_row<kBytes - 16>(d + 16, s + 16);
  } else if constexpr (kBytes >= 8) {
    vst1_u8(d, vld1_u8(s));
    copy_row<kBytes - 8>(d + 8, s + 8);
  } else if constexpr (kBytes >= 4) {
    store<uint32_t>(d, load<uint32_t>(s));
    copy_row<kBytes - 4>(d + 4, s + 4);
  } else if constexpr (kBytes >= 2) {
    store<uint16_t>(d, load<uint16_t>(s));
  }
}

// kRows rows per loop step; a height that is not a whole number of steps (outside
// the contract) finishes row by row.
template <int kBytes, int kRows, bool kPrefetch>
void copy_block(unsigned char *d, const unsigned char *s, ptrdiff_t s_dst, ptrdiff_t s_src, int h) {
  for (; h >= kRows; h -= kRows) {
    for (int r = 0; r < kRows; r++) {
      if (kPrefetch) __builtin_prefetch(s + s_src);
      copy_row<kBytes>(d, s);
      d += s_dst;
      s += s_src;
    }
  }
  for (; h > 0; h--, d += s_dst, s += s_src) copy_row<kBytes>(d, s);
}

template <int kSample>
void copy_block_any(void *dst, const void *src, int s_dst, int s_src, int w, int h) {
  unsigned char *d = static_cast<unsigned char *>(dst);
  const unsigned char *s = static_cast<const unsigned char *>(src);
  const ptrdiff_t sd = ptrdiff_t{kSample} * s_dst, ss = ptrdiff_t{kSample} * s_src;
  switch (w) {
    case 2: return copy_block<2 * kSample, 2, false>(d, s, sd, ss, h);
    case 4: return copy_block<4 * kSample, 2, false>(d, s, sd, ss, h);
    case 6: return copy_block<6 * kSample, 2, false>(d, s, sd, ss, h);
    case 8: return copy_block<8 * kSample, 2, false>(d, s, sd, ss, h);
    case 12: return copy_block<12 * kSample, 2, false>(d, s, sd, ss, h);
    case 16: return copy_block<16 * kSample, 4, false>(d, s, sd, ss, h);
    case 24: return copy_block<24 * kSample, 4, false>(d, s, sd, ss, h);
    case 32: return copy_block<32 * kSample, 4, false>(d, s, sd, ss, h);
    case 48: return copy_block<48 * kSample, 2, false>(d, s, sd, ss, h);
    // The 64-sample rows of 16-bit blocks are 128 bytes: fetch the next row early.
    case 64: return copy_block<64 * kSample, 2, kSample == 2>(d, s, sd, ss, h);
    default: copy_pic(d, s, sd, ss, ptrdiff_t{kSample} * w, h);
  }
}

}  // namespace

void mset_x128(void *dst, int val, int size) {
  if (size > 0)
    set_bytes<128>(dst, vdupq_n_u8(static_cast<uint8_t>(val)), static_cast<size_t>(size));
}

void mset_x64(void *dst, int val, int64_t size) {
  if (size >= 128)
    set_bytes<128>(dst, vdupq_n_u8(static_cast<uint8_t>(val)),
                   static_cast<size_t>(size & ~int64_t{127}));
}

void mset_x64a(void *dst, int val, int64_t size) {
  if (size > 0)
    set_bytes<64>(dst, vdupq_n_u8(static_cast<uint8_t>(val)), static_cast<size_t>(size));
}

void mset_x32(void *dst, int val, int size) {
  if (size >= 32)
    set_bytes<32>(dst, vdupq_n_u8(static_cast<uint8_t>(val)), static_cast<size_t>(size & ~31));
}

void mset_x32ax4(void *dst, int val, int size) {
  if (size > 0)
    set_bytes<32>(dst, vdupq_n_u8(static_cast<uint8_t>(val)), static_cast<size_t>(size));
}

// From 4 KB on the C library clears faster: it zeroes whole cache lines (DC ZVA)
// where the core allows it, which no store loop matches.
void mclr_x64(void *dst, int size) {
  if (size >= 4096)
    memset(dst, 0, static_cast<size_t>(size));
  else if (size > 0)
    set_bytes<64>(dst, vdupq_n_u8(0), static_cast<size_t>(size));
}

void mset16(void *dst, int val, int cnt) {
  if (cnt <= 0) return;
  const uint16x8_t v16 = vdupq_n_u16(static_cast<uint16_t>(val));
  set_bytes<32>(dst, vreinterpretq_u8_u16(v16), static_cast<size_t>(cnt) * 2);
}

void mcpy_pic(void *dst, const void *src, int s_dst, int s_src, int w, int h) {
  copy_pic(static_cast<unsigned char *>(dst), static_cast<const unsigned char *>(src), s_dst, s_src,
           w, h);
}

void mcpy_pic_16(void *dst, const void *src, int s_dst, int s_src, int w, int h) {
  copy_pic(static_cast<unsigned char *>(dst), static_cast<const unsigned char *>(src),
           ptrdiff_t{2} * s_dst, ptrdiff_t{2} * s_src, ptrdiff_t{2} * w, h);
}

void mcpy_blk(void *dst, const void *src, int s_dst, int s_src, int w, int h) {
  copy_block_any<1>(dst, src, s_dst, s_src, w, h);
}

void mcpy_blk_16(void *dst, const void *src, int s_dst, int s_src, int w, int h) {
  copy_block_any<2>(dst, src, s_dst, s_src, w, h);
}

}  // namespace tavo::base::neon
