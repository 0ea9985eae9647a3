// The key-frame rules as plainly as they can be stated: every position of the
// window examined byte by byte. The library's faster scan must agree with it.
#ifndef TAVO_TESTS_UTIL_KEYFRAME_MODEL_H
#define TAVO_TESTS_UTIL_KEYFRAME_MODEL_H

#include <stdint.h>

namespace tavo::test {

inline int model_is_vkeyfrm(int mt, const uint8_t *d, int len) {
  const int64_t n = len;  // len - 7 must not overflow for the most negative len
  auto zero_pair = [&](int64_t p) { return d[p] == 0 && d[p + 1] == 0; };
  auto short_header = [&](int64_t p) { return zero_pair(p) && (d[p + 2] & 0xFC) == 0x80; };
  switch (mt) {
    case 104:
      for (int64_t p = 0; p <= n - 4; p++) {
        if (!zero_pair(p) || d[p + 2] != 1) continue;
        const int t = d[p + 3] & 31;
        if (t == 5) return 1;
        if (t == 1) return 0;
      }
      return 0;
    case 120:
      for (int64_t p = 0; p <= n - 4; p++) {
        if (!zero_pair(p) || d[p + 2] != 1) continue;
        const int t = (d[p + 3] >> 1) & 63;
        if (t >= 32) continue;  // non-VCL
        return t == 19 || t == 20;
      }
      return 0;
    case 102:
      for (int64_t p = 0; p <= n - 5; p++) {
        if (!zero_pair(p)) continue;
        if (short_header(p)) {
          if ((d[p + 3] & 3) != 2) return 0;
          if (((d[p + 4] >> 2) & 7) == 7) continue;
          return (d[p + 4] >> 1 & 1) == 0;
        }
        if (d[p + 2] == 1 && d[p + 3] == 0xB6) return (d[p + 4] >> 6) == 0;
      }
      return 0;
    case 103:
    case 111:
      for (int64_t p = 0; p <= n - 7; p++) {
        if (!short_header(p)) continue;
        if ((d[p + 3] & 3) != 2) return 0;
        const int a = d[p + 4];
        if (((a >> 2) & 7) != 7) return (a >> 1 & 1) == 0;
        const int u = (a & 3) << 1 | d[p + 5] >> 7;
        if (u == 1) return p + 7 < n && ((d[p + 7] >> 2) & 7) == 0;
        return ((d[p + 5] >> 4) & 7) == 0;
      }
      return 0;
    case 105:
    case 110: return n >= 1 && (d[0] & 0xC0) == 0;
    case 106: return n >= 1 && (d[0] & 0x80) == 0;
    case 122: return 1;
    default: return 0;
  }
}

}  // namespace tavo::test

#endif  // TAVO_TESTS_UTIL_KEYFRAME_MODEL_H
