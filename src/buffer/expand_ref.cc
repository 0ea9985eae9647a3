// Reference row primitives of edge replication: one fill or copy per row, with the
// platform's memset and memcpy (and the 16-bit fill), as the definition states them.
#include <string.h>

#include "base/mem.h"
#include "buffer/expand.h"

namespace tavo {
namespace ref {

void expand_ver(const void *src, void *dst, int rows, int stride, int len) {
  if (len <= 0) return;
  const unsigned char *s = static_cast<const unsigned char *>(src);
  unsigned char *d = static_cast<unsigned char *>(dst);
  for (int r = 0; r < rows; r++) {
    const ptrdiff_t at = ptrdiff_t{r} * stride;
    memset(d + at, s[at], static_cast<size_t>(len));
  }
}

void expand_ver_16(const void *src, void *dst, int rows, int stride, int len) {
  if (len <= 0) return;
  const unsigned char *s = static_cast<const unsigned char *>(src);
  unsigned char *d = static_cast<unsigned char *>(dst);
  // Rows of 16-bit samples lie an even number of bytes apart.
  const ptrdiff_t step = (ptrdiff_t{stride} + 1) & ~ptrdiff_t{1};
  for (int r = 0; r < rows; r++) mset16(d + r * step, load<uint16_t>(s + r * step), len);
}

void expand_hor(const void *src, void *dst, int len, int count) {
  if (len <= 0) return;
  unsigned char *d = static_cast<unsigned char *>(dst);
  for (int i = 0; i < count; i++) memcpy(d + ptrdiff_t{i} * len, src, static_cast<size_t>(len));
}

}  // namespace ref
}  // namespace tavo
