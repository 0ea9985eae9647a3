// The digest of a picture: its visible rows, plane by plane, less the columns and
// rows that x and y leave out.
#include <algorithm>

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
    // Chroma takes the 4:2:0 amounts, in bytes, whatever the format. They fit the
    // chroma rows of every format but 4:1:1, whose rows hold (w + 3) >> 2 samples:
    // there the row ends the count, so that no stride padding (or, for the last row
    // of the block, memory beyond it) enters the digest.
    const int end = static_cast<int>((int64_t{img->h} + 1) >> 1);
    int64_t bytes = (int64_t{img->w} - img->x + 1) >> 1;
    if (img->cs == TAVO_CF_YUV411) bytes = std::min(bytes, (int64_t{img->w} + 3) >> 2);
    for (int i = 1; i <= 2; i++)
      digest_rows(&ctx, img->addr[i], img->stride[i], img->y >> 1, end, static_cast<int>(bytes));
  }
  tavo_md5_finish(&ctx, digest);
  return TAVO_OK;
}

}  // extern "C"
