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

/* ---- Pictures ------------------------------------------------------------------
 * Half-word pairs: alignment, padding and unit words carry a horizontal value in
 * bits 31..16 and a vertical value in bits 15..0.
 * - unit: bytes per sample (a whole pixel for packed formats) over the row factor 1.
 * - alignment: a plane's width and height are rounded up to these powers of two
 *   ((x + A - 1) & ~(A - 1); 1 means no rounding).
 * - padding: samples added left and right of every row, rows added above and below
 *   the aligned plane.
 * A YUV format reads one alignment and padding word per plane, a packed format the
 * first only. Values whose high half is negative, and alignment values of 0, are
 * refused. */

#define TAVO_IMGB_OPT_CLR_MARGIN 1 /* zero the area between picture and aligned size */
#define TAVO_IMGB_OPT_CLR_PAD 2    /* zero the padding border */

/* A picture: up to four planes in one block, reference counted. Plane i holds
 * rows[i] rows of stride[i] bytes from base[i]; its visible picture starts at addr[i],
 * inside the padding. The planes follow one another in one block of 'size' bytes from
 * base[0], which came from cb_alloc and goes back to cb_free on the last release. The
 * aux_ entries are the same positions in the allocator's companion address space, or
 * all 0. Entries beyond the format's plane count are 0. */
typedef struct tavo_imgb tavo_imgb;
struct tavo_imgb {
  int refcnt;
  int (*addref)(tavo_imgb *imgb);
  int (*getref)(tavo_imgb *imgb);
  int (*release)(tavo_imgb *imgb);
  int w, h; /* size of plane 0 in pixels, as requested */
  int x;    /* samples the image digest leaves off the end of each row */
  int y;    /* first row the image digest covers */
  int cs;   /* color format */
  int stride[4];
  int rows[4];
  void *addr[4];
  uintptr_t aux_addr[4];
  unsigned char reserved[80]; /* the users'; zeroed at creation */
  int aw, ah;                 /* aligned size of plane 0 */
  tavo_fn_alloc cb_alloc;
  tavo_fn_free cb_free;
  void *base[4];
  uintptr_t aux_base[4];
  int size; /* bytes of the block: the capacity that tavo_imgb_rebirth may re-use */
};

/* Plane geometry of a YUV format or of RGB888: from the plane-0 size in w[0], h[0]
 * writes the sizes of planes 1..np-1, the plane count and each plane's unit word.
 * Returns 0, or TAVO_ERR_UNSUPPORTED (nothing written). */
TAVO_API int tavo_imgb_get_dimension(int cs, int w[4], int h[4], int *np, int unit[4]);

/* A picture of w x h pixels in color format cs (YUV 10..99 or packed 100..599), its
 * planes aligned by 'align' and padded by 'pad' (either null for none), the areas
 * named in 'opt' zeroed. The block comes from cb_alloc (null: the 32-byte-aligned
 * allocator, whatever cb_free is). Returns the buffer with one reference, or null with
 * the code in *err (when err is not null): TAVO_ERR_BADARG for cb_alloc without
 * cb_free, negative sizes or half-words, an alignment of 0, or a layout whose
 * strides, rows or size do not fit in an int; TAVO_ERR_UNSUPPORTED for a format it cannot create;
 * TAVO_ERR_NOMEM when the record cannot be allocated; TAVO_ERR_ALLOC when cb_alloc
 * returns null. A failure leaves nothing allocated. */
TAVO_API tavo_imgb *tavo_imgb_create(int w, int h, int cs, int opt, const int *align,
                                     const int *pad, tavo_fn_alloc cb_alloc, tavo_fn_free cb_free,
                                     int *err);

/* Zeroes the areas 'opt' names in planes 0..np-1 at the buffer's current addresses,
 * with each plane's picture size w x h, aligned size aw x ah, padding word and unit
 * word (pad may be null: no border). Returns 0, or TAVO_ERR_UNSUPPORTED when
 * TAVO_IMGB_OPT_CLR_MARGIN is set and cs is neither YUV nor packed (nothing cleared). */
TAVO_API int tavo_imgb_option(tavo_imgb *imgb, int opt, int np, const int w[4], const int h[4],
                              const int aw[4], const int ah[4], const int pad[4],
                              const int unit[4]);

/* Gives the buffer a new size, format, alignment and padding inside the block it
 * holds, as tavo_imgb_create would lay them out; x and y become 0, the contents stay
 * where they are except what 'opt' clears. Returns 0; the codes of tavo_imgb_create
 * for arguments it refuses; TAVO_ERR_NOMEM when the layout needs more than 'size'
 * bytes; TAVO_ERR_BADARG for a null buffer. A failure changes nothing. */
TAVO_API int tavo_imgb_rebirth(tavo_imgb *imgb, int w, int h, int cs, int opt, const int *align,
                               const int *pad);

/* Fills the padding border of every plane of a YUV buffer with copies of the edge
 * samples of its aligned picture (luma aw x ah, chroma by the format's subsampling of
 * that), corners included. pad[i] gives the border widths of plane i as a padding word
 * (null: none). No write leaves the plane's own padded area, the rows[i] x stride[i]
 * bytes from base[i], whatever cs says: rows are stride[i] bytes apart also when a
 * caller has set a 16-bit format on a plane of odd stride. Returns 0, or
 * TAVO_ERR_UNSUPPORTED for a packed or unknown format (nothing written). */
TAVO_API int tavo_imgb_expand(tavo_imgb *imgb, const int pad[4]);

/* Row primitives of tavo_imgb_expand.
 * _ver: for each of 'rows' rows sets 'len' bytes at dst to the byte at src, then
 *   advances both by 'stride' bytes. The stride may be negative, to walk the rows
 *   bottom up from the last.
 * _ver_16: the same with 16-bit samples: 'len' samples set to the sample at src; both
 *   advance by 'stride' rounded up to an even byte count (towards +infinity, so -45
 *   steps by -44). src and dst need no alignment.
 * _hor: copies the 'len' bytes at src to 'count' consecutive places from dst, each
 *   'len' bytes after the previous one; src must not overlap them.
 * A 'rows', 'len' or 'count' of 0 or below writes nothing. */
TAVO_API void tavo_imgb_expand_ver(const void *src, void *dst, int rows, int stride, int len);
TAVO_API void tavo_imgb_expand_ver_16(const void *src, void *dst, int rows, int stride, int len);
TAVO_API void tavo_imgb_expand_hor(const void *src, void *dst, int len, int count);

/* ---- Audio, compressed-data and frame-list buffers --------------------------------
 * Reference counted like tavo_imgb; the library creates and releases them and reads
 * nothing else of them. */

/* Sample buffers: one holding every channel interleaved (afmt 1..99), or one per
 * channel (any other afmt). Samples take (bits + 7) >> 3 bytes. */
typedef struct tavo_audb tavo_audb;
struct tavo_audb {
  int refcnt;
  int (*addref)(tavo_audb *audb);
  int (*getref)(tavo_audb *audb);
  int (*release)(tavo_audb *audb);
  int nsamples[8]; /* samples per channel of buffer i */
  int size[8];     /* bytes of buffer i */
  void *addr[8];
  uintptr_t aux[8];
  int nch;
  int bits;
  int val; /* recorded for the buffer's users */
  int interleaved;
  int afmt;
  unsigned char reserved[84];
  tavo_fn_alloc cb_alloc;
  tavo_fn_free cb_free;
};

/* n samples per channel of nch channels (1..8 when each channel has its own buffer)
 * from cb_alloc (null: the 32-byte-aligned allocator). The sixth argument is not
 * used. Returns the buffer with one reference, or null with the code in *err:
 * TAVO_ERR_BADARG (cb_alloc without cb_free, negative n or bits, a channel count out
 * of range, more than INT_MAX bytes in a buffer, counted without overflow however
 * large the arguments), TAVO_ERR_NOMEM, TAVO_ERR_ALLOC. */
TAVO_API tavo_audb *tavo_audb_create(int n, int nch, int bits, int val, int afmt, int unused,
                                     tavo_fn_alloc cb_alloc, tavo_fn_free cb_free, int *err);

/* One block of compressed data. */
typedef struct tavo_bitb tavo_bitb;
struct tavo_bitb {
  int refcnt;
  int (*addref)(tavo_bitb *bitb);
  int (*getref)(tavo_bitb *bitb);
  int (*release)(tavo_bitb *bitb);
  unsigned char *addr;
  uintptr_t aux;
  int user[2]; /* zero at creation, the users' */
  int val;     /* recorded for the buffer's users */
  unsigned char reserved[84];
  tavo_fn_alloc cb_alloc;
  tavo_fn_free cb_free; /* may be null: the block is then not given back */
};

/* A block of 'size' bytes from cb_alloc (null: malloc and free). The third argument
 * is not used. Returns the buffer with one reference, or null with the code in *err
 * (when err is not null): TAVO_ERR_BADARG for a negative size, refused before any
 * allocation; TAVO_ERR_NOMEM when the record cannot be allocated; TAVO_ERR_BITB_ALLOC
 * when cb_alloc returns null. */
TAVO_API tavo_bitb *tavo_bitb_create(int size, int val, int unused, tavo_fn_alloc cb_alloc,
                                     tavo_fn_free cb_free, int *err);

/* A reference-counted record whose body belongs to its users. */
typedef struct tavo_mfal tavo_mfal;
struct tavo_mfal {
  int refcnt;
  int (*addref)(tavo_mfal *mfal);
  int (*getref)(tavo_mfal *mfal);
  int (*release)(tavo_mfal *mfal);
  unsigned char body[120]; /* zeroed at creation */
};

/* The argument is not used. Null with TAVO_ERR_NOMEM in *err on failure. */
TAVO_API tavo_mfal *tavo_mfal_create(int unused, int *err);

/* ---- Data blobs ------------------------------------------------------------------
 * A value record that owns a copy of 'len' bytes, followed by two zero bytes. */
typedef struct tavo_vdata tavo_vdata;
struct tavo_vdata {
  int type;
  int len;
  unsigned char *data;
};

/* Gives v a fresh copy of len bytes from src (v's previous blob is not freed).
 * Returns 0, TAVO_ERR_BADARG (null src or len <= 0, v untouched) or TAVO_ERR_NOMEM
 * (data null, len and type unchanged). */
TAVO_API int tavo_vdata_set(tavo_vdata *v, const void *src, int len, int type);
/* tavo_vdata_set with the data, length and type of 'from'. */
TAVO_API int tavo_vdata_cpy(tavo_vdata *v, const tavo_vdata *from);
/* Frees the blob and zeroes the record; nothing for null. */
TAVO_API void tavo_vdata_free(tavo_vdata *v);

/* ---- MD5 (RFC 1321) -------------------------------------------------------------- */
typedef struct tavo_md5 tavo_md5;
struct tavo_md5 {
  uint32_t state[4];
  unsigned char buffer[64];
  uint32_t count[2]; /* message bits, low word first */
};

TAVO_API void tavo_md5_init(tavo_md5 *ctx);
TAVO_API void tavo_md5_update(tavo_md5 *ctx, const void *data, unsigned int len);
/* cnt 16-bit samples, each digested as two bytes, low byte first. 'samples' needs no
 * alignment: an odd address is read as well as any other. */
TAVO_API void tavo_md5_update_16(tavo_md5 *ctx, const uint16_t *samples, unsigned int cnt);
/* Writes the 16 digest bytes and zeroes the context (tavo_md5_init before re-use). */
TAVO_API void tavo_md5_finish(tavo_md5 *ctx, unsigned char digest[16]);

/* The digest of a YUV picture: luma rows y..h-1 of w-x bytes from addr[0], then, unless
 * the format has one plane, rows y>>1 .. ((h+1)>>1)-1 of (w-x+1)>>1 bytes of planes 1
 * and 2. Counts are bytes for every format and the chroma amounts are those of 4:2:0,
 * except that a 4:1:1 chroma row, which holds (w+3)>>2 samples, gives
 * min((w-x+1)>>1, (w+3)>>2) bytes. So for x >= 0 no row is read beyond its plane's
 * width, and the digest depends only on the picture's samples, not on the buffer's
 * alignment or padding. Returns 0, or TAVO_ERR_UNSUPPORTED for a format outside
 * 10..99 (digest not written). */
TAVO_API int tavo_md5_imgb(const tavo_imgb *imgb, unsigned char digest[16]);

#ifdef __cplusplus
}
#endif

#endif /* TAVO_BUFFER_H */
