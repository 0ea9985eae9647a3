// Plane geometry of a picture: the one computation behind creation, re-shaping and
// edge replication.
#ifndef TAVO_SRC_BUFFER_GEOMETRY_H
#define TAVO_SRC_BUFFER_GEOMETRY_H

#include "tavo/buffer.h"

namespace tavo::buffer {

constexpr bool is_yuv(int cs) { return cs >= 10 && cs <= 99; }
constexpr bool is_packed(int cs) { return cs >= 100 && cs <= 599; }

// Half-words of alignment, padding and unit words. The high half keeps its sign, so
// a word with bit 31 set reads as a negative value and is refused.
constexpr int hi16(int word) { return word >> 16; }
constexpr int lo16(int word) { return word & 0xFFFF; }

// Bytes per pixel of a packed code, by range.
constexpr int packed_bytes(int cs) { return cs < 300 ? 2 : cs < 400 ? 4 : cs < 500 ? 3 : 4; }

// Bytes per sample of a YUV code.
constexpr int yuv_sample_bytes(int cs) { return cs == 20 || (cs >= 60 && cs <= 64) ? 2 : 1; }

// Everything the layout of one picture needs, per plane: picture size w x h in
// samples, aligned size aw x ah, unit word, padding word as given (0 without one),
// padding px in bytes and py in rows, stride in bytes and rows.
struct Layout {
  int np = 0;
  int w[4] = {}, h[4] = {}, aw[4] = {}, ah[4] = {};
  int unit[4] = {}, pad[4] = {};
  int px[4] = {}, py[4] = {};
  int stride[4] = {}, rows[4] = {};
  int size = 0;
  const int *pad_words = nullptr;  // the caller's padding array, or null
};

// Computes the layout of a w x h picture in format cs. Returns 0;
// TAVO_ERR_UNSUPPORTED for a format that cannot be created; TAVO_ERR_BADARG for a
// negative size, a negative alignment or padding half-word, or a layout whose
// strides, rows or total size exceed INT_MAX.
int plan_layout(int cs, int w, int h, const int *align, const int *pad, Layout *out);

// Fills the geometry fields of 'img' (w, h, cs, x and y 0, aw, ah, and every plane
// entry, those beyond the plane count 0) for planes laid out from 'block', with the
// companion value 'aux' of the block (0: every companion entry 0). Leaves the header,
// callbacks, size and reserved area alone.
void place_planes(tavo_imgb *img, int cs, int w, int h, const Layout &l, unsigned char *block,
                  uintptr_t aux);

}  // namespace tavo::buffer

#endif  // TAVO_SRC_BUFFER_GEOMETRY_H
