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
#define TAVO_VL_I420 1 /* planes Y, U, V; 8-bit samples */
#define TAVO_VL_I422 2 /* planes Y, U, V; chroma half width, full height */
#define TAVO_VL_I444 3 /* planes Y, U, V; chroma full size */
#define TAVO_VL_I400 4 /* plane Y alone (gray); chroma taken as neutral */
#define TAVO_VL_NV12 5 /* planes Y and interleaved U, V (U first) of 4:2:0 */
#define TAVO_VL_NV21 6 /* planes Y and interleaved V, U (V first) of 4:2:0 */
#define TAVO_VL_I010                                       \
  7 /* planes Y, U, V of 4:2:0; 10 bits in the low bits of \
       little-endian 16-bit samples */
#define TAVO_VL_P010                                               \
  8 /* planes Y and interleaved U, V of 4:2:0; 10 bits in the high \
       bits of little-endian 16-bit samples (Android's             \
       YCBCR_P010) */
/* Packed RGB layouts, one plane (element 0). The byte orders are those of the colour
 * formats of the same names in tavo/buffer.h; alpha is written as 255 (3 for
 * RGBA1010102). */
#define TAVO_VL_RGBA8888 16 /* bytes R, G, B, A */
#define TAVO_VL_BGRA8888 17 /* bytes B, G, R, A */
#define TAVO_VL_ARGB8888 18 /* bytes A, R, G, B */
#define TAVO_VL_ABGR8888 19 /* bytes A, B, G, R */
#define TAVO_VL_RGB888 20   /* bytes R, G, B */
#define TAVO_VL_BGR888 21   /* bytes B, G, R */
#define TAVO_VL_RGB565                                       \
  22 /* little-endian 16-bit words, R in bits 15-11, G 10-5, \
        B 4-0 */
#define TAVO_VL_RGBA1010102                                 \
  23 /* little-endian 32-bit words, R in bits 0-9, G 10-19, \
        B 20-29, A 30-31 (Android's RGBA_1010102) */

/* ---- Colour description --------------------------------------------------------*/
#define TAVO_MATRIX_BT601 0  /* Kr 0.299, Kb 0.114 */
#define TAVO_MATRIX_BT709 1  /* Kr 0.2126, Kb 0.0722 */
#define TAVO_MATRIX_BT2020 2 /* Kr 0.2627, Kb 0.0593 (non-constant luminance) */

#define TAVO_RANGE_LIMITED 0 /* luma 16-235, chroma 16-240 (times 4 at 10 bits) */
#define TAVO_RANGE_FULL 1    /* luma 0-255, chroma 0-255 centred on 128 */

#define TAVO_CHROMA_NEAREST                             \
  0 /* each chroma sample serves its 2x2 (4:2:0) or 2x1 \
       (4:2:2) pixels */
#define TAVO_CHROMA_LINEAR                                   \
  1 /* chroma interpolated where H.264, HEVC and AV1 site it \
       by default (see the arithmetic below) */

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

#ifdef __cplusplus
}
#endif

#endif /* TAVO_VIDEO_H */
