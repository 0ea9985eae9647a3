/* tavo: color conversion kernels and their lookup. */
#ifndef TAVO_CSC_H
#define TAVO_CSC_H

#include <stddef.h>
#include <stdint.h>

#include "tavo/base.h"
#include "tavo/buffer.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A conversion kernel. src[k] and dst[k] address the top-left sample of plane k,
 * s_src[k] and s_dst[k] are that plane's row pitch (bytes, except where a kernel
 * says otherwise). Unscaled kernels convert w_src x h_src pixels and ignore w_dst
 * and h_dst; no kernel reads cs_src; cs_dst selects the byte order of whole-pixel
 * kernels and the alpha copy of tavo_csc_yuv444x_to_yuv444x. Kernels check nothing:
 * a width or height of 0 or less writes nothing.
 *
 * Packed 24- and 32-bit pixels are addressed in one of two ways:
 *  - byte slots: element k addresses byte k of the first pixel, in the order the
 *    format's name spells (ARGB8888: element 0 is A), each with its own pitch; a
 *    caller passes buffer + k and the same pitch in every element. For RGBA5658,
 *    element 0 addresses the 16-bit rgb565 field and element 1 the alpha byte.
 *  - whole pixels (the kernels marked so below): complete pixels are written
 *    through one address, stepping rows by s_dst[0]. dst[0..3] are read as the
 *    addresses of the R, G, B and A bytes, and the pixel starts at the one that
 *    comes first in memory for cs_dst: 400 R,G,B and 500 R,G,B,A start at dst[0];
 *    401 B,G,R and 501 B,G,R,A at dst[2]; 502 A,R,G,B and 503 A,B,G,R at dst[3].
 *    24-bit kernels take 400 and 401, 32-bit kernels 500 to 503. Their source
 *    planes all step by s_src[0].
 * rgb565 planes step by s (the pitch) rounded down to an even number of bytes.
 * Planes of 16-bit samples (rgb565, 10-bit, p010) may start at any address, odd ones
 * included.
 * Pitches are signed, in every kernel here and in the scaled conversions: a bottom-up
 * picture passes the address of its last row and the negated pitch, and row y is at
 * address + y * pitch. Rounding down to even applies to negative pitches too (-41
 * steps by -42). */
typedef void (*tavo_fn_csc)(void *const src[4], int w_src, int h_src, const int s_src[4],
                            int cs_src, void *const dst[4], int w_dst, int h_dst,
                            const int s_dst[4], int cs_dst);

/* ---- Lookup -------------------------------------------------------------------
 * The kernel converting cs_src pictures of w_src x h_src into cs_dst pictures of
 * w_dst x h_dst (a scaled kernel when the sizes differ), or null with
 * TAVO_ERR_UNSUPPORTED stored through err (when not null) for a pair the library
 * does not convert, or sizes beyond the scaled conversions' bound (see there). On
 * success *err is left as it was. */
TAVO_API tavo_fn_csc tavo_imgp_get_fn_csc(int w_src, int h_src, int cs_src, int w_dst, int h_dst,
                                          int cs_dst, int *err);

/* The tables the lookup reads; null cells are unsupported pairs.
 * to_yuvplanar: [half][row][column] = [2][8][3]; rows by source R8G8B8, R8G8B8A8,
 *   YUV444, YUV444A8, RGB565, R10G10B10, RGB888, RGBA8888; columns by destination
 *   YUV444, YUV444A8, P410.
 * to_rgb: [half][row][column] = [2][6][11]; rows by source R8G8B8, R8G8B8A8, YUV444,
 *   YUV444A8, P410, R10G10B10; columns by destination RGB888, RGBA8888, RGB565,
 *   RGBA5658, RGB565A8, ARGB8888, BGRA8888, BGR888, R8G8B8, (none), R10G10B10.
 * Half 0 holds the kernels for equal sizes, half 1 the scaled ones. */
TAVO_API extern const tavo_fn_csc tavo_tbl_fn_csc_to_yuvplanar[48];
TAVO_API extern const tavo_fn_csc tavo_tbl_fn_csc_to_rgb[132];

/* ---- YUV 4:4:4 (full range, BT.601) to RGB ------------------------------------
 * R = Y + ((359 v + 128) >> 8), G = Y - ((88 u + 183 v + 128) >> 8),
 * B = Y + ((454 u + 128) >> 8), u = U - 128, v = V - 128, each clamped to 0..255;
 * rgb565 truncates. Alpha is 255 or, for yuv444a8 sources, plane 3. */
/* whole pixels, cs_dst 400 or 401 */
TAVO_API void tavo_csc_yuv444_to_rgb888(void *const src[4], int w_src, int h_src,
                                        const int s_src[4], int cs_src, void *const dst[4],
                                        int w_dst, int h_dst, const int s_dst[4], int cs_dst);
/* whole pixels, cs_dst 500 to 503 */
TAVO_API void tavo_csc_yuv444_to_rgba8888(void *const src[4], int w_src, int h_src,
                                          const int s_src[4], int cs_src, void *const dst[4],
                                          int w_dst, int h_dst, const int s_dst[4], int cs_dst);
/* whole pixels, cs_dst 500 to 503 */
TAVO_API void tavo_csc_yuv444a8_to_rgba8888(void *const src[4], int w_src, int h_src,
                                            const int s_src[4], int cs_src, void *const dst[4],
                                            int w_dst, int h_dst, const int s_dst[4], int cs_dst);
TAVO_API void tavo_csc_yuv444_to_argb8888(void *const src[4], int w_src, int h_src,
                                          const int s_src[4], int cs_src, void *const dst[4],
                                          int w_dst, int h_dst, const int s_dst[4], int cs_dst);
TAVO_API void tavo_csc_yuv444a8_to_argb8888(void *const src[4], int w_src, int h_src,
                                            const int s_src[4], int cs_src, void *const dst[4],
                                            int w_dst, int h_dst, const int s_dst[4], int cs_dst);
TAVO_API void tavo_csc_yuv444_to_bgra8888(void *const src[4], int w_src, int h_src,
                                          const int s_src[4], int cs_src, void *const dst[4],
                                          int w_dst, int h_dst, const int s_dst[4], int cs_dst);
TAVO_API void tavo_csc_yuv444a8_to_bgra8888(void *const src[4], int w_src, int h_src,
                                            const int s_src[4], int cs_src, void *const dst[4],
                                            int w_dst, int h_dst, const int s_dst[4], int cs_dst);
TAVO_API void tavo_csc_yuv444_to_rgb565(void *const src[4], int w_src, int h_src,
                                        const int s_src[4], int cs_src, void *const dst[4],
                                        int w_dst, int h_dst, const int s_dst[4], int cs_dst);
/* rgb565 plane 0, alpha plane 1 */
TAVO_API void tavo_csc_yuv444_to_rgb565a8(void *const src[4], int w_src, int h_src,
                                          const int s_src[4], int cs_src, void *const dst[4],
                                          int w_dst, int h_dst, const int s_dst[4], int cs_dst);
TAVO_API void tavo_csc_yuv444a8_to_rgb565a8(void *const src[4], int w_src, int h_src,
                                            const int s_src[4], int cs_src, void *const dst[4],
                                            int w_dst, int h_dst, const int s_dst[4], int cs_dst);
/* 3 bytes per pixel: rgb565 low byte first through dst[0], alpha through dst[1] */
TAVO_API void tavo_csc_yuv444a8_to_rgba5658(void *const src[4], int w_src, int h_src,
                                            const int s_src[4], int cs_src, void *const dst[4],
                                            int w_dst, int h_dst, const int s_dst[4], int cs_dst);
TAVO_API void tavo_csc_yuv444_to_r8g8b8(void *const src[4], int w_src, int h_src,
                                        const int s_src[4], int cs_src, void *const dst[4],
                                        int w_dst, int h_dst, const int s_dst[4], int cs_dst);

/* ---- RGB to YUV 4:4:4 (full range, BT.601) -------------------------------------
 * Y = (77 R + 150 G + 29 B + 128) >> 8, U = min(((128 B - 85 G - 43 R + 128) >> 8) +
 * 128, 255), V = min(((128 R - 107 G - 21 B + 128) >> 8) + 128, 255). Packed sources
 * use byte slots; rgb565 fields are read as R << 3, G << 2, B << 3. */
TAVO_API void tavo_csc_r8g8b8_to_yuv444(void *const src[4], int w_src, int h_src,
                                        const int s_src[4], int cs_src, void *const dst[4],
                                        int w_dst, int h_dst, const int s_dst[4], int cs_dst);
TAVO_API void tavo_csc_r8g8b8a8_to_yuv444a8(void *const src[4], int w_src, int h_src,
                                            const int s_src[4], int cs_src, void *const dst[4],
                                            int w_dst, int h_dst, const int s_dst[4], int cs_dst);
TAVO_API void tavo_csc_rgb888_to_yuv444(void *const src[4], int w_src, int h_src,
                                        const int s_src[4], int cs_src, void *const dst[4],
                                        int w_dst, int h_dst, const int s_dst[4], int cs_dst);
TAVO_API void tavo_csc_rgba8888_to_yuv444a8(void *const src[4], int w_src, int h_src,
                                            const int s_src[4], int cs_src, void *const dst[4],
                                            int w_dst, int h_dst, const int s_dst[4], int cs_dst);
TAVO_API void tavo_csc_rgb565_to_yuv444(void *const src[4], int w_src, int h_src,
                                        const int s_src[4], int cs_src, void *const dst[4],
                                        int w_dst, int h_dst, const int s_dst[4], int cs_dst);

/* ---- Planar 8-bit RGB repacking ------------------------------------------------
 * rgb565 = ((p0 & 0xF8) << 8) | ((p1 & 0xFC) << 3) | (p2 >> 3). Alpha is 255 or
 * source plane 3. */
/* whole pixels, cs_dst 400 or 401 */
TAVO_API void tavo_csc_r8g8b8_to_rgb888(void *const src[4], int w_src, int h_src,
                                        const int s_src[4], int cs_src, void *const dst[4],
                                        int w_dst, int h_dst, const int s_dst[4], int cs_dst);
/* whole pixels, cs_dst 500 to 503 */
TAVO_API void tavo_csc_r8g8b8_to_rgba8888(void *const src[4], int w_src, int h_src,
                                          const int s_src[4], int cs_src, void *const dst[4],
                                          int w_dst, int h_dst, const int s_dst[4], int cs_dst);
/* whole pixels, cs_dst 500 to 503 */
TAVO_API void tavo_csc_r8g8b8a8_to_rgba8888(void *const src[4], int w_src, int h_src,
                                            const int s_src[4], int cs_src, void *const dst[4],
                                            int w_dst, int h_dst, const int s_dst[4], int cs_dst);
TAVO_API void tavo_csc_r8g8b8_to_argb8888(void *const src[4], int w_src, int h_src,
                                          const int s_src[4], int cs_src, void *const dst[4],
                                          int w_dst, int h_dst, const int s_dst[4], int cs_dst);
TAVO_API void tavo_csc_r8g8b8a8_to_argb8888(void *const src[4], int w_src, int h_src,
                                            const int s_src[4], int cs_src, void *const dst[4],
                                            int w_dst, int h_dst, const int s_dst[4], int cs_dst);
TAVO_API void tavo_csc_r8g8b8_to_bgra8888(void *const src[4], int w_src, int h_src,
                                          const int s_src[4], int cs_src, void *const dst[4],
                                          int w_dst, int h_dst, const int s_dst[4], int cs_dst);
TAVO_API void tavo_csc_r8g8b8a8_to_bgra8888(void *const src[4], int w_src, int h_src,
                                            const int s_src[4], int cs_src, void *const dst[4],
                                            int w_dst, int h_dst, const int s_dst[4], int cs_dst);
TAVO_API void tavo_csc_r8g8b8_to_rgb565(void *const src[4], int w_src, int h_src,
                                        const int s_src[4], int cs_src, void *const dst[4],
                                        int w_dst, int h_dst, const int s_dst[4], int cs_dst);
/* any three 8-bit planes: plane 0 to the top 5 bits, plane 1 to the middle 6, plane
 * 2 to the low 5; alpha plane 1 of the destination */
TAVO_API void tavo_csc_x8y8z8_to_xyz565a8(void *const src[4], int w_src, int h_src,
                                          const int s_src[4], int cs_src, void *const dst[4],
                                          int w_dst, int h_dst, const int s_dst[4], int cs_dst);
TAVO_API void tavo_csc_x8y8z8a8_to_xyz565a8(void *const src[4], int w_src, int h_src,
                                            const int s_src[4], int cs_src, void *const dst[4],
                                            int w_dst, int h_dst, const int s_dst[4], int cs_dst);
TAVO_API void tavo_csc_r8g8b8a8_to_rgba5658(void *const src[4], int w_src, int h_src,
                                            const int s_src[4], int cs_src, void *const dst[4],
                                            int w_dst, int h_dst, const int s_dst[4], int cs_dst);

/* ---- High bit-depth and planar YUV ----------------------------------------------
 * The 10-bit pair takes samples 0..1023 in 16-bit words and counts every stride in
 * samples: R = Y + ((1436 v + 512) >> 10), G = Y - ((732 v + 352 u + 512) >> 10),
 * B = Y + ((1816 u + 512) >> 10), u = U - 512, v = V - 512; and back
 * Y = (308 R + 600 G + 116 B + 512) >> 10, U = ((512 B - 340 G - 172 R + 512) >> 10)
 * + 512, V = ((512 R - 428 G - 84 B + 512) >> 10) + 512; all clamped to 0..1023. */
TAVO_API void tavo_csc_p410_to_r10g10b10(void *const src[4], int w_src, int h_src,
                                         const int s_src[4], int cs_src, void *const dst[4],
                                         int w_dst, int h_dst, const int s_dst[4], int cs_dst);
TAVO_API void tavo_csc_r10g10b10_to_p410(void *const src[4], int w_src, int h_src,
                                         const int s_src[4], int cs_src, void *const dst[4],
                                         int w_dst, int h_dst, const int s_dst[4], int cs_dst);
/* Copies planes 0..2, and plane 3 when src[3] is not null and cs_dst is
 * TAVO_CF_YUV444A8; each plane with its own strides. */
TAVO_API void tavo_csc_yuv444x_to_yuv444x(void *const src[4], int w_src, int h_src,
                                          const int s_src[4], int cs_src, void *const dst[4],
                                          int w_dst, int h_dst, const int s_dst[4], int cs_dst);
/* 16-bit 4:2:0 to 8-bit: bits 9..2 of each sample, w_src x h_src luma and
 * (w_src >> 1) x (h_src >> 1) chroma; source rows step by their pitch rounded down to
 * an even number of bytes. */
TAVO_API void tavo_csc_p010_to_yuv420(void *const src[4], int w_src, int h_src, const int s_src[4],
                                      int cs_src, void *const dst[4], int w_dst, int h_dst,
                                      const int s_dst[4], int cs_dst);

/* ---- Scaled conversions ---------------------------------------------------------
 * Conversion kernels that resample an 8-bit planar source of w_src x h_src pixels to
 * w_dst x h_dst with the resizer's bilinear filter and produce RGB, with the
 * parameters of the conversion kernel type: source plane addresses and strides (each
 * plane its own stride, in bytes), the destination's, and the destination format code
 * cs_dst (cs_src is ignored). YUV sources are full-range BT.601 and convert exactly
 * as the equal-size kernels do. Whole-pixel kernels write complete pixels in the byte
 * order of cs_dst (400 R,G,B; 401 B,G,R; 500 R,G,B,A; 501 B,G,R,A; 502 A,R,G,B;
 * 503 A,B,G,R), starting at the element of dst that holds the first byte (0 for 400
 * and 500, 2 for 401 and 501, 3 for 502 and 503) and stepping rows by s_dst[0]. The
 * rgb565 kernels step plane 0 by s_dst[0] rounded down to even. Each axis must fit
 * the fixed-point words, as for tavo_irsz_create: (S - 1) >> shift below 8192 and a
 * step below 2^28 (a source of more than 16384 D pixels onto D < 8 has a larger one).
 * Axes outside that bound are refused, not computed: for such sizes of 1 or more
 * tavo_imgp_get_fn_csc returns null with TAVO_ERR_UNSUPPORTED, and the kernels, as
 * for a source or destination width or height of 0 or less, read and write nothing.
 * Destination and source must not overlap. */

/* Step and decimation of each axis for source size S and destination size D, packed
 * as (step << 3) | shift: r = S / D (at most 31), shift 0 for r <= 2 and
 * ceil(log2 r) - 1 above, step = (((S - 1) >> shift) << 18) / D. The same rule as the
 * resizer's (tavo/resize.h). A source or destination size of 0 or less gives 0 (step
 * 0, shift 0), and so does a step of 2^28 or more, which the word cannot hold. */
TAVO_API void bilinear_rsz_step_size(int w_src, int h_src, int w_dst, int h_dst, int *xinfo,
                                     int *yinfo);

/* Planes R, G, B (r8g8b8a8: and A) to packed 24- or 32-bit pixels, whole-pixel. */
TAVO_API void tavo_csc_rsz_r8g8b8_to_rgb888(void *const src[4], int w_src, int h_src,
                                            const int s_src[4], int cs_src, void *const dst[4],
                                            int w_dst, int h_dst, const int s_dst[4], int cs_dst);
TAVO_API void tavo_csc_rsz_r8g8b8_to_rgba8888(void *const src[4], int w_src, int h_src,
                                              const int s_src[4], int cs_src, void *const dst[4],
                                              int w_dst, int h_dst, const int s_dst[4], int cs_dst);
TAVO_API void tavo_csc_rsz_r8g8b8a8_to_rgba8888(void *const src[4], int w_src, int h_src,
                                                const int s_src[4], int cs_src, void *const dst[4],
                                                int w_dst, int h_dst, const int s_dst[4],
                                                int cs_dst);
/* Planes Y, U, V (yuv444a8: and A) to packed 24- or 32-bit pixels, whole-pixel. */
TAVO_API void tavo_csc_rsz_yuv444_to_rgb888(void *const src[4], int w_src, int h_src,
                                            const int s_src[4], int cs_src, void *const dst[4],
                                            int w_dst, int h_dst, const int s_dst[4], int cs_dst);
TAVO_API void tavo_csc_rsz_yuv444_to_rgba8888(void *const src[4], int w_src, int h_src,
                                              const int s_src[4], int cs_src, void *const dst[4],
                                              int w_dst, int h_dst, const int s_dst[4], int cs_dst);
TAVO_API void tavo_csc_rsz_yuv444a8_to_rgba8888(void *const src[4], int w_src, int h_src,
                                                const int s_src[4], int cs_src, void *const dst[4],
                                                int w_dst, int h_dst, const int s_dst[4],
                                                int cs_dst);
/* Planes Y, U, V to rgb565 plane 0; yuv444a8: the alpha to the 8-bit plane 1. */
TAVO_API void tavo_csc_rsz_yuv444_to_rgb565(void *const src[4], int w_src, int h_src,
                                            const int s_src[4], int cs_src, void *const dst[4],
                                            int w_dst, int h_dst, const int s_dst[4], int cs_dst);
TAVO_API void tavo_csc_rsz_yuv444a8_to_rgb565a8(void *const src[4], int w_src, int h_src,
                                                const int s_src[4], int cs_src, void *const dst[4],
                                                int w_dst, int h_dst, const int s_dst[4],
                                                int cs_dst);

/* The scaled conversions' copy of the bilinear weights, equal byte for byte to
 * tavo_irsz_tbl_rsz_weight. */
TAVO_API extern const unsigned char tavo_tbl_bilinear_rszw[256];

#ifdef __cplusplus
}
#endif

#endif /* TAVO_CSC_H */
