// x86-64 bilinear sampling, separated into a horizontal and a vertical pass.
//
// With the resizer's weight table the four weights of an output factor: for
// horizontal phase a and vertical phase b they are (8 - a)(8 - b), a(8 - b), (8 - a)b
// and ab, so the sum of the four products is (8 - b) H(top) + b H(bottom) with
// H(row) = (8 - a) row[x] + a row[x + tap]. Nothing is rounded in between: H below
// 2^11 and the sum below 2^14 are exact in 16-bit lanes, and the result is the
// reference's, bit for bit. H of a source row is the same for every output row that
// reads it, so pictures compute it once per source row (plan_x86.h) and each output
// row is a vertical blend of two such rows.
//
// H comes from a plan of the columns (Strip): blocks of outputs whose taps lie in
// one 16-byte window take one unaligned load, a byte shuffle that pairs each tap
// with its partner and one multiply-add against the pairs' weights (8 - a, a); the
// blocks whose taps spread wider are computed output by output.
#ifndef TAVO_SRC_COMMON_GATHER_X86_H
#define TAVO_SRC_COMMON_GATHER_X86_H

#include <immintrin.h>

#include "base/common.h"
#include "common/bilinear.h"

namespace tavo::common::x86 {

// Outputs per strip of the plan for pixels of kBytes bytes. The plan and the two H
// rows of a strip live on the caller's stack, so the strip bounds the stack a call
// takes, whatever the width: a library called on decoders' threads (Android's and
// musl's small stacks) should take a few kilobytes. Per output the plan takes 9.5
// bytes for 1-byte pixels, 14 for 2-byte and 23 for 3- and 4-byte ones, and the H
// rows 4 bytes per channel: 4-byte pixels take 10 KB at 256 outputs, the scaled
// conversions' four 1-byte planes 13 KB at 512, every kernel below 14 KB. Rows cut
// this short cost little: the planning is per output either way.
template <int kBytes>
constexpr int kStrip = kBytes == 1 ? 512 : 256;

TAVO_INLINE __m128i load128(const void *p) {
  return _mm_loadu_si128(static_cast<const __m128i *>(p));
}
TAVO_INLINE void store128(void *p, __m128i v) { _mm_storeu_si128(static_cast<__m128i *>(p), v); }
#if TAVO_X86_LEVEL >= 3
TAVO_INLINE __m256i load256(const void *p) {
  return _mm256_loadu_si256(static_cast<const __m256i *>(p));
}
TAVO_INLINE void store256(void *p, __m256i v) { _mm256_storeu_si256(static_cast<__m256i *>(p), v); }
#endif

// Horizontal geometry of a picture's rows: the same for every row.
struct Columns {
  int w;
  uint32_t step;
  int shift, tap;
  int last_tap;  // the last source pixel any output reads
  Columns(int w_, int shift_, int tap_, int step_)
      : w(w_), step(static_cast<uint32_t>(step_)), shift(shift_), tap(tap_) {
    last_tap = w > 0 ? sample_of((static_cast<uint32_t>(w) - 1) * step, shift) + tap : 0;
  }
};

// The plan of outputs i0 .. i0 + n - 1 for pixels of kBytes bytes: each output's first
// tap and phase, and per block of kPer outputs (8, 4 or 2: as many as fill 16 bytes
// of tap pairs) the window, shuffle and weights. The last block repeats the last
// output to fill its lanes.
template <int kBytes>
struct Strip {
  static constexpr int kPer = kBytes == 1 ? 8 : kBytes == 2 ? 4 : 2;
  static constexpr int kReach = (16 + kBytes - 1) / kBytes;  // pixels a window load touches
  static constexpr int kMax = kStrip<kBytes>;
  static constexpr int kBlocks = kMax / kPer;
  int i0, n, blocks, tap;
  int32_t x[kMax];
  uint8_t a[kMax];
  int32_t base[kBlocks];  // the window's first pixel, or -1 for a block done output by output
  alignas(32) uint8_t mask[kBlocks][16];
  alignas(32) uint8_t wts[kBlocks][16];

  void build(const Columns &c, int first, int count) {
    i0 = first;
    n = count;
    tap = c.tap;
    blocks = (n + kPer - 1) / kPer;
    for (int k = 0; k < blocks * kPer; k++) {
      const uint32_t u = static_cast<uint32_t>(first + (k < n ? k : n - 1)) * c.step;
      x[k] = sample_of(u, c.shift);
      a[k] = static_cast<uint8_t>(phase_of(u));
    }
    // A window must end at or before the row's last tap.
    const int latest = c.last_tap + 1 - kReach;
    for (int b = 0; b < blocks; b++) {
      const int32_t *xb = x + b * kPer;
      const int bs = xb[0] < latest ? xb[0] : latest;
      // Every tap inside the window (a line kernel's step may wrap the positions).
      bool fit = bs >= 0;
      for (int k = 0; k < kPer; k++)
        fit = fit && xb[k] >= bs && (xb[k] + c.tap - bs + 1) * kBytes <= 16;
      base[b] = fit ? bs : -1;
      for (int l = 0; l < 16; l++) mask[b][l] = 0x80, wts[b][l] = 0;
      for (int k = 0; k < kPer; k++)
        for (int ch = 0; ch < kBytes; ch++) {
          const int lane = 2 * (k * kBytes + ch);
          if (fit) {
            mask[b][lane] = static_cast<uint8_t>((xb[k] - bs) * kBytes + ch);
            mask[b][lane + 1] = static_cast<uint8_t>((xb[k] + c.tap - bs) * kBytes + ch);
          }
          wts[b][lane] = static_cast<uint8_t>(8 - a[b * kPer + k]);
          wts[b][lane + 1] = a[b * kPer + k];
        }
    }
  }
};

// H of one block's outputs, one by one, channels interleaved: kPer * kBytes values.
template <int kBytes>
TAVO_INLINE void block_h_scalar(const Strip<kBytes> &s, int b, const uint8_t *row, uint16_t *h) {
  constexpr int kPer = Strip<kBytes>::kPer;
  for (int k = 0; k < kPer; k++) {
    const int x = s.x[b * kPer + k], a = s.a[b * kPer + k];
    const uint8_t *p0 = row + x * kBytes, *p1 = row + (x + s.tap) * kBytes;
    for (int ch = 0; ch < kBytes; ch++)
      h[k * kBytes + ch] = static_cast<uint16_t>((8 - a) * p0[ch] + a * p1[ch]);
  }
}

// H of the strip's outputs from one source row, channels interleaved: h[kBytes * k + ch]
// for output i0 + k. h holds kStrip<kBytes> * kBytes + 8 values (a block of 3-byte pixels
// writes two lanes past its six).
template <int kBytes>
TAVO_INLINE void row_h(const Strip<kBytes> &s, const uint8_t *row, uint16_t *h) {
  constexpr int kVals = Strip<kBytes>::kPer * kBytes;  // values per block: 8, or 6 for 3 bytes
  int b = 0;
#if TAVO_X86_LEVEL >= 3
  if constexpr (kVals == 8) {
    for (; b + 1 < s.blocks; b += 2) {
      if (s.base[b] < 0 || s.base[b + 1] < 0) {
        for (int k = b; k < b + 2; k++) {
          if (s.base[k] < 0)
            block_h_scalar(s, k, row, h + kVals * k);
          else
            store128(h + kVals * k,
                     _mm_maddubs_epi16(
                         _mm_shuffle_epi8(load128(row + s.base[k] * kBytes), load128(s.mask[k])),
                         load128(s.wts[k])));
        }
        continue;
      }
      const __m256i win =
          _mm256_inserti128_si256(_mm256_castsi128_si256(load128(row + s.base[b] * kBytes)),
                                  load128(row + s.base[b + 1] * kBytes), 1);
      store256(h + kVals * b, _mm256_maddubs_epi16(_mm256_shuffle_epi8(win, load256(s.mask[b])),
                                                   load256(s.wts[b])));
    }
  }
#endif
  for (; b < s.blocks; b++) {
    if (s.base[b] < 0) {
      block_h_scalar(s, b, row, h + kVals * b);
      continue;
    }
    store128(h + kVals * b, _mm_maddubs_epi16(_mm_shuffle_epi8(load128(row + s.base[b] * kBytes),
                                                               load128(s.mask[b])),
                                              load128(s.wts[b])));
  }
}

// Eight vertical sums (8 - b) t + b d of two H rows (below 2^14): two multiplies and
// an add, 8 - b hoisted out of the callers' loops.
TAVO_INLINE __m128i vsum(const uint16_t *t, const uint16_t *d, __m128i b) {
  const __m128i nb = _mm_sub_epi16(_mm_set1_epi16(8), b);
  return _mm_add_epi16(_mm_mullo_epi16(load128(t), nb), _mm_mullo_epi16(load128(d), b));
}
#if TAVO_X86_LEVEL >= 3
TAVO_INLINE __m256i vsum(const uint16_t *t, const uint16_t *d, __m256i b) {
  const __m256i nb = _mm256_sub_epi16(_mm256_set1_epi16(8), b);
  return _mm256_add_epi16(_mm256_mullo_epi16(load256(t), nb), _mm256_mullo_epi16(load256(d), b));
}
#endif

// 16 bytes of results from H values k .. k + 15.
TAVO_INLINE void blend16(const uint16_t *t, const uint16_t *d, __m128i b, uint8_t *out) {
  const __m128i lo = _mm_srli_epi16(vsum(t, d, b), 6),
                hi = _mm_srli_epi16(vsum(t + 8, d + 8, b), 6);
  store128(out, _mm_packus_epi16(lo, hi));
}

// n >= 16 bytes of results from the H rows t (upper) and d (lower) at vertical phase
// b; the last 16 end at the end, overlapping the ones before.
TAVO_INLINE void blend_bytes(const uint16_t *t, const uint16_t *d, int b, int n, uint8_t *out) {
  int k = 0;
#if TAVO_X86_LEVEL >= 3
  const __m256i b32 = _mm256_set1_epi16(static_cast<int16_t>(b));
  for (; k + 32 <= n; k += 32) {
    const __m256i lo = _mm256_srli_epi16(vsum(t + k, d + k, b32), 6);
    const __m256i hi = _mm256_srli_epi16(vsum(t + k + 16, d + k + 16, b32), 6);
    store256(out + k, _mm256_permute4x64_epi64(_mm256_packus_epi16(lo, hi), 0xD8));
  }
#endif
  const __m128i b16 = _mm_set1_epi16(static_cast<int16_t>(b));
  for (; k + 16 <= n; k += 16) blend16(t + k, d + k, b16, out + k);
  if (k < n) blend16(t + n - 16, d + n - 16, b16, out + n - 16);
}

}  // namespace tavo::common::x86

#endif  // TAVO_SRC_COMMON_GATHER_X86_H
