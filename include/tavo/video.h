/* tavo: conversions between the frames of video decoders and encoders (4:2:0, 4:2:2,
 * 4:4:4 and gray YUV, planar and semi-planar, 8 and 10 bits) and packed RGB, in the
 * colour description of the stream: BT.601, BT.709 or BT.2020, limited or full range. */
#ifndef TAVO_VIDEO_H
#define TAVO_VIDEO_H

#include <stddef.h>
#include <stdint.h>

#include "tavo/base.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Layouts ------------------------------------------------------------------
 * YUV layouts. Plane k of a source or destination is addressed by element k of the
 * kernel's plane arrays; chroma planes of 4:2:0 layouts have (w + 1) / 2 columns and
 * (h + 1) / 2 rows, those of 4:2:2 (w + 1) / 2 columns and h rows, so that the last
 * chroma sample of an odd width or height covers the last column or row alone. */
/* Y, U, V planes of 8-bit samples: I420 (chroma half width and height), I422 (half
 * width, full height), I444 (full size); I400 is the Y plane alone (gray), whose
 * chroma is taken as neutral. */
#define TAVO_VL_I420 1
#define TAVO_VL_I422 2
#define TAVO_VL_I444 3
#define TAVO_VL_I400 4
/* 4:2:0 with a Y plane and one plane of interleaved chroma: U first (NV12) or V
 * first (NV21). */
#define TAVO_VL_NV12 5
#define TAVO_VL_NV21 6
/* 10-bit 4:2:0 in little-endian 16-bit samples: I010 is planar Y, U, V with the bits
 * in the low bits of each sample; P010 is Y and interleaved U, V with the bits in
 * the high bits (Android's YCBCR_P010). */
#define TAVO_VL_I010 7
#define TAVO_VL_P010 8
/* Packed RGB, one plane (element 0). The byte orders are those of the colour formats
 * of the same names in tavo/buffer.h, alpha written as 255: RGBA8888 is the bytes R,
 * G, B, A; BGRA8888 B, G, R, A; ARGB8888 A, R, G, B; ABGR8888 A, B, G, R; RGB888 R, G,
 * B; BGR888 B, G, R. RGB565 is little-endian 16-bit words with R in bits 15-11, G in
 * 10-5 and B in 4-0. RGBA1010102 is little-endian 32-bit words with R in bits 0-9, G
 * in 10-19, B in 20-29 and alpha 3 in 30-31 (Android's RGBA_1010102). */
#define TAVO_VL_RGBA8888 16
#define TAVO_VL_BGRA8888 17
#define TAVO_VL_ARGB8888 18
#define TAVO_VL_ABGR8888 19
#define TAVO_VL_RGB888 20
#define TAVO_VL_BGR888 21
#define TAVO_VL_RGB565 22
#define TAVO_VL_RGBA1010102 23

/* ---- Colour description --------------------------------------------------------*/
/* Matrices, by Kr and Kb: BT.601 0.299 and 0.114, BT.709 0.2126 and 0.0722, BT.2020
 * (non-constant luminance) 0.2627 and 0.0593. */
#define TAVO_MATRIX_BT601 0
#define TAVO_MATRIX_BT709 1
#define TAVO_MATRIX_BT2020 2
/* Ranges: limited is luma 16-235 and chroma 16-240 (times 4 at 10 bits), full is 0-255
 * (0-1023) with chroma centred on 128 (512). */
#define TAVO_RANGE_LIMITED 0
#define TAVO_RANGE_FULL 1
/* Chroma upsampling of 4:2:0 and 4:2:2 sources: nearest, where each chroma sample
 * serves its 2x2 (4:2:0) or 2x1 (4:2:2) pixels, or linear, for chroma sited where
 * H.264, HEVC and AV1 put it by default (the arithmetic is given below). */
#define TAVO_CHROMA_NEAREST 0
#define TAVO_CHROMA_LINEAR 1

/* The colour description of a conversion. chroma is read for 4:2:0 and 4:2:2
 * sources only. */
typedef struct tavo_vcolor {
  int matrix; /* TAVO_MATRIX_... */
  int range;  /* TAVO_RANGE_... */
  int chroma; /* TAVO_CHROMA_... */
} tavo_vcolor;

/* ---- Kernels ---------------------------------------------------------------------
 * A video conversion kernel: converts w x h pixels of the planes src[k] (row pitch
 * s_src[k] bytes) into the planes dst[k] (pitch s_dst[k] bytes), in the colour
 * description *color. Elements beyond the layout's planes are not read. Pitches are
 * signed (a bottom-up picture passes its last row and the negated pitch); planes may
 * start at any address. Kernels allocate nothing, keep nothing and write nothing for
 * a width or height of 0 or less, or for a description the lookup would refuse.
 * Source and destination must not overlap. */
typedef void (*tavo_fn_video)(const void *const src[3], const int s_src[3], void *const dst[3],
                              const int s_dst[3], int w, int h, const tavo_vcolor *color);

/* The kernel converting layout src_layout into dst_layout in the description *color,
 * or null with TAVO_ERR_UNSUPPORTED stored through err (when not null) for a pair or
 * description the library does not convert. On success *err is left as it was. */
TAVO_API tavo_fn_video tavo_video_get_fn(int src_layout, int dst_layout, const tavo_vcolor *color,
                                         int *err);

/* ---- YUV to packed RGB -------------------------------------------------------
 * The arithmetic, which defines every result (vector versions give the same bits).
 * With n the source depth (8 or 10) and m the destination's (8, or 10 for
 * RGBA1010102), Yo = 16 << (n - 8) in limited range and 0 in full range, C0 = 1 << (n -
 * 1), and U8, V8 eight times the chroma sample less C0 (or the interpolated sum
 * below), each channel is
 *
 *   R = (cy (Y - Yo) + crv V8 + 2^(S-1)) >> S
 *   G = (cy (Y - Yo) - cgu U8 - cgv V8 + 2^(S-1)) >> S
 *   B = (cy (Y - Yo) + cbu U8 + 2^(S-1)) >> S
 *
 * clamped to 0..2^m - 1, with an arithmetic shift; S is 16 for 8-bit sources and 18
 * for 10-bit ones. The coefficients are rounded to the nearest integer from the
 * matrix's Kr and Kb (Kg = 1 - Kr - Kb) and the range: with ys = (2^m - 1) / (219 <<
 * (n - 8)) and cs = (2^m - 1) / (224 << (n - 8)) in limited range, ys = cs = (2^m - 1)
 * / (2^n - 1) in full range,
 *
 *   cy = ys 2^S, crv = cs 2 (1 - Kr) 2^S / 8, cbu = cs 2 (1 - Kb) 2^S / 8,
 *   cgu = cs 2 (1 - Kb) Kb / Kg 2^S / 8, cgv = cs 2 (1 - Kr) Kr / Kg 2^S / 8.
 *
 * An 8-bit destination from a 10-bit source is thus rounded once, from the 10-bit
 * samples; every chroma coefficient fits in a signed 16-bit integer for 8-bit
 * destinations. I400 and I444 read no chroma mode; I400's chroma is C0.
 * 10-bit samples are the low 10 bits of each word (I010) or the high 10 bits (P010);
 * the other six bits are ignored.
 *
 * Chroma: with TAVO_CHROMA_NEAREST, U8 = 8 (U - C0) with U the chroma sample that
 * covers the pixel. With TAVO_CHROMA_LINEAR (4:2:0 and 4:2:2 sources), the sample
 * value at the pixel is interpolated with weights summing to 8 and kept whole, so the
 * interpolation's three fractional bits go into the matrix unrounded:
 *  - horizontally, chroma column i sits on luma column 2i: an even column 2i weights
 *    column i by 2, an odd column 2i + 1 weights columns i and i + 1 by 1 each;
 *  - vertically (4:2:0), chroma row j sits half-way between luma rows 2j and 2j + 1:
 *    luma row 2j weights rows j and j - 1 by 3 and 1, row 2j + 1 rows j and j + 1 by 3
 *    and 1 (4:2:2: each row its own chroma row, weight 4).
 * U8 is the weighted sum less 8 C0. A neighbour beyond the chroma plane is replaced
 * by the nearest sample: the first row, the last row of an even height and the last
 * column of an even width take their nearest chroma alone.
 *
 * Against the real-valued formula (the same matrix and range scaling in exact
 * arithmetic, on the real-valued interpolated chroma, rounded to nearest and clamped)
 * every sample is within 1; the 8-bit channels of RGB565 are truncated to 5, 6 and 5
 * bits. The kernels below are those tavo_video_get_fn returns for each pair; they
 * write nothing for w or h of 0 or less or for an invalid description. Planes: Y, U,
 * V (I420, I422, I444, I010), Y (I400), Y and interleaved chroma (NV12, NV21, P010);
 * the destination in dst[0]. */
TAVO_API void tavo_video_i420_to_rgba8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_i420_to_bgra8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_i420_to_argb8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_i420_to_abgr8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_i420_to_rgb888(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_i420_to_bgr888(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_i420_to_rgb565(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_i422_to_rgba8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_i422_to_bgra8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_i422_to_argb8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_i422_to_abgr8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_i422_to_rgb888(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_i422_to_bgr888(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_i422_to_rgb565(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_i444_to_rgba8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_i444_to_bgra8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_i444_to_argb8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_i444_to_abgr8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_i444_to_rgb888(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_i444_to_bgr888(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_i444_to_rgb565(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_i400_to_rgba8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_i400_to_bgra8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_i400_to_argb8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_i400_to_abgr8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_i400_to_rgb888(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_i400_to_bgr888(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_i400_to_rgb565(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_nv12_to_rgba8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_nv12_to_bgra8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_nv12_to_argb8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_nv12_to_abgr8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_nv12_to_rgb888(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_nv12_to_bgr888(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_nv12_to_rgb565(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_nv21_to_rgba8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_nv21_to_bgra8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_nv21_to_argb8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_nv21_to_abgr8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_nv21_to_rgb888(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_nv21_to_bgr888(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_nv21_to_rgb565(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_i010_to_rgba8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_i010_to_bgra8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_i010_to_argb8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_i010_to_abgr8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_i010_to_rgb888(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_i010_to_bgr888(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_i010_to_rgb565(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_i010_to_rgba1010102(const void *const src[3], const int s_src[3],
                                             void *const dst[3], const int s_dst[3], int w, int h,
                                             const tavo_vcolor *color);
TAVO_API void tavo_video_p010_to_rgba8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_p010_to_bgra8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_p010_to_argb8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_p010_to_abgr8888(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_p010_to_rgb888(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_p010_to_bgr888(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_p010_to_rgb565(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_p010_to_rgba1010102(const void *const src[3], const int s_src[3],
                                             void *const dst[3], const int s_dst[3], int w, int h,
                                             const tavo_vcolor *color);

/* ---- Packed RGB to YUV (the encoder's direction) -------------------------------
 * Sources RGBA8888, BGRA8888, ARGB8888, ABGR8888, RGB888, BGR888 and RGB565 (one
 * plane, element 0; alpha is not read); destinations I420, NV12, NV21 and I444 (8
 * bits). RGB565 widens each channel to 8 bits by repeating its top bits below it: R
 * and B as (c << 3) | (c >> 2), G as (c << 2) | (c >> 4), so that 0 and the maximum
 * become 0 and 255. Pitches are in bytes and used as given, also for RGB565.
 *
 * The arithmetic, with Kr and Kb of the matrix, Kg = 1 - Kr - Kb, and the range's
 * factors fy = 219/255, fc = 224/255 and offset 16 (limited) or fy = fc = 1 and
 * offset 0 (full):
 *   Y  = offset + fy (Kr R + Kg G + Kb B)
 *   Cb = 128 + fc (B - Y') / (2 (1 - Kb)),  Cr = 128 + fc (R - Y') / (2 (1 - Kr))
 * where Y' = Kr R + Kg G + Kb B. Each is computed in fixed point with coefficients
 * scaled by 2^15 (each fits a signed 16-bit lane, and a sum of three products with
 * 8-bit samples a 32-bit one): the R and B coefficients are the real ones times 2^15
 * rounded to nearest (halves away from zero); the G coefficient of Y is round(fy *
 * 2^15) less the other two, so that white gives exactly 235 (limited) or 255 (full),
 * and those of Cb and Cr are minus the sum of the other two, so that every gray gives
 * exactly 128. The result is (cR R + cG G + cB B + (offset << 15) + (1 << 14)) >> 15,
 * the shift arithmetic, clamped to 0..255 (full-range saturated blue and red reach
 * 255.5). Against the real-valued formula rounded to nearest and clamped, every
 * sample is within 1; more than 99.7% of all 2^24 colours are equal in each plane.
 *
 * 4:2:0 destinations: Y is computed at every pixel; the chroma sample of the 2x2
 * pixels (2i, 2j) to (2i + 1, 2j + 1) is the formula above applied to the rounded
 * mean of their R, G and B, per channel (a + b + c + d + 2) >> 2. An odd last column
 * or row pairs a pixel with itself: its two (or one) pixels each count twice (or four
 * times) in the same mean. The planes: I420 Y, U, V; NV12 Y and U, V interleaved (U
 * first); NV21 Y and V, U interleaved; I444 Y, U, V at full size. Elements of src,
 * s_src, dst and s_dst beyond those planes are not read. */

/* Kernels of the pairs above, named tavo_video_<source>_to_<destination>; each is
 * the function tavo_video_get_fn returns for its pair. */
TAVO_API void tavo_video_rgba8888_to_i420(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_rgba8888_to_nv12(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_rgba8888_to_nv21(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_rgba8888_to_i444(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_bgra8888_to_i420(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_bgra8888_to_nv12(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_bgra8888_to_nv21(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_bgra8888_to_i444(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_argb8888_to_i420(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_argb8888_to_nv12(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_argb8888_to_nv21(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_argb8888_to_i444(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_abgr8888_to_i420(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_abgr8888_to_nv12(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_abgr8888_to_nv21(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_abgr8888_to_i444(const void *const src[3], const int s_src[3],
                                          void *const dst[3], const int s_dst[3], int w, int h,
                                          const tavo_vcolor *color);
TAVO_API void tavo_video_rgb888_to_i420(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_rgb888_to_nv12(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_rgb888_to_nv21(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_rgb888_to_i444(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_bgr888_to_i420(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_bgr888_to_nv12(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_bgr888_to_nv21(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_bgr888_to_i444(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_rgb565_to_i420(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_rgb565_to_nv12(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_rgb565_to_nv21(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);
TAVO_API void tavo_video_rgb565_to_i444(const void *const src[3], const int s_src[3],
                                        void *const dst[3], const int s_dst[3], int w, int h,
                                        const tavo_vcolor *color);

#ifdef __cplusplus
}
#endif

#endif /* TAVO_VIDEO_H */
