// Reference fills and copies: the extents each function writes, stated plainly.
// On targets without NEON they are also the exported versions; memset and memcpy
// are the platform's fastest way to move the bytes.
#include <string.h>

#include "base/mem_ref.h"

namespace tavo::base::ref {

void mset_x128(void *dst, int val, int size) {
  if (size > 0) memset(dst, val & 0xFF, static_cast<size_t>(size));
}

void mset_x64(void *dst, int val, int64_t size) {
  if (size >= 128) memset(dst, val & 0xFF, static_cast<size_t>(size & ~int64_t{127}));
}

void mset_x64a(void *dst, int val, int64_t size) {
  if (size > 0) memset(dst, val & 0xFF, static_cast<size_t>(size));
}

void mset_x32(void *dst, int val, int size) {
  if (size >= 32) memset(dst, val & 0xFF, static_cast<size_t>(size & ~31));
}

void mset_x32ax4(void *dst, int val, int size) {
  if (size > 0) memset(dst, val & 0xFF, static_cast<size_t>(size));
}

void mclr_x64(void *dst, int size) {
  if (size > 0) memset(dst, 0, static_cast<size_t>(size));
}

// 'dst' need not be 2-byte aligned.
void mset16(void *dst, int val, int cnt) {
  unsigned char *p = static_cast<unsigned char *>(dst);
  const uint16_t v = static_cast<uint16_t>(val);
  for (int i = 0; i < cnt; i++) store<uint16_t>(p + 2 * i, v);
}

namespace {

// Copies h rows of 'row_bytes' bytes; strides in bytes. A picture whose rows are
// contiguous in both source and destination is one run. The row length is a
// ptrdiff_t so that widths of 16-bit samples, doubled, keep their sign.
void copy_rows(unsigned char *d, const unsigned char *s, ptrdiff_t s_dst, ptrdiff_t s_src,
               ptrdiff_t row_bytes, int h) {
  if (row_bytes <= 0 || h <= 0) return;
  if (row_bytes == s_dst && row_bytes == s_src) {
    memcpy(d, s, static_cast<size_t>(row_bytes) * static_cast<size_t>(h));
    return;
  }
  for (int y = 0; y < h; y++) memcpy(d + y * s_dst, s + y * s_src, static_cast<size_t>(row_bytes));
}

}  // namespace

void mcpy_pic(void *dst, const void *src, int s_dst, int s_src, int w, int h) {
  copy_rows(static_cast<unsigned char *>(dst), static_cast<const unsigned char *>(src), s_dst,
            s_src, w, h);
}

void mcpy_pic_16(void *dst, const void *src, int s_dst, int s_src, int w, int h) {
  copy_rows(static_cast<unsigned char *>(dst), static_cast<const unsigned char *>(src),
            ptrdiff_t{2} * s_dst, ptrdiff_t{2} * s_src, ptrdiff_t{2} * w, h);
}

namespace {

// A block of a listed width: each row is a copy of a constant size, which the
// compiler turns into a few register moves instead of a call.
template <int kRowBytes>
void copy_block(unsigned char *d, const unsigned char *s, ptrdiff_t s_dst, ptrdiff_t s_src, int h) {
  for (int y = 0; y < h; y++) __builtin_memcpy(d + y * s_dst, s + y * s_src, kRowBytes);
}

// Block copy of w samples of 'kSample' bytes per row; strides in samples.
template <int kSample>
void copy_block_any(void *dst, const void *src, int s_dst, int s_src, int w, int h) {
  unsigned char *d = static_cast<unsigned char *>(dst);
  const unsigned char *s = static_cast<const unsigned char *>(src);
  const ptrdiff_t sd = ptrdiff_t{kSample} * s_dst, ss = ptrdiff_t{kSample} * s_src;
  switch (w) {
    case 2: return copy_block<2 * kSample>(d, s, sd, ss, h);
    case 4: return copy_block<4 * kSample>(d, s, sd, ss, h);
    case 6: return copy_block<6 * kSample>(d, s, sd, ss, h);
    case 8: return copy_block<8 * kSample>(d, s, sd, ss, h);
    case 12: return copy_block<12 * kSample>(d, s, sd, ss, h);
    case 16: return copy_block<16 * kSample>(d, s, sd, ss, h);
    case 24: return copy_block<24 * kSample>(d, s, sd, ss, h);
    case 32: return copy_block<32 * kSample>(d, s, sd, ss, h);
    case 48: return copy_block<48 * kSample>(d, s, sd, ss, h);
    case 64: return copy_block<64 * kSample>(d, s, sd, ss, h);
    default: copy_rows(d, s, sd, ss, ptrdiff_t{kSample} * w, h);
  }
}

}  // namespace

void mcpy_blk(void *dst, const void *src, int s_dst, int s_src, int w, int h) {
  copy_block_any<1>(dst, src, s_dst, s_src, w, h);
}

void mcpy_blk_16(void *dst, const void *src, int s_dst, int s_src, int w, int h) {
  copy_block_any<2>(dst, src, s_dst, s_src, w, h);
}

}  // namespace tavo::base::ref
