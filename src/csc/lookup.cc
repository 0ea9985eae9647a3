// Lookup of a conversion kernel by source and destination format and size, and the
// two kernel tables it reads. Both tables derive from one list of the conversions and
// from each table's order of sources (rows) and destinations (columns).
#include <stddef.h>

#include "common/bilinear.h"
#include "tavo/csc.h"

namespace {

// Every conversion served: its kernel at equal sizes and its scaled kernel, or null.
struct Conversion {
  int src, dst;
  tavo_fn_csc equal, scaled;
};

constexpr Conversion kConversions[] = {
    // To planar YUV.
    {TAVO_CF_R8G8B8, TAVO_CF_YUV444, tavo_csc_r8g8b8_to_yuv444, nullptr},
    {TAVO_CF_R8G8B8A8, TAVO_CF_YUV444A8, tavo_csc_r8g8b8a8_to_yuv444a8, nullptr},
    {TAVO_CF_YUV444, TAVO_CF_YUV444, tavo_csc_yuv444x_to_yuv444x, nullptr},
    {TAVO_CF_YUV444A8, TAVO_CF_YUV444, tavo_csc_yuv444x_to_yuv444x, nullptr},
    {TAVO_CF_YUV444A8, TAVO_CF_YUV444A8, tavo_csc_yuv444x_to_yuv444x, nullptr},
    {TAVO_CF_RGB565, TAVO_CF_YUV444, tavo_csc_rgb565_to_yuv444, nullptr},
    {TAVO_CF_R10G10B10, TAVO_CF_P410, tavo_csc_r10g10b10_to_p410, nullptr},
    {TAVO_CF_RGB888, TAVO_CF_YUV444, tavo_csc_rgb888_to_yuv444, nullptr},
    {TAVO_CF_RGBA8888, TAVO_CF_YUV444A8, tavo_csc_rgba8888_to_yuv444a8, nullptr},
    // To RGB.
    {TAVO_CF_R8G8B8, TAVO_CF_RGB888, tavo_csc_r8g8b8_to_rgb888, tavo_csc_rsz_r8g8b8_to_rgb888},
    {TAVO_CF_R8G8B8, TAVO_CF_RGBA8888, tavo_csc_r8g8b8_to_rgba8888,
     tavo_csc_rsz_r8g8b8_to_rgba8888},
    {TAVO_CF_R8G8B8, TAVO_CF_RGB565, tavo_csc_r8g8b8_to_rgb565, nullptr},
    {TAVO_CF_R8G8B8, TAVO_CF_RGB565A8, tavo_csc_x8y8z8_to_xyz565a8, nullptr},
    {TAVO_CF_R8G8B8, TAVO_CF_ARGB8888, tavo_csc_r8g8b8_to_argb8888, nullptr},
    {TAVO_CF_R8G8B8, TAVO_CF_BGRA8888, tavo_csc_r8g8b8_to_bgra8888, nullptr},
    {TAVO_CF_R8G8B8A8, TAVO_CF_RGBA8888, tavo_csc_r8g8b8a8_to_rgba8888,
     tavo_csc_rsz_r8g8b8a8_to_rgba8888},
    {TAVO_CF_R8G8B8A8, TAVO_CF_RGBA5658, tavo_csc_r8g8b8a8_to_rgba5658, nullptr},
    {TAVO_CF_R8G8B8A8, TAVO_CF_RGB565A8, tavo_csc_x8y8z8a8_to_xyz565a8, nullptr},
    {TAVO_CF_R8G8B8A8, TAVO_CF_ARGB8888, tavo_csc_r8g8b8a8_to_argb8888, nullptr},
    {TAVO_CF_R8G8B8A8, TAVO_CF_BGRA8888, tavo_csc_r8g8b8a8_to_bgra8888, nullptr},
    {TAVO_CF_YUV444, TAVO_CF_RGB888, tavo_csc_yuv444_to_rgb888, tavo_csc_rsz_yuv444_to_rgb888},
    {TAVO_CF_YUV444, TAVO_CF_RGBA8888, tavo_csc_yuv444_to_rgba8888,
     tavo_csc_rsz_yuv444_to_rgba8888},
    {TAVO_CF_YUV444, TAVO_CF_RGB565, tavo_csc_yuv444_to_rgb565, tavo_csc_rsz_yuv444_to_rgb565},
    {TAVO_CF_YUV444, TAVO_CF_RGB565A8, tavo_csc_yuv444_to_rgb565a8, nullptr},
    {TAVO_CF_YUV444, TAVO_CF_ARGB8888, tavo_csc_yuv444_to_argb8888, nullptr},
    {TAVO_CF_YUV444, TAVO_CF_BGRA8888, tavo_csc_yuv444_to_bgra8888, nullptr},
    {TAVO_CF_YUV444, TAVO_CF_R8G8B8, tavo_csc_yuv444_to_r8g8b8, nullptr},
    {TAVO_CF_YUV444A8, TAVO_CF_RGBA8888, tavo_csc_yuv444a8_to_rgba8888,
     tavo_csc_rsz_yuv444a8_to_rgba8888},
    {TAVO_CF_YUV444A8, TAVO_CF_RGBA5658, tavo_csc_yuv444a8_to_rgba5658, nullptr},
    {TAVO_CF_YUV444A8, TAVO_CF_RGB565A8, tavo_csc_yuv444a8_to_rgb565a8,
     tavo_csc_rsz_yuv444a8_to_rgb565a8},
    {TAVO_CF_YUV444A8, TAVO_CF_ARGB8888, tavo_csc_yuv444a8_to_argb8888, nullptr},
    {TAVO_CF_YUV444A8, TAVO_CF_BGRA8888, tavo_csc_yuv444a8_to_bgra8888, nullptr},
    {TAVO_CF_P410, TAVO_CF_R10G10B10, tavo_csc_p410_to_r10g10b10, nullptr},
};

// A column that belongs to no format; it matches no code.
constexpr int kNoFormat = -1;

constexpr int index_of(const int *list, size_t n, int cs) {
  for (size_t i = 0; i < n; i++)
    if (list[i] == cs && cs != kNoFormat) return static_cast<int>(i);
  return -1;
}

// One table: [half][row][column], half 0 for equal sizes and half 1 for the scaled
// kernels, rows by source and columns by destination format in the orders given.
template <size_t kRows, size_t kColumns>
struct Table {
  static constexpr size_t kCells = 2 * kRows * kColumns;
  int rows[kRows];
  int columns[kColumns];
  tavo_fn_csc cell[kCells];
  int placed;  // conversions that have a row and a column here

  constexpr Table(const int (&r)[kRows], const int (&c)[kColumns])
      : rows(), columns(), cell(), placed(0) {
    for (size_t i = 0; i < kRows; i++) rows[i] = r[i];
    for (size_t i = 0; i < kColumns; i++) columns[i] = c[i];
    for (const Conversion &k : kConversions) {
      const int i = index(false, k.src, k.dst);
      if (i < 0) continue;
      cell[i] = k.equal;
      cell[i + kRows * kColumns] = k.scaled;
      placed++;
    }
  }
  // The cell of a pair, or -1 where the table has no row or no column for it.
  constexpr int index(bool scaled, int cs_src, int cs_dst) const {
    const int row = index_of(rows, kRows, cs_src), col = index_of(columns, kColumns, cs_dst);
    if (row < 0 || col < 0) return -1;
    return static_cast<int>((scaled ? kRows * kColumns : 0) + row * kColumns + col);
  }
};

constexpr Table<8, 3> kToYuv({TAVO_CF_R8G8B8, TAVO_CF_R8G8B8A8, TAVO_CF_YUV444, TAVO_CF_YUV444A8,
                              TAVO_CF_RGB565, TAVO_CF_R10G10B10, TAVO_CF_RGB888, TAVO_CF_RGBA8888},
                             {TAVO_CF_YUV444, TAVO_CF_YUV444A8, TAVO_CF_P410});

constexpr Table<6, 11> kToRgb({TAVO_CF_R8G8B8, TAVO_CF_R8G8B8A8, TAVO_CF_YUV444, TAVO_CF_YUV444A8,
                               TAVO_CF_P410, TAVO_CF_R10G10B10},
                              {TAVO_CF_RGB888, TAVO_CF_RGBA8888, TAVO_CF_RGB565, TAVO_CF_RGBA5658,
                               TAVO_CF_RGB565A8, TAVO_CF_ARGB8888, TAVO_CF_BGRA8888, TAVO_CF_BGR888,
                               TAVO_CF_R8G8B8, kNoFormat, TAVO_CF_R10G10B10});

// Each conversion has its cell in exactly one table.
static_assert(kToYuv.placed + kToRgb.placed == sizeof kConversions / sizeof kConversions[0]);

}  // namespace

// The exported arrays take one initializer per cell, here twelve at a time.
#define TAVO_CELLS12(t, i)                                                              \
  t.cell[i], t.cell[i + 1], t.cell[i + 2], t.cell[i + 3], t.cell[i + 4], t.cell[i + 5], \
      t.cell[i + 6], t.cell[i + 7], t.cell[i + 8], t.cell[i + 9], t.cell[i + 10], t.cell[i + 11]

extern "C" {

const tavo_fn_csc tavo_tbl_fn_csc_to_yuvplanar[48] = {
    TAVO_CELLS12(kToYuv, 0), TAVO_CELLS12(kToYuv, 12), TAVO_CELLS12(kToYuv, 24),
    TAVO_CELLS12(kToYuv, 36)};
static_assert(kToYuv.kCells == sizeof tavo_tbl_fn_csc_to_yuvplanar / sizeof(tavo_fn_csc));

const tavo_fn_csc tavo_tbl_fn_csc_to_rgb[132] = {
    TAVO_CELLS12(kToRgb, 0),   TAVO_CELLS12(kToRgb, 12), TAVO_CELLS12(kToRgb, 24),
    TAVO_CELLS12(kToRgb, 36),  TAVO_CELLS12(kToRgb, 48), TAVO_CELLS12(kToRgb, 60),
    TAVO_CELLS12(kToRgb, 72),  TAVO_CELLS12(kToRgb, 84), TAVO_CELLS12(kToRgb, 96),
    TAVO_CELLS12(kToRgb, 108), TAVO_CELLS12(kToRgb, 120)};
static_assert(kToRgb.kCells == sizeof tavo_tbl_fn_csc_to_rgb / sizeof(tavo_fn_csc));

TAVO_API tavo_fn_csc tavo_imgp_get_fn_csc(int w_src, int h_src, int cs_src, int w_dst, int h_dst,
                                          int cs_dst, int *err) {
  const bool scaled = w_src != w_dst || h_src != h_dst;
  tavo_fn_csc fn = nullptr;
  if (cs_dst >= 200 && cs_dst <= 799) {
    const int i = kToRgb.index(scaled, cs_src, cs_dst);
    if (i >= 0) fn = tavo_tbl_fn_csc_to_rgb[i];
  } else if (cs_dst >= 10 && cs_dst <= 99) {
    const int i = kToYuv.index(scaled, cs_src, cs_dst);
    if (i >= 0) fn = tavo_tbl_fn_csc_to_yuvplanar[i];
  }
  // The scaled kernels serve the sizes the resizer's creator accepts, whose steps and
  // positions fit its fixed-point words. Sizes of 0 or less keep their kernel, which
  // writes nothing for them.
  if (fn != nullptr && scaled && w_src > 0 && h_src > 0 && w_dst > 0 && h_dst > 0 &&
      !(tavo::common::axis_fits(w_src, w_dst) && tavo::common::axis_fits(h_src, h_dst)))
    fn = nullptr;
  if (fn == nullptr && err != nullptr) *err = TAVO_ERR_UNSUPPORTED;
  return fn;
}

}  // extern "C"
