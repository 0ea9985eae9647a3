/* tavo: bilinear image resizer. */
#ifndef TAVO_RESIZE_H
#define TAVO_RESIZE_H

#include <stddef.h>
#include <stdint.h>

#include "tavo/base.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Image resizer ------------------------------------------------------------
 * Bilinear resizing of packed pixels on an 8 x 8 phase grid. Positions are fixed
 * point with 18 fraction bits; bits 17..15 are the phase. Per axis, with source size
 * S and destination size D: ratio r = S / D, decimation shift s = 0 for r <= 2 and
 * ceil(log2 min(r, 31)) - 1 above, step = (((S - 1) >> s) << 18) / D. Output n sits
 * at n * step on the grid of every 2^s-th source sample; its four taps are 2^s
 * samples apart, weighted by the entry of tavo_irsz_tbl_rsz_weight for its two
 * phases, and the sum is shifted right by 6 (truncated). */

#define TAVO_IRSZ_MODE_FULL 10 /* the whole source picture in one call */
#define TAVO_IRSZ_MODE_LINE 11 /* the source in chunks of h_buf rows, in order */

#define TAVO_IRSZ_FMT_8B 20            /* 1 byte -> 1 byte */
#define TAVO_IRSZ_FMT_8B8B8B 21        /* 3 bytes -> 3 bytes */
#define TAVO_IRSZ_FMT_8B8B8B_5B6B5B 23 /* 3 bytes -> 16-bit 5-6-5 */
#define TAVO_IRSZ_FMT_5B6B5B 25        /* 16-bit 5-6-5 -> 16-bit 5-6-5 */
#define TAVO_IRSZ_FMT_8B8B8B8B 29      /* 4 bytes -> 4 bytes */

/* Creation record. Strides count pixels and are positive (at least the widths): the
 * resizer object takes top-down pictures only. A 5-6-5 pixel is a little-endian 16-bit
 * value with the first channel in bits 15..11, the second in 10..5, the third in
 * 4..0; byte channels are treated alike whatever they mean. */
typedef struct tavo_irsz_desc {
  int fmt;   /* TAVO_IRSZ_FMT_... */
  int mode;  /* TAVO_IRSZ_MODE_FULL or TAVO_IRSZ_MODE_LINE */
  int w_src; /* source width in pixels, >= 1 */
  int h_src; /* source height in rows, >= 1 */
  int s_src; /* source row stride in pixels, >= w_src */
  int h_buf; /* line mode: rows per chunk; more than the vertical tap distance and at
                least the vertical step in source rows (a power of two by custom) */
  int w_dst; /* destination width, >= 1 */
  int h_dst; /* destination height, >= 1 */
  int s_dst; /* destination row stride in pixels, >= w_dst */
  void *dst; /* destination row 0; row j is written at dst + j * s_dst pixels */
} tavo_irsz_desc;

/* The resizer object; opaque. */
struct tavo_irsz;

/* Creates a resizer, or returns null and stores the error through 'err' (when not
 * null): TAVO_ERR_IRSZ_MODE for an unknown mode (tested first),
 * TAVO_ERR_IRSZ_FORMAT for an unknown format, TAVO_ERR_BADARG for a null record,
 * sizes below 1, strides below the widths, sizes whose positions do not fit the
 * fixed-point words, or line-mode chunks below the bound above, and
 * TAVO_ERR_IRSZ_NOMEM when the object or the line-mode carry row cannot be
 * allocated (nothing stays allocated). Stores 0 on success. */
TAVO_API struct tavo_irsz *tavo_irsz_create(const tavo_irsz_desc *desc, int *err);

/* Frees the resizer; null is ignored. */
TAVO_API void tavo_irsz_delete(struct tavo_irsz *irsz);

/* Runs the resizer's driver; always returns 0. Full mode: 'src' is the whole source
 * picture and 'first' and 'nrows' are ignored. Line mode: 'src' holds source rows
 * first .. first + nrows - 1 (row y at src + (y - first) * stride), the chunks
 * arrive in order, and each call writes every output row whose two source rows have
 * arrived, keeping one source row for the next call. A line-mode object serves one
 * picture; once all rows are written further calls write nothing. */
TAVO_API int tavo_irsz(struct tavo_irsz *irsz, const void *src, int first, int nrows);

/* The drivers of the five formats, with the arguments of tavo_irsz. */
TAVO_API int tavo_irsz8b(struct tavo_irsz *irsz, const void *src, int first, int nrows);
TAVO_API int tavo_irsz8b8b8b(struct tavo_irsz *irsz, const void *src, int first, int nrows);
TAVO_API int tavo_irsz8b8b8b_5b6b5b(struct tavo_irsz *irsz, const void *src, int first, int nrows);
TAVO_API int tavo_irsz5b6b5b(struct tavo_irsz *irsz, const void *src, int first, int nrows);
TAVO_API int tavo_irsz8b8b8b8b(struct tavo_irsz *irsz, const void *src, int first, int nrows);

/* Whole-picture kernels: h_dst rows of w_dst pixels from the picture at 'src'.
 * 'xinfo' and 'yinfo' pack each axis as shift + 8 * step. Strides count bytes,
 * except for tavo_irsz5b6b5b_full, which counts 16-bit pixels. They are signed: a
 * bottom-up picture passes the address of its last row and the negated stride. A source of one
 * column or one row (step 0) is read only inside that column or row. */
TAVO_API void tavo_irsz8b_full(const void *src, int s_src, int w_dst, int h_dst, int s_dst,
                               void *dst, int xinfo, int yinfo);
TAVO_API void tavo_irsz8b8b8b_full(const void *src, int s_src, int w_dst, int h_dst, int s_dst,
                                   void *dst, int xinfo, int yinfo);
TAVO_API void tavo_irsz8b8b8b_5b6b5b_full(const void *src, int s_src, int w_dst, int h_dst,
                                          int s_dst, void *dst, int xinfo, int yinfo);
TAVO_API void tavo_irsz5b6b5b_full(const void *src, int s_src, int w_dst, int h_dst, int s_dst,
                                   void *dst, int xinfo, int yinfo);
TAVO_API void tavo_irsz8b8b8b8b_full(const void *src, int s_src, int w_dst, int h_dst, int s_dst,
                                     void *dst, int xinfo, int yinfo);

/* Row kernels: one output row of w_dst pixels from the upper and lower source rows
 * src[0] and src[1]. 'wt' is the weight column of the row's vertical phase b
 * (tavo_irsz_tbl_rsz_weight + 4 * b); 'tap' is the horizontal tap distance in pixels
 * (2^shift, or 0 for a source of one column). The kernel reads source pixels up to
 * the last tap of the last output and nothing beyond. */
TAVO_API void tavo_irsz8b_line(const void *const src[2], const unsigned char *wt, int w_dst,
                               int shift, int tap, int step, void *dst);
TAVO_API void tavo_irsz8b8b8b_line(const void *const src[2], const unsigned char *wt, int w_dst,
                                   int shift, int tap, int step, void *dst);
TAVO_API void tavo_irsz8b8b8b_5b6b5b_line(const void *const src[2], const unsigned char *wt,
                                          int w_dst, int shift, int tap, int step, void *dst);
TAVO_API void tavo_irsz5b6b5b_line(const void *const src[2], const unsigned char *wt, int w_dst,
                                   int shift, int tap, int step, void *dst);
TAVO_API void tavo_irsz8b8b8b8b_line(const void *const src[2], const unsigned char *wt, int w_dst,
                                     int shift, int tap, int step, void *dst);

/* The bilinear weights: for horizontal phase a and vertical phase b the four bytes at
 * 32 * a + 4 * b are (8 - a)(8 - b), a(8 - b), (8 - a)b and ab, the weights of the
 * upper-left, upper-right, lower-left and lower-right taps; each entry adds up to 64. */
TAVO_API extern const unsigned char tavo_irsz_tbl_rsz_weight[256];

#ifdef __cplusplus
}
#endif

#endif /* TAVO_RESIZE_H */
