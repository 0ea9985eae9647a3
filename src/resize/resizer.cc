// The resizer object: creation, the five drivers and the two modes.
#include <limits.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>

#include "common/bilinear.h"
#include "resize/irsz_ref.h"
#include "tavo/resize.h"

using tavo::common::Axis;
using tavo::common::axis_fits;
using tavo::common::make_axis;
using tavo::common::pack_axis;
using tavo::common::phase_of;
using tavo::common::sample_of;

using Driver = int (*)(struct tavo_irsz *, const void *, int, int);

struct tavo_irsz {
  int fmt, mode;
  Driver driver;
  ptrdiff_t s_src, s_dst;  // bytes
  int row_bytes;           // bytes of one source row's pixels
  int w_dst, h_dst;
  unsigned char *dst;
  Axis ax, ay;
  // Line mode: the carry row (a copy of source row carry_row, or -1 for none), the
  // next output row and its vertical position.
  unsigned char *carry;
  int carry_row;
  int next_row;
  uint32_t pos_v;
};

static_assert(sizeof(tavo_irsz_desc) == 48);
static_assert(offsetof(tavo_irsz_desc, fmt) == 0);
static_assert(offsetof(tavo_irsz_desc, mode) == 4);
static_assert(offsetof(tavo_irsz_desc, w_src) == 8);
static_assert(offsetof(tavo_irsz_desc, h_src) == 12);
static_assert(offsetof(tavo_irsz_desc, s_src) == 16);
static_assert(offsetof(tavo_irsz_desc, h_buf) == 20);
static_assert(offsetof(tavo_irsz_desc, w_dst) == 24);
static_assert(offsetof(tavo_irsz_desc, h_dst) == 28);
static_assert(offsetof(tavo_irsz_desc, s_dst) == 32);
static_assert(offsetof(tavo_irsz_desc, dst) == 40);

namespace {

using FullFn = void (*)(const void *, int, int, int, int, void *, int, int);

// Full mode runs the whole-picture kernel; line mode runs the row kernel on every
// output row whose two source rows have arrived. kUnit is the unit of the full
// kernel's strides in bytes (2 for the 5-6-5 kernel, 1 for the others).
template <FullFn kFull, tavo::resize::LineFn kLine, int kUnit>
int run(struct tavo_irsz *rs, const void *src, int first, int nrows) {
  if (rs->mode == TAVO_IRSZ_MODE_FULL) {
    kFull(src, static_cast<int>(rs->s_src / kUnit), rs->w_dst, rs->h_dst,
          static_cast<int>(rs->s_dst / kUnit), rs->dst, pack_axis(rs->ax), pack_axis(rs->ay));
    return 0;
  }
  // Rows first .. end - 1 are here; the carry row may hold the upper row of the next
  // output row, kept from the previous chunk.
  const unsigned char *s = static_cast<const unsigned char *>(src);
  const int end = first + nrows;
  while (rs->next_row < rs->h_dst) {
    const int y = sample_of(rs->pos_v, rs->ay.shift), y1 = y + rs->ay.tap;
    if (y1 >= end) {
      if (y >= first && y < end) {
        memcpy(rs->carry, s + (y - first) * rs->s_src, static_cast<size_t>(rs->row_bytes));
        rs->carry_row = y;
      }
      break;
    }
    // Rows of an earlier chunk that are not in the carry row cannot be read: stop.
    const void *upper;
    if (y1 < first)
      break;
    else if (y >= first)
      upper = s + (y - first) * rs->s_src;
    else if (y == rs->carry_row)
      upper = rs->carry;
    else
      break;
    const void *const rows[2] = {upper, s + (y1 - first) * rs->s_src};
    kLine(rows, tavo_irsz_tbl_rsz_weight + 4 * phase_of(rs->pos_v), rs->w_dst, rs->ax.shift,
          rs->ax.tap, rs->ax.step, rs->dst + rs->next_row * rs->s_dst);
    rs->next_row++;
    rs->pos_v += static_cast<uint32_t>(rs->ay.step);
  }
  return 0;
}

struct Format {
  int code;
  int src_bytes, dst_bytes;
  Driver driver;
};

const Format kFormats[] = {
    {TAVO_IRSZ_FMT_8B, 1, 1, tavo_irsz8b},
    {TAVO_IRSZ_FMT_8B8B8B, 3, 3, tavo_irsz8b8b8b},
    {TAVO_IRSZ_FMT_8B8B8B_5B6B5B, 3, 2, tavo_irsz8b8b8b_5b6b5b},
    {TAVO_IRSZ_FMT_5B6B5B, 2, 2, tavo_irsz5b6b5b},
    {TAVO_IRSZ_FMT_8B8B8B8B, 4, 4, tavo_irsz8b8b8b8b},
};

int check(const tavo_irsz_desc *d, const Format *f) {
  if (d->w_src < 1 || d->h_src < 1 || d->w_dst < 1 || d->h_dst < 1) return TAVO_ERR_BADARG;
  if (d->s_src < d->w_src || d->s_dst < d->w_dst) return TAVO_ERR_BADARG;
  if (d->s_src > INT_MAX / f->src_bytes || d->s_dst > INT_MAX / f->dst_bytes)
    return TAVO_ERR_BADARG;
  if (!axis_fits(d->w_src, d->w_dst) || !axis_fits(d->h_src, d->h_dst)) return TAVO_ERR_BADARG;
  if (d->mode == TAVO_IRSZ_MODE_LINE) {
    const Axis ay = make_axis(d->h_src, d->h_dst);
    // A chunk must hold both rows of any output row whose upper row it holds, and
    // at least one vertical step.
    const int64_t step_rows_q18 = static_cast<int64_t>(ay.step) << ay.shift;
    if (d->h_buf <= ay.tap || (static_cast<int64_t>(d->h_buf) << 18) < step_rows_q18)
      return TAVO_ERR_BADARG;
  }
  return TAVO_OK;
}

struct tavo_irsz *create(const tavo_irsz_desc *d, int *code) {
  if (!d) return *code = TAVO_ERR_BADARG, nullptr;
  if (d->mode != TAVO_IRSZ_MODE_FULL && d->mode != TAVO_IRSZ_MODE_LINE)
    return *code = TAVO_ERR_IRSZ_MODE, nullptr;
  const Format *f = nullptr;
  for (const Format &k : kFormats)
    if (k.code == d->fmt) f = &k;
  if (!f) return *code = TAVO_ERR_IRSZ_FORMAT, nullptr;
  if ((*code = check(d, f)) != TAVO_OK) return nullptr;

  struct tavo_irsz *rs = static_cast<struct tavo_irsz *>(malloc(sizeof(struct tavo_irsz)));
  if (!rs) return *code = TAVO_ERR_IRSZ_NOMEM, nullptr;
  rs->fmt = d->fmt;
  rs->mode = d->mode;
  rs->driver = f->driver;
  rs->s_src = static_cast<ptrdiff_t>(d->s_src) * f->src_bytes;
  rs->s_dst = static_cast<ptrdiff_t>(d->s_dst) * f->dst_bytes;
  rs->row_bytes = d->w_src * f->src_bytes;
  rs->w_dst = d->w_dst;
  rs->h_dst = d->h_dst;
  rs->dst = static_cast<unsigned char *>(d->dst);
  rs->ax = make_axis(d->w_src, d->w_dst);
  rs->ay = make_axis(d->h_src, d->h_dst);
  rs->carry = nullptr;
  rs->carry_row = -1;
  rs->next_row = 0;
  rs->pos_v = 0;
  if (d->mode == TAVO_IRSZ_MODE_LINE) {
    rs->carry = static_cast<unsigned char *>(malloc(static_cast<size_t>(rs->row_bytes)));
    if (!rs->carry) {
      free(rs);
      return *code = TAVO_ERR_IRSZ_NOMEM, nullptr;
    }
  }
  return rs;
}

}  // namespace

extern "C" {

TAVO_API struct tavo_irsz *tavo_irsz_create(const tavo_irsz_desc *desc, int *err) {
  int code = TAVO_OK;
  struct tavo_irsz *rs = create(desc, &code);
  if (err) *err = code;
  return rs;
}

TAVO_API void tavo_irsz_delete(struct tavo_irsz *irsz) {
  if (!irsz) return;
  free(irsz->carry);
  free(irsz);
}

TAVO_API int tavo_irsz(struct tavo_irsz *irsz, const void *src, int first, int nrows) {
  return irsz->driver(irsz, src, first, nrows);
}

TAVO_API int tavo_irsz8b(struct tavo_irsz *irsz, const void *src, int first, int nrows) {
  return run<tavo_irsz8b_full, tavo_irsz8b_line, 1>(irsz, src, first, nrows);
}
TAVO_API int tavo_irsz8b8b8b(struct tavo_irsz *irsz, const void *src, int first, int nrows) {
  return run<tavo_irsz8b8b8b_full, tavo_irsz8b8b8b_line, 1>(irsz, src, first, nrows);
}
TAVO_API int tavo_irsz8b8b8b_5b6b5b(struct tavo_irsz *irsz, const void *src, int first, int nrows) {
  return run<tavo_irsz8b8b8b_5b6b5b_full, tavo_irsz8b8b8b_5b6b5b_line, 1>(irsz, src, first, nrows);
}
TAVO_API int tavo_irsz5b6b5b(struct tavo_irsz *irsz, const void *src, int first, int nrows) {
  return run<tavo_irsz5b6b5b_full, tavo_irsz5b6b5b_line, 2>(irsz, src, first, nrows);
}
TAVO_API int tavo_irsz8b8b8b8b(struct tavo_irsz *irsz, const void *src, int first, int nrows) {
  return run<tavo_irsz8b8b8b8b_full, tavo_irsz8b8b8b8b_line, 1>(irsz, src, first, nrows);
}

}  // extern "C"
