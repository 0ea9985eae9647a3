// Edge replication of a picture's padding border, and the exported row primitives.
#include <algorithm>

#include "base/common.h"
#include "buffer/expand.h"
#include "buffer/geometry.h"
#if TAVO_HAVE_NEON
#include "buffer/expand_neon.h"
#elif TAVO_X86_LEVEL >= 2
#include "buffer/expand_x86.h"
#endif

namespace tavo::buffer {
namespace impl = TAVO_KERNELS;
namespace {

// The primitives that the exported functions run on.
constexpr ExpandKernels kExpand = {impl::expand_ver, impl::expand_ver_16, impl::expand_hor};

// Replicates the edges of one plane. w x h is the extent to replicate from (in
// samples and rows), pad_h and pad_v the border widths asked for. Both are first
// clipped to the plane itself: its own padding is where addr lies inside the block
// (rows above it and bytes left of it), its aligned size what the stride and rows
// leave beside that padding. So whatever extents and widths come in, every write
// stays inside the plane's rows x stride bytes from base.
void expand_plane(const ExpandKernels &k, unsigned char *base, unsigned char *addr, int stride,
                  int rows, int s, int w, int h, int pad_h, int pad_v) {
  if (!base || !addr || stride <= 0 || addr < base) return;
  const ptrdiff_t offset = addr - base;
  const ptrdiff_t own_py = offset / stride, own_px = offset % stride;
  const ptrdiff_t own_w = (stride - 2 * own_px) / s, own_h = rows - 2 * own_py;
  w = static_cast<int>(std::min<ptrdiff_t>(w, own_w));
  h = static_cast<int>(std::min<ptrdiff_t>(h, own_h));
  pad_h = static_cast<int>(std::min<ptrdiff_t>(pad_h, own_px / s));
  pad_v = static_cast<int>(std::min<ptrdiff_t>(pad_v, own_py));
  if (w <= 0 || h <= 0) return;

  const auto ver = s == 2 ? k.ver_16 : k.ver;
  if (pad_h > 0) {
    // The 16-bit fill steps from row to row by the stride rounded up to even. A plane
    // with an odd stride (an 8-bit picture whose cs a caller set to a 16-bit format)
    // would drift a byte per row and leave its rows: fill it one row at a time.
    const int run = s == 2 && (stride & 1) ? 1 : h;
    for (int r = 0; r < h; r += run) {
      unsigned char *row = addr + ptrdiff_t{r} * stride;
      const int n = std::min(run, h - r);
      ver(row, row - pad_h * s, n, stride, pad_h);
      ver(row + (w - 1) * s, row + w * s, n, stride, pad_h);
    }
  }
  if (pad_v > 0) {
    // Whole padded rows, after the side fills so that the corners take the corner
    // samples.
    unsigned char *first = addr - own_px;
    unsigned char *last = first + ptrdiff_t{h - 1} * stride;
    k.hor(first, first - ptrdiff_t{pad_v} * stride, stride, pad_v);
    k.hor(last, last + stride, stride, pad_v);
  }
}

}  // namespace

int expand_picture(tavo_imgb *img, const int pad[4], const ExpandKernels &k) {
  // The extents follow from the aligned luma size by the format's subsampling.
  int w[4] = {img->aw}, h[4] = {img->ah}, np = 0, unit[4];
  if (!is_yuv(img->cs)) return TAVO_ERR_UNSUPPORTED;
  const int rc = tavo_imgb_get_dimension(img->cs, w, h, &np, unit);
  if (rc) return rc;
  if (!pad) return TAVO_OK;
  const int s = yuv_sample_bytes(img->cs);
  for (int i = 0; i < np; i++)
    expand_plane(k, static_cast<unsigned char *>(img->base[i]),
                 static_cast<unsigned char *>(img->addr[i]), img->stride[i], img->rows[i], s, w[i],
                 h[i], hi16(pad[i]), lo16(pad[i]));
  return TAVO_OK;
}

}  // namespace tavo::buffer

using namespace tavo::buffer;

extern "C" {

TAVO_API void tavo_imgb_expand_ver(const void *src, void *dst, int rows, int stride, int len) {
  impl::expand_ver(src, dst, rows, stride, len);
}

TAVO_API void tavo_imgb_expand_ver_16(const void *src, void *dst, int rows, int stride, int len) {
  impl::expand_ver_16(src, dst, rows, stride, len);
}

TAVO_API void tavo_imgb_expand_hor(const void *src, void *dst, int len, int count) {
  impl::expand_hor(src, dst, len, count);
}

TAVO_API int tavo_imgb_expand(tavo_imgb *img, const int pad[4]) {
  return expand_picture(img, pad, kExpand);
}

}  // extern "C"
