/* tavo: block distortion metrics (SAD, SATD, SSD, residuals). */
#ifndef TAVO_METRIC_H
#define TAVO_METRIC_H

#include <stddef.h>
#include <stdint.h>

#include "tavo/base.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Blocks are given by the address of their top-left sample and a row stride counted
 * in samples of the block's own type (bytes for 8-bit blocks, 16-bit units for 16-bit
 * blocks): row y starts y strides after row 0. Strides may be negative, each block's
 * and a residual output's independently of the others: a block of a picture stored
 * bottom-up is given by the address of its top-left sample, on the block's last row
 * in memory, and minus the row pitch. A block may lie at any address: 16-bit samples
 * need no alignment, neither in the sources nor in a residual's output, nor in the
 * block of tavo_hadamard4x4. A fixed-size kernel's block is W samples wide and H rows
 * tall, written WxH in its name. Only the WxH samples of each block are read (the
 * generic SATD excepted, see below). The kernels check no argument; a generic kernel
 * given a width or height of 0 or less (INT_MIN included) reads and writes nothing.
 *
 * Sample types by suffix: none, unsigned 8-bit against unsigned 8-bit; _16, 16-bit
 * against 16-bit; _bi, a signed 16-bit block already formed by bi-prediction against
 * an unsigned 8-bit prediction; _bi_16, signed 16-bit against 16-bit. */

/* ---- SAD: sum of abs16(src1 - src2) ------------------------------------------
 * Each difference is taken exactly in 32 bits and its absolute value with the 16-bit
 * sign mask, abs16(d) = (d ^ (d >> 15)) - (d >> 15): |d| for -32768 <= d <= 32767,
 * the same formula outside (32768 counts 32768, 32769 counts 32767). 16-bit samples
 * are signed. The generic kernels give 0 when w or h is 0 or negative; the caller
 * keeps w * h * (largest term) below 2^31. _bi_16 computes what _16 computes. */
TAVO_API int tavo_sad(int w, int h, const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad_16(int w, int h, const void *src1, const void *src2, int s_src1, int s_src2);

TAVO_API int tavo_sad2x2(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad2x4(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad4x2(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad4x4(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad4x8(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad8x4(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad8x8(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad8x16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad16x8(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad16x16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad16x32(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad32x16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad32x32(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad32x64(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad64x32(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad64x64(const void *src1, const void *src2, int s_src1, int s_src2);

TAVO_API int tavo_sad2x2_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad2x4_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad4x2_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad4x4_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad4x8_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad8x4_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad8x8_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad8x16_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad16x8_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad16x16_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad16x32_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad32x16_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad32x32_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad32x64_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad64x32_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad64x64_16(const void *src1, const void *src2, int s_src1, int s_src2);

TAVO_API int tavo_sad4x8_bi(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad8x4_bi(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad8x8_bi(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad8x16_bi(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad16x8_bi(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad16x16_bi(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad16x32_bi(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad32x16_bi(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad32x32_bi(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad32x64_bi(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad64x32_bi(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad64x64_bi(const void *src1, const void *src2, int s_src1, int s_src2);

TAVO_API int tavo_sad4x8_bi_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad8x4_bi_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad8x8_bi_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad8x16_bi_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad16x8_bi_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad16x16_bi_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad16x32_bi_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad32x16_bi_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad32x32_bi_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad32x64_bi_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad64x32_bi_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_sad64x64_bi_16(const void *src1, const void *src2, int s_src1, int s_src2);

/* ---- Residuals: diff = src1 - src2 as signed 16-bit values -------------------
 * 8-bit differences are exact; 16-bit and _bi differences are taken modulo 2^16.
 * 's_diff' counts 16-bit values; only the W values of each of the H output rows are
 * written. The generic kernels write nothing when w or h is 0 or negative.
 * tavo_diff4x4_bi_16 computes what tavo_diff4x4_16 computes. */
TAVO_API void tavo_diff(int w, int h, const void *src1, const void *src2, int s_src1, int s_src2,
                        int s_diff, int16_t *diff);
TAVO_API void tavo_diff_16(int w, int h, const void *src1, const void *src2, int s_src1, int s_src2,
                           int s_diff, int16_t *diff);

TAVO_API void tavo_diff2x2(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                           int16_t *diff);
TAVO_API void tavo_diff2x4(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                           int16_t *diff);
TAVO_API void tavo_diff4x2(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                           int16_t *diff);
TAVO_API void tavo_diff4x4(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                           int16_t *diff);
TAVO_API void tavo_diff4x8(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                           int16_t *diff);
TAVO_API void tavo_diff8x4(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                           int16_t *diff);
TAVO_API void tavo_diff8x8(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                           int16_t *diff);
TAVO_API void tavo_diff8x16(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                            int16_t *diff);
TAVO_API void tavo_diff16x8(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                            int16_t *diff);
TAVO_API void tavo_diff16x16(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                             int16_t *diff);
TAVO_API void tavo_diff16x32(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                             int16_t *diff);
TAVO_API void tavo_diff32x16(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                             int16_t *diff);
TAVO_API void tavo_diff32x32(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                             int16_t *diff);
TAVO_API void tavo_diff32x64(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                             int16_t *diff);
TAVO_API void tavo_diff64x32(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                             int16_t *diff);
TAVO_API void tavo_diff64x64(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                             int16_t *diff);

TAVO_API void tavo_diff2x2_16(const void *src1, const void *src2, int s_src1, int s_src2,
                              int s_diff, int16_t *diff);
TAVO_API void tavo_diff2x4_16(const void *src1, const void *src2, int s_src1, int s_src2,
                              int s_diff, int16_t *diff);
TAVO_API void tavo_diff2x8_16(const void *src1, const void *src2, int s_src1, int s_src2,
                              int s_diff, int16_t *diff);
TAVO_API void tavo_diff4x2_16(const void *src1, const void *src2, int s_src1, int s_src2,
                              int s_diff, int16_t *diff);
TAVO_API void tavo_diff4x4_16(const void *src1, const void *src2, int s_src1, int s_src2,
                              int s_diff, int16_t *diff);
TAVO_API void tavo_diff4x8_16(const void *src1, const void *src2, int s_src1, int s_src2,
                              int s_diff, int16_t *diff);
TAVO_API void tavo_diff4x16_16(const void *src1, const void *src2, int s_src1, int s_src2,
                               int s_diff, int16_t *diff);
TAVO_API void tavo_diff8x4_16(const void *src1, const void *src2, int s_src1, int s_src2,
                              int s_diff, int16_t *diff);
TAVO_API void tavo_diff8x8_16(const void *src1, const void *src2, int s_src1, int s_src2,
                              int s_diff, int16_t *diff);
TAVO_API void tavo_diff8x16_16(const void *src1, const void *src2, int s_src1, int s_src2,
                               int s_diff, int16_t *diff);
TAVO_API void tavo_diff8x32_16(const void *src1, const void *src2, int s_src1, int s_src2,
                               int s_diff, int16_t *diff);
TAVO_API void tavo_diff16x8_16(const void *src1, const void *src2, int s_src1, int s_src2,
                               int s_diff, int16_t *diff);
TAVO_API void tavo_diff16x16_16(const void *src1, const void *src2, int s_src1, int s_src2,
                                int s_diff, int16_t *diff);
TAVO_API void tavo_diff16x32_16(const void *src1, const void *src2, int s_src1, int s_src2,
                                int s_diff, int16_t *diff);
TAVO_API void tavo_diff16x64_16(const void *src1, const void *src2, int s_src1, int s_src2,
                                int s_diff, int16_t *diff);
TAVO_API void tavo_diff32x16_16(const void *src1, const void *src2, int s_src1, int s_src2,
                                int s_diff, int16_t *diff);
TAVO_API void tavo_diff32x32_16(const void *src1, const void *src2, int s_src1, int s_src2,
                                int s_diff, int16_t *diff);
TAVO_API void tavo_diff32x64_16(const void *src1, const void *src2, int s_src1, int s_src2,
                                int s_diff, int16_t *diff);
TAVO_API void tavo_diff64x32_16(const void *src1, const void *src2, int s_src1, int s_src2,
                                int s_diff, int16_t *diff);
TAVO_API void tavo_diff64x64_16(const void *src1, const void *src2, int s_src1, int s_src2,
                                int s_diff, int16_t *diff);

TAVO_API void tavo_diff4x4_bi(const void *src1, const void *src2, int s_src1, int s_src2,
                              int s_diff, int16_t *diff);
TAVO_API void tavo_diff4x4_bi_16(const void *src1, const void *src2, int s_src1, int s_src2,
                                 int s_diff, int16_t *diff);

/* ---- SSD: sum of abs16(src1 - src2)^2, modulo 2^32 ---------------------------
 * abs16 as for the SAD; every square and sum is taken modulo 2^32, with no wider
 * accumulator. 16-bit samples are signed. 0 when w or h is 0 or negative. */
TAVO_API uint32_t tavo_ssd(int w, int h, const void *src1, const void *src2, int s_src1,
                           int s_src2);
TAVO_API uint32_t tavo_ssd_16(int w, int h, const void *src1, const void *src2, int s_src1,
                              int s_src2);

/* ---- Hadamard transform and SATD ---------------------------------------------
 * tavo_hadamard4x4: the sum of the absolute values of the 16 coefficients of the 4x4
 * Hadamard transform of 'blk' (16 values, row after row), halved.
 * 4x4 SATD: that sum of the residual that tavo_diff4x4 (and its _16, _bi, _bi_16
 * variants) forms, so 16-bit and _bi differences are reduced modulo 2^16.
 * 8x8 SATD: exact 32-bit differences through the 8x8 Hadamard transform; the sum of
 * the absolute coefficients divided by 4, rounded to nearest, halves up. Here the
 * 16-bit samples of src2 are unsigned, those of src1 unsigned for _16 and signed for
 * _bi_16.
 * Generic SATD: the sum of the 4x4 SATDs of the 4x4 tiles covering the block, 0 when
 * w or h is 0 or negative. A width or height that is not a multiple of 4 still reads
 * whole tiles: the caller keeps samples up to column 4 * ceil(w / 4) - 1 and row
 * 4 * ceil(h / 4) - 1 of both blocks readable. */
TAVO_API int tavo_hadamard4x4(const int16_t *blk);

TAVO_API int tavo_satd(int w, int h, const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_satd_16(int w, int h, const void *src1, const void *src2, int s_src1, int s_src2);

TAVO_API int tavo_satd4x4(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_satd4x4_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_satd4x4_bi(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_satd4x4_bi_16(const void *src1, const void *src2, int s_src1, int s_src2);

TAVO_API int tavo_satd8x8(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_satd8x8_16(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_satd8x8_bi(const void *src1, const void *src2, int s_src1, int s_src2);
TAVO_API int tavo_satd8x8_bi_16(const void *src1, const void *src2, int s_src1, int s_src2);

#ifdef __cplusplus
}
#endif

#endif /* TAVO_METRIC_H */
