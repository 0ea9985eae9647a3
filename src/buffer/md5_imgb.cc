// The digest of a picture: its visible rows, plane by plane, less the columns and
// rows that x and y leave out.
#include "buffer/geometry.h"
#include "tavo/buffer.h"

namespace {

void digest_rows(tavo_md5 *ctx, const void *addr, int stride, int first, int end, int bytes) {
  if (bytes <= 0) return;
  const unsigned char *p = static_cast<const unsigned char *>(addr);
  for (int r = first; r < end; r++)
    tavo_md5_update(ctx, p + ptrdiff_t{r} * stride, static_cast<unsigned>(bytes));
}

}  // namespace

extern "C" {

TAVO_API int tavo_md5_imgb(const tavo_imgb *img, unsigned char digest[16]) {
  if (!tavo::buffer::is_yuv(img->cs)) return TAVO_ERR_UNSUPPORTED;
  tavo_md5 ctx;
  tavo_md5_init(&ctx);
  digest_rows(&ctx, img->addr[0], img->stride[0], img->y, img->h, img->w - img->x);
  if (img->cs != TAVO_CF_YUV400 && img->cs != TAVO_CF_YUV400_16) {
    // Chroma takes the 4:2:0 amounts, in bytes, whatever the format.
    const int end = static_cast<int>((int64_t{img->h} + 1) >> 1);
    const int bytes = static_cast<int>((int64_t{img->w} - img->x + 1) >> 1);
    for (int i = 1; i <= 2; i++)
      digest_rows(&ctx, img->addr[i], img->stride[i], img->y >> 1, end, bytes);
  }
  tavo_md5_finish(&ctx, digest);
  return TAVO_OK;
}

}  // extern "C"
