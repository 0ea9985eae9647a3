// Picture buffers: creation in default or caller memory, clearing of margins and
// borders, re-shaping inside the block, and release through the free callback.
#include <stdlib.h>
#include <string.h>

#include "buffer/callbacks.h"
#include "buffer/geometry.h"
#include "buffer/refcount.h"

namespace tavo::buffer {
namespace {

// Runs as the destroy function handed to obj_start. The block goes back through the picture's own
// cb_free, together with the aux value stored for it. The record came from calloc and must be
// freed last, since cb_free and base are read from it.
void destroy(tavo_imgb *img) {
  if (img->base[0]) img->cb_free(img->base[0], img->aux_base[0]);
  free(img);
}

// The early return also keeps a negative width from turning into a huge size_t in memset.
void zero_rows(unsigned char *p, ptrdiff_t stride, ptrdiff_t bytes, int rows) {
  if (bytes <= 0) return;
  for (int r = 0; r < rows; r++) memset(p + r * stride, 0, static_cast<size_t>(bytes));
}

// pad_words is null when the caller gave no padding, which makes the border clearing a no-op.
int option_from_layout(tavo_imgb *img, int opt, const Layout &l) {
  return tavo_imgb_option(img, opt, l.np, l.w, l.h, l.aw, l.ah, l.pad_words, l.unit);
}

}  // namespace
}  // namespace tavo::buffer

using namespace tavo::buffer;

extern "C" {

TAVO_API tavo_imgb *tavo_imgb_create(int w, int h, int cs, int opt, const int *align,
                                     const int *pad, tavo_fn_alloc cb_alloc, tavo_fn_free cb_free,
                                     int *err) {
  int dummy;
  // rc always refers to something writable, so the paths below can set it without testing err.
  int &rc = err ? *err : dummy;
  if (!choose_aligned_callbacks(&cb_alloc, &cb_free)) {
    rc = TAVO_ERR_BADARG;
    return nullptr;
  }
  // The layout is checked before anything is allocated.
  Layout l;
  if ((rc = plan_layout(cs, w, h, align, pad, &l)) != TAVO_OK) return nullptr;

  tavo_imgb *img = static_cast<tavo_imgb *>(calloc(1, sizeof(tavo_imgb)));
  if (!img) {
    rc = TAVO_ERR_NOMEM;
    return nullptr;
  }
  // Stays 0 unless the allocator sets it, and place_planes then leaves every companion entry 0.
  uintptr_t aux = 0;
  unsigned char *block =
      static_cast<unsigned char *>(cb_alloc(static_cast<unsigned>(l.size), &aux));
  if (!block) {
    free(img);
    rc = TAVO_ERR_ALLOC;
    return nullptr;
  }
  img->size = l.size;
  img->cb_alloc = cb_alloc;
  img->cb_free = cb_free;
  place_planes(img, cs, w, h, l, block, aux);
  if (opt) {
    // Runs before obj_start, so a failure here undoes the block and the record by hand, not
    // through release.
    const int orc = option_from_layout(img, opt, l);
    if (orc != TAVO_OK) {
      cb_free(block, aux);
      free(img);
      rc = orc;
      return nullptr;
    }
  }
  obj_start<tavo_imgb, destroy>(img);
  rc = TAVO_OK;
  return img;
}

TAVO_API int tavo_imgb_option(tavo_imgb *img, int opt, int np, const int w[4], const int h[4],
                              const int aw[4], const int ah[4], const int pad[4],
                              const int unit[4]) {
  if (opt & TAVO_IMGB_OPT_CLR_MARGIN) {
    if (!is_yuv(img->cs) && !is_packed(img->cs)) return TAVO_ERR_UNSUPPORTED;
    // A packed picture has one plane whose picture size is the record's.
    const int planes = is_yuv(img->cs) ? np : 1;
    for (int i = 0; i < planes; i++) {
      unsigned char *a = static_cast<unsigned char *>(img->addr[i]);
      const ptrdiff_t stride = img->stride[i], s = hi16(unit[i]);
      const int pw = is_yuv(img->cs) ? w[i] : img->w, ph = is_yuv(img->cs) ? h[i] : img->h;
      // Right margin first, then the rows below across the full aligned width, which covers the
      // corner. With pw 6, aw 8 and s 2, the first call clears 4 bytes from byte 12 of each
      // picture row.
      if (pw < aw[i]) zero_rows(a + pw * s, stride, (aw[i] - pw) * s, ph);
      if (ph < ah[i]) zero_rows(a + ph * stride, stride, aw[i] * s, ah[i] - ph);
    }
  }
  if ((opt & TAVO_IMGB_OPT_CLR_PAD) && pad) {
    for (int i = 0; i < np; i++) {
      if (!pad[i]) continue;
      unsigned char *b = static_cast<unsigned char *>(img->base[i]);
      const ptrdiff_t stride = img->stride[i], s = hi16(unit[i]);
      const int pad_h = hi16(pad[i]), pad_v = lo16(pad[i]);
      if (pad_v > 0) {
        // The top and bottom bands span the whole stride and so include the corners; the side
        // strips below need only the ah rows between them.
        zero_rows(b, stride, stride, pad_v);
        zero_rows(b + (pad_v + ah[i]) * stride, stride, stride, pad_v);
      }
      unsigned char *row = b + pad_v * stride;
      zero_rows(row, stride, pad_h * s, ah[i]);
      // With pad_h 16, aw 64 and s 1 the stride is 96: the left strip is bytes 0 to 15, the right
      // one bytes 80 to 95.
      zero_rows(row + (pad_h + aw[i]) * s, stride, pad_h * s, ah[i]);
    }
  }
  return TAVO_OK;
}

TAVO_API int tavo_imgb_rebirth(tavo_imgb *img, int w, int h, int cs, int opt, const int *align,
                               const int *pad) {
  // The arguments are judged first, so a bad layout is reported as such even
  // without a buffer.
  Layout l;
  int rc = plan_layout(cs, w, h, align, pad, &l);
  if (rc == TAVO_OK && !img) rc = TAVO_ERR_BADARG;
  if (rc != TAVO_OK) return rc;

  // Holds a reference while the record is rewritten; every return from here on must release it.
  img->addref(img);
  // img->size stays the size of the block as created, because place_planes does not touch it. A
  // picture made smaller can therefore grow again up to that size.
  if (l.size > img->size) {
    img->release(img);
    return TAVO_ERR_NOMEM;
  }
  // The new geometry goes into a scratch record first: a failure leaves the buffer
  // as it was.
  tavo_imgb scratch;
  memset(&scratch, 0, sizeof scratch);
  place_planes(&scratch, cs, w, h, l, static_cast<unsigned char *>(img->base[0]), img->aux_base[0]);
  if (opt && (rc = option_from_layout(&scratch, opt, l)) != TAVO_OK) {
    img->release(img);
    return rc;
  }
  // Plane 0 starts at the block's first byte, so base[0] and aux_base[0] remain the pair that
  // destroy gives to cb_free.
  place_planes(img, cs, w, h, l, static_cast<unsigned char *>(img->base[0]), img->aux_base[0]);
  img->release(img);
  return TAVO_OK;
}

}  // extern "C"
