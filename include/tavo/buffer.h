/* tavo: media buffers: pictures, audio and compressed-data buffers, digests. */
#ifndef TAVO_BUFFER_H
#define TAVO_BUFFER_H

#include <stddef.h>
#include <stdint.h>

#include "tavo/base.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Color formats ------------------------------------------------------------
 * 10..99 planar YUV (plane 0 Y, 1 Cb, 2 Cr, 3 alpha), 100..599 packed RGB (bytes per
 * pixel: 100..299 two, 300..399 four, 400..499 three, 500..599 four), 600 and above
 * planar RGB (conversions only). */
#define TAVO_CF_YUV400 10
#define TAVO_CF_YUV420 11
#define TAVO_CF_YUV422 12
#define TAVO_CF_YUV444 13
#define TAVO_CF_YUV440 18
#define TAVO_CF_YUV400_16 20
#define TAVO_CF_YUV411 22
#define TAVO_CF_YUV420A8 41
#define TAVO_CF_YUV422A8 42
#define TAVO_CF_YUV444A8 43
#define TAVO_CF_YUV440A8 44
#define TAVO_CF_P010 60
#define TAVO_CF_P210 61
#define TAVO_CF_P410 62
#define TAVO_CF_YUV420_16 63
#define TAVO_CF_YUV422_16 64
#define TAVO_CF_RGB565 200
#define TAVO_CF_RGB888 400
#define TAVO_CF_BGR888 401
#define TAVO_CF_RGBA5658 430
#define TAVO_CF_RGBA8888 500
#define TAVO_CF_BGRA8888 501
#define TAVO_CF_ARGB8888 502
#define TAVO_CF_ABGR8888 503
#define TAVO_CF_R8G8B8 600
#define TAVO_CF_R10G10B10 603
#define TAVO_CF_RGB565A8 650
#define TAVO_CF_R8G8B8A8 700

/* ---- Memory callbacks ---------------------------------------------------------
 * An allocation callback returns a block of 'size' bytes (or null) and stores its
 * companion address in *aux (0 if none); the free callback takes both back. */
typedef void *(*tavo_fn_alloc)(unsigned int size, uintptr_t *aux);
typedef int (*tavo_fn_free)(void *block, uintptr_t aux);

/* ---- Reference-counted object header ------------------------------------------
 * Every buffer object begins with these four members, so any of them may be read
 * through a tavo_obj pointer. The operations return TAVO_ERR_BADARG for a null
 * object; release frees the object when the count reaches 0. */
typedef struct tavo_obj tavo_obj;
struct tavo_obj {
  int refcnt;
  int (*addref)(tavo_obj *obj);
  int (*getref)(tavo_obj *obj);
  int (*release)(tavo_obj *obj);
};

#ifdef __cplusplus
}
#endif

#endif /* TAVO_BUFFER_H */
