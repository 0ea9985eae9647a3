// The public records are part of the ABI: their LP64 layouts are fixed here.
#include <stddef.h>

#include "tavo/buffer.h"

#if defined(__LP64__)
// Breaks the build when a field moves; the message names record and field, such as
// "tavo_imgb.stride".
#define FIELD(T, f, off) static_assert(offsetof(T, f) == (off), #T "." #f)

static_assert(sizeof(tavo_obj) == 32, "tavo_obj");
FIELD(tavo_obj, refcnt, 0);
FIELD(tavo_obj, addref, 8);
FIELD(tavo_obj, getref, 16);
FIELD(tavo_obj, release, 24);

// Every buffer object begins with the header, member for member.
#define HEADER(T)       \
  FIELD(T, refcnt, 0);  \
  FIELD(T, addref, 8);  \
  FIELD(T, getref, 16); \
  FIELD(T, release, 24)

// The size check catches what offsets alone miss, such as a field appended after the last one.
static_assert(sizeof(tavo_imgb) == 328, "tavo_imgb");
HEADER(tavo_imgb);
FIELD(tavo_imgb, w, 32);
FIELD(tavo_imgb, h, 36);
FIELD(tavo_imgb, x, 40);
FIELD(tavo_imgb, y, 44);
FIELD(tavo_imgb, cs, 48);
FIELD(tavo_imgb, stride, 52);
FIELD(tavo_imgb, rows, 68);
// The four row counts end at byte 84; pointers need 8-byte alignment, hence 88.
FIELD(tavo_imgb, addr, 88);
FIELD(tavo_imgb, aux_addr, 120);
FIELD(tavo_imgb, reserved, 152);
FIELD(tavo_imgb, aw, 232);
FIELD(tavo_imgb, ah, 236);
FIELD(tavo_imgb, cb_alloc, 240);
FIELD(tavo_imgb, cb_free, 248);
FIELD(tavo_imgb, base, 256);
FIELD(tavo_imgb, aux_base, 288);
// The last field ends at 324, and tail padding brings the record to 328.
FIELD(tavo_imgb, size, 320);

static_assert(sizeof(tavo_audb) == 344, "tavo_audb");
HEADER(tavo_audb);
FIELD(tavo_audb, nsamples, 32);
FIELD(tavo_audb, size, 64);
// 64 bytes up to aux, room for eight pointers, where a picture has four planes.
FIELD(tavo_audb, addr, 96);
FIELD(tavo_audb, aux, 160);
FIELD(tavo_audb, nch, 224);
FIELD(tavo_audb, bits, 228);
FIELD(tavo_audb, val, 232);
FIELD(tavo_audb, interleaved, 236);
FIELD(tavo_audb, afmt, 240);
FIELD(tavo_audb, reserved, 244);
FIELD(tavo_audb, cb_alloc, 328);
FIELD(tavo_audb, cb_free, 336);

static_assert(sizeof(tavo_bitb) == 160, "tavo_bitb");
HEADER(tavo_bitb);
FIELD(tavo_bitb, addr, 32);
FIELD(tavo_bitb, aux, 40);
FIELD(tavo_bitb, user, 48);
FIELD(tavo_bitb, val, 56);
FIELD(tavo_bitb, reserved, 60);
FIELD(tavo_bitb, cb_alloc, 144);
FIELD(tavo_bitb, cb_free, 152);

static_assert(sizeof(tavo_mfal) == 152, "tavo_mfal");
HEADER(tavo_mfal);
// The body fills the remaining 120 bytes of the record.
FIELD(tavo_mfal, body, 32);

static_assert(sizeof(tavo_vdata) == 16, "tavo_vdata");
FIELD(tavo_vdata, type, 0);
FIELD(tavo_vdata, len, 4);
FIELD(tavo_vdata, data, 8);

// No object header here: 16 bytes of state, a 64-byte block buffer and 8 bytes of bit count add up
// to 88 without padding.
static_assert(sizeof(tavo_md5) == 88, "tavo_md5");
FIELD(tavo_md5, state, 0);
FIELD(tavo_md5, buffer, 16);
FIELD(tavo_md5, count, 80);
#endif
