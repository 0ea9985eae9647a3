/* tavo: foundation services and block memory operations. */
#ifndef TAVO_BASE_H
#define TAVO_BASE_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define TAVO_API
#else
#define TAVO_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes. Operations that can fail return one of these; 0 is success. */
#define TAVO_OK 0
#define TAVO_ERR_NOMEM (-102)       /* an allocation failed, or a buffer is too small */
#define TAVO_ERR_BADARG (-105)      /* a null object or an invalid argument */
#define TAVO_ERR_ALLOC (-203)       /* a picture or audio allocation callback failed */
#define TAVO_ERR_BITB_ALLOC (-204)  /* a compressed-data allocation callback failed */
#define TAVO_ERR_UNSUPPORTED (-211) /* a color format or pair the operation lacks */
#define TAVO_ERR_IRSZ_MODE (-2)     /* resizer: unknown mode */
#define TAVO_ERR_IRSZ_NOMEM (-3)    /* resizer: out of memory */
#define TAVO_ERR_IRSZ_FORMAT (-4)   /* resizer: unknown format */

/* ---- Version, memory, atomics and system queries ---------------------------- */

/* "Mmm dd yyyy hh:mm:ss\n" of the library's build: constant text fixed at build time,
 * the same address and bytes on every call, safe to call from any thread at once.
 * Read only: the caller must not write to it. */
TAVO_API const char *tavo_version(void);

/* 32-byte-aligned blocks of 'size' bytes (not initialised), freed with the matching
 * free function; null when the allocator fails or 'size' is negative. The raw
 * allocator address is kept in the 8 bytes before the returned pointer. The _fast
 * pair is the same allocator under a second name. Freeing null does nothing. */
TAVO_API void *tavo_malloc_align32(int size);
TAVO_API void tavo_mfree_align32(void *p);
TAVO_API void *tavo_malloc_fast_align32(int size);
TAVO_API void tavo_mfree_fast_align32(void *p);

/* Writes "/tmp/" and its terminator (6 bytes) to 'path'; returns 5. */
TAVO_API int tavo_get_temp_path(char *path);

/* Reads the hardware address of wireless interface wlan<index> into addr[0..5];
 * addr[6..7] are zero. Returns 0, or -1 (all 8 bytes zero) when the interface's
 * address file is missing or malformed. */
TAVO_API int tavo_get_mac_addr(int index, unsigned char *addr);

/* Base-2 logarithms of the unsigned 32-bit pattern of x: floor gives -1 for 0,
 * ceil gives 0 for 0 and 1, and 32 above 2^31. */
TAVO_API int tavo_ceil_log2(int x);
TAVO_API int tavo_floor_log2(int x);

/* Sequentially consistent increment and decrement; both return the new value. */
TAVO_API int tavo_atomic_inc(int *counter);
TAVO_API int tavo_atomic_dec(int *counter);

/* A flag word handed between threads. tavo_sync_wait sleeps until *flag equals
 * 'value' (result 0) or -1 (result -1, tested first). tavo_sync_wake publishes
 * 'value' (release) unless the flag already holds it, wakes every waiter of the
 * flag and returns 0. Everything written before the wake is visible to the waiter
 * that it releases. */
TAVO_API int tavo_sync_wait(int *flag, int value);
TAVO_API int tavo_sync_wake(int *flag, int value);

/* ---- Block memory operations -------------------------------------------------
 * Fills use the low 8 bits of 'val' (tavo_mset16: the low 16 bits). Strides and
 * widths of the copies count bytes, or 16-bit samples for the _16 forms. None of
 * these checks its arguments; each states its contract. Outside the contract no
 * call writes outside [dst, dst + size) (fills) or outside the w x h destination
 * rectangle (copies): non-positive sizes, counts, widths or heights do nothing, and
 * the other cases are noted per function. */

/* Sets 'size' bytes. Contract: size a positive multiple of 128 (any other positive
 * size is set exactly). */
TAVO_API void tavo_mset_x128(void *dst, int val, int size);
/* Sets floor(size / 128) * 128 bytes (so 192 sets 128). Contract: size >= 128. */
TAVO_API void tavo_mset_x64(void *dst, int val, int64_t size);
/* Sets exactly 'size' bytes. Contract: size >= 1. */
TAVO_API void tavo_mset_x64a(void *dst, int val, int64_t size);
/* Sets floor(size / 32) * 32 bytes; a tail below 32 is left alone. Contract: size >= 32. */
TAVO_API void tavo_mset_x32(void *dst, int val, int size);
/* Sets exactly 'size' bytes. Contract: size >= 32 (smaller sizes are set exactly). */
TAVO_API void tavo_mset_x32ax4(void *dst, int val, int size);
/* Zeroes 'size' bytes. Contract: size a positive multiple of 64 (any other positive
 * size is cleared exactly). */
TAVO_API void tavo_mclr_x64(void *dst, int size);
/* Sets 'cnt' 16-bit samples; dst needs no alignment. Contract: cnt >= 1. */
TAVO_API void tavo_mset16(void *dst, int val, int cnt);

/* Copies h rows of w bytes (w samples for _16), row y from src + y * s_src to
 * dst + y * s_dst. Either stride may be negative: src or dst then points at the last
 * row of a bottom-up picture, and the copy flips the picture when only one is.
 * Contract: h >= 1; w >= 64 (32 samples), or w equal to both strides and
 * w * h >= 64 (32 samples). Narrower pictures are copied exactly. */
TAVO_API void tavo_mcpy_pic(void *dst, const void *src, int s_dst, int s_src, int w, int h);
TAVO_API void tavo_mcpy_pic_16(void *dst, const void *src, int s_dst, int s_src, int w, int h);

/* Copies a w x h block, its rows stepping by the strides as in tavo_mcpy_pic (either
 * may be negative). Contract: w one of 2, 4, 6, 8, 12, 16, 24, 32, 48, 64; h a
 * positive multiple of the rows handled per step (2 for w up to 12 and for 48 and 64,
 * 4 for 16, 24 and 32). Other widths and heights are copied exactly, more slowly. */
TAVO_API void tavo_mcpy_blk(void *dst, const void *src, int s_dst, int s_src, int w, int h);
TAVO_API void tavo_mcpy_blk_16(void *dst, const void *src, int s_dst, int s_src, int w, int h);

#ifdef __cplusplus
}
#endif

#endif /* TAVO_BASE_H */
