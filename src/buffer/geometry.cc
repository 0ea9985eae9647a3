// Color-format plane geometry and the layout of a picture's block.
#include <limits.h>

#include "buffer/geometry.h"

namespace tavo::buffer {
namespace {

// Chroma subsampling of a YUV code: plane 1 and 2 widths are (w + 2^sx - 1) >> sx,
// heights likewise with sy.
struct YuvFormat {
  int cs;
  int planes;
  int sx, sy;
  int unit;
};
constexpr YuvFormat kYuvFormats[] = {
    {TAVO_CF_YUV400, 1, 0, 0, 0x10001},    {TAVO_CF_YUV420, 3, 1, 1, 0x10001},
    {TAVO_CF_YUV422, 3, 1, 0, 0x10001},    {TAVO_CF_YUV444, 3, 0, 0, 0x10001},
    {TAVO_CF_YUV440, 3, 0, 1, 0x10001},    {TAVO_CF_YUV400_16, 1, 0, 0, 0x20001},
    {TAVO_CF_YUV411, 3, 2, 0, 0x10001},    {TAVO_CF_YUV420A8, 4, 1, 1, 0x10001},
    {TAVO_CF_YUV422A8, 4, 1, 0, 0x10001},  {TAVO_CF_YUV444A8, 4, 0, 0, 0x10001},
    {TAVO_CF_YUV440A8, 4, 0, 1, 0x10001},  {TAVO_CF_P010, 3, 1, 1, 0x20001},
    {TAVO_CF_P210, 3, 1, 0, 0x20001},      {TAVO_CF_P410, 3, 0, 0, 0x20001},
    {TAVO_CF_YUV420_16, 3, 1, 1, 0x20001}, {TAVO_CF_YUV422_16, 3, 1, 0, 0x20001},
    {TAVO_CF_RGB888, 1, 0, 0, 0x30001},
};

const YuvFormat *find_format(int cs) {
  for (const YuvFormat &f : kYuvFormats)
    if (f.cs == cs) return &f;
  return nullptr;
}

// Rounds up with the arithmetic shift the geometry is defined by; widened so that
// sizes near INT_MAX do not overflow.
int subsample(int v, int shift) {
  return static_cast<int>((int64_t{v} + (int64_t{1} << shift) - 1) >> shift);
}

// (x + A - 1) & ~(A - 1), applied to any A >= 0 as given: 0 yields 0.
int64_t align_up(int64_t x, int64_t a) { return (x + a - 1) & ~(a - 1); }

}  // namespace

int plan_layout(int cs, int w, int h, const int *align, const int *pad, Layout *out) {
  Layout l;
  l.pad_words = pad;
  l.w[0] = w;
  l.h[0] = h;
  if (is_yuv(cs)) {
    const int rc = tavo_imgb_get_dimension(cs, l.w, l.h, &l.np, l.unit);
    if (rc) return rc;
  } else if (is_packed(cs)) {
    l.np = 1;
    l.unit[0] = packed_bytes(cs) * 65536 + 1;
  } else {
    return TAVO_ERR_UNSUPPORTED;
  }
  if (w < 0 || h < 0) return TAVO_ERR_BADARG;

  int64_t total = 0;
  for (int i = 0; i < l.np; i++) {
    const int s = hi16(l.unit[i]), rf = lo16(l.unit[i]);
    int64_t aw = l.w[i], ah = l.h[i];
    if (align) {
      if (hi16(align[i]) < 0) return TAVO_ERR_BADARG;
      aw = align_up(aw, hi16(align[i]));
      ah = align_up(ah, lo16(align[i]));
    }
    int64_t px = 0, py = 0;
    if (pad) {
      if (hi16(pad[i]) < 0) return TAVO_ERR_BADARG;
      l.pad[i] = pad[i];
      px = int64_t{s} * hi16(pad[i]);
      py = int64_t{rf} * lo16(pad[i]);
    }
    const int64_t stride = aw * s + 2 * px, rows = ah * rf + 2 * py;
    total += stride * rows;
    // Every later offset is computed in int: refuse any layout that does not fit.
    if (stride > INT_MAX || rows > INT_MAX || total > INT_MAX) return TAVO_ERR_BADARG;
    l.aw[i] = static_cast<int>(aw);
    l.ah[i] = static_cast<int>(ah);
    l.px[i] = static_cast<int>(px);
    l.py[i] = static_cast<int>(py);
    l.stride[i] = static_cast<int>(stride);
    l.rows[i] = static_cast<int>(rows);
  }
  l.size = static_cast<int>(total);
  *out = l;
  return TAVO_OK;
}

void place_planes(tavo_imgb *img, int cs, int w, int h, const Layout &l, unsigned char *block,
                  uintptr_t aux) {
  img->w = w;
  img->h = h;
  img->x = 0;
  img->y = 0;
  img->cs = cs;
  img->aw = l.aw[0];
  img->ah = l.ah[0];
  size_t offset = 0;  // of base[i] in the block
  for (int i = 0; i < 4; i++) {
    if (i >= l.np) {
      img->stride[i] = img->rows[i] = 0;
      img->base[i] = img->addr[i] = nullptr;
      img->aux_base[i] = img->aux_addr[i] = 0;
      continue;
    }
    const size_t first = static_cast<size_t>(l.py[i]) * static_cast<size_t>(l.stride[i]) +
                         static_cast<size_t>(l.px[i]);
    img->stride[i] = l.stride[i];
    img->rows[i] = l.rows[i];
    img->base[i] = block + offset;
    img->addr[i] = block + offset + first;
    img->aux_base[i] = aux ? aux + offset : 0;
    img->aux_addr[i] = aux ? aux + offset + first : 0;
    offset += static_cast<size_t>(l.stride[i]) * static_cast<size_t>(l.rows[i]);
  }
}

}  // namespace tavo::buffer

using namespace tavo::buffer;

extern "C" {

TAVO_API int tavo_imgb_get_dimension(int cs, int w[4], int h[4], int *np, int unit[4]) {
  const YuvFormat *f = find_format(cs);
  if (!f) return TAVO_ERR_UNSUPPORTED;
  for (int i = 1; i < f->planes; i++) {
    // Plane 3 is alpha at full size.
    const bool chroma = i < 3;
    w[i] = chroma ? subsample(w[0], f->sx) : w[0];
    h[i] = chroma ? subsample(h[0], f->sy) : h[0];
  }
  for (int i = 0; i < f->planes; i++) unit[i] = f->unit;
  *np = f->planes;
  return TAVO_OK;
}

}  // extern "C"
