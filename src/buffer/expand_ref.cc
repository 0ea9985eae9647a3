// Reference row primitives of edge replication: one fill or copy per row, with the
// platform's memset and memcpy and the 16-bit fill, as the definition states them.
// The usual border widths get rows of a fixed length, which the compiler writes as a
// few vector stores in place of a call per row.
#include <string.h>

#include "base/common.h"
#include "base/mem_ref.h"
#include "buffer/expand_ref.h"

namespace tavo::buffer::ref {

namespace {

// 'rows' rows of kLen bytes (kLen > 0) or of 'len' bytes (kLen 0). A fixed length lets
// the compiler write each row as a few vector stores instead of a call.
template <int kLen>
void fill_rows(const unsigned char *s, unsigned char *d, int rows, ptrdiff_t stride, int len) {
  for (int r = 0; r < rows; r++) {
    const ptrdiff_t at = r * stride;
    if constexpr (kLen > 0)
      __builtin_memset(d + at, s[at], kLen);
    else
      memset(d + at, s[at], static_cast<size_t>(len));
  }
}

}  // namespace

void expand_ver(const void *src, void *dst, int rows, int stride, int len) {
  const unsigned char *s = static_cast<const unsigned char *>(src);
  unsigned char *d = static_cast<unsigned char *>(dst);
  switch (len) {
    case 8: return fill_rows<8>(s, d, rows, stride, len);
    case 16: return fill_rows<16>(s, d, rows, stride, len);
    case 32: return fill_rows<32>(s, d, rows, stride, len);
    case 64: return fill_rows<64>(s, d, rows, stride, len);
    default:
      if (len > 0) fill_rows<0>(s, d, rows, stride, len);
  }
}

namespace {

// The 16-bit form: a fixed count (kCnt > 0) is written inline, any other with the
// 16-bit fill.
template <int kCnt>
void fill_rows_16(const unsigned char *s, unsigned char *d, int rows, ptrdiff_t step, int cnt) {
  for (int r = 0; r < rows; r++) {
    const uint16_t v = load<uint16_t>(s + r * step);
    unsigned char *p = d + r * step;
    if constexpr (kCnt > 0)
      for (int i = 0; i < kCnt; i++) store<uint16_t>(p + 2 * i, v);
    else
      base::ref::mset16(p, v, cnt);
  }
}

}  // namespace

void expand_ver_16(const void *src, void *dst, int rows, int stride, int len) {
  const unsigned char *s = static_cast<const unsigned char *>(src);
  unsigned char *d = static_cast<unsigned char *>(dst);
  // Rows of 16-bit samples lie an even number of bytes apart.
  const ptrdiff_t step = (ptrdiff_t{stride} + 1) & ~ptrdiff_t{1};
  switch (len) {
    case 4: return fill_rows_16<4>(s, d, rows, step, len);
    case 8: return fill_rows_16<8>(s, d, rows, step, len);
    case 16: return fill_rows_16<16>(s, d, rows, step, len);
    case 32: return fill_rows_16<32>(s, d, rows, step, len);
    default:
      if (len > 0) fill_rows_16<0>(s, d, rows, step, len);
  }
}

void expand_hor(const void *src, void *dst, int len, int count) {
  if (len <= 0) return;
  unsigned char *d = static_cast<unsigned char *>(dst);
  for (int i = 0; i < count; i++) memcpy(d + ptrdiff_t{i} * len, src, static_cast<size_t>(len));
}

}  // namespace tavo::buffer::ref
