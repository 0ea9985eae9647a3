// The picture the replication benchmarks work on: 1920x1080 4:2:0, every plane padded
// by 32 samples and rows, filled with a pattern.
#ifndef TAVO_BENCH_BUFFER_EXPAND_PICTURE_H
#define TAVO_BENCH_BUFFER_EXPAND_PICTURE_H

#include <string.h>

#include "tavo/buffer.h"

namespace tavo::bench {

constexpr int kPad32[4] = {32 << 16 | 32, 32 << 16 | 32, 32 << 16 | 32, 0};

inline tavo_imgb *make_expand_picture(int cs = TAVO_CF_YUV420) {
  tavo_imgb *img = tavo_imgb_create(1920, 1080, cs, 0, nullptr, kPad32, nullptr, nullptr, nullptr);
  if (img)
    for (int i = 0; i < img->size; i++) static_cast<unsigned char *>(img->base[0])[i] = i * 7;
  return img;
}

// Bytes of the padding border, what one replication writes.
inline double border_bytes(const tavo_imgb *img) {
  double all = 0, picture = 0;
  const int planes = img->cs == TAVO_CF_YUV400 ? 1 : 3;
  const int s = img->cs == TAVO_CF_P010 ? 2 : 1;
  for (int i = 0; i < planes; i++) {
    all += double(img->stride[i]) * img->rows[i];
    picture += double(img->stride[i] - 64 * s) * (img->rows[i] - 64);
  }
  return all - picture;
}

}  // namespace tavo::bench

#endif  // TAVO_BENCH_BUFFER_EXPAND_PICTURE_H
