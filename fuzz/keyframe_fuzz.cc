// tavo_is_vkeyfrm on arbitrary frames, for every media-type code: the frame lies at
// the very end of its own allocation, so any read at or beyond data + len is a heap
// overflow, and each answer is compared with a plain model of the documented rules
// that examines every position in turn.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <initializer_list>

#include "fuzz_check.h"
#include "tavo/util.h"

namespace {

bool zero2(const uint8_t *d, int p) { return d[p] == 0 && d[p + 1] == 0; }
bool short_header(uint8_t c) { return (c & 0xFC) == 0x80; }

int model_h264(const uint8_t *d, int len) {
  for (int p = 0; p + 4 <= len; p++) {
    if (!zero2(d, p) || d[p + 2] != 1) continue;
    const int t = d[p + 3] & 31;
    if (t == 5) return 1;
    if (t == 1) return 0;
  }
  return 0;
}

int model_hevc(const uint8_t *d, int len) {
  for (int p = 0; p + 4 <= len; p++) {
    if (!zero2(d, p) || d[p + 2] != 1) continue;
    const int t = (d[p + 3] >> 1) & 63;
    if (t < 32) return t == 19 || t == 20;
  }
  return 0;
}

int model_mpeg4(const uint8_t *d, int len) {
  for (int p = 0; p + 5 <= len; p++) {
    if (!zero2(d, p)) continue;
    if (short_header(d[p + 2])) {
      if ((d[p + 3] & 3) != 2) return 0;
      if (((d[p + 4] >> 2) & 7) == 7) continue;
      return (d[p + 4] >> 1 & 1) == 0;
    }
    if (d[p + 2] == 1 && d[p + 3] == 0xB6) return (d[p + 4] >> 6) == 0;
  }
  return 0;
}

int model_h263(const uint8_t *d, int len) {
  for (int p = 0; p + 7 <= len; p++) {
    if (!zero2(d, p) || !short_header(d[p + 2])) continue;
    if ((d[p + 3] & 3) != 2) return 0;
    const uint8_t a = d[p + 4];
    if (((a >> 2) & 7) != 7) return (a >> 1 & 1) == 0;
    const int ufep = (a & 3) << 1 | d[p + 5] >> 7;
    if (ufep == 1) return p + 7 < len && ((d[p + 7] >> 2) & 7) == 0;
    return ((d[p + 5] >> 4) & 7) == 0;
  }
  return 0;
}

int model(int mt, const uint8_t *d, int len) {
  switch (mt) {
    case 102: return model_mpeg4(d, len);
    case 103:
    case 111: return model_h263(d, len);
    case 104: return model_h264(d, len);
    case 105:
    case 110: return len > 0 && d[0] < 0x40;
    case 106: return len > 0 && d[0] < 0x80;
    case 120: return model_hevc(d, len);
    case 122: return 1;
    default: return 0;
  }
}

void check(int mt, const uint8_t *d, int len) {
  const int got = tavo_is_vkeyfrm(mt, d, len);
  const int want = model(mt, d, len);
  FUZZ_CHECK(got == want, "media type %d, %d bytes: got %d, want %d", mt, len, got, want);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size > (1u << 20)) return 0;
  const int len = static_cast<int>(size);
  // An exact copy, so the frame ends where its allocation ends.
  uint8_t *frame = static_cast<uint8_t *>(malloc(size ? size : 1));
  memcpy(frame, data, size);

  for (int mt = 100; mt <= 299; mt++) check(mt, frame, len);
  for (int mt : {0, -1, 99, 300, 1100, 3006, INT32_MIN, INT32_MAX}) check(mt, frame, len);
  // Shorter frames: the last n bytes, which also end where the allocation ends, and
  // the first n bytes with the rest of the frame still behind them in memory, which no
  // answer may depend on.
  if (len <= 64) {
    for (int n = 0; n < len; n++) {
      for (int mt : {102, 103, 104, 105, 106, 110, 111, 120}) {
        check(mt, frame + len - n, n);
        check(mt, frame, n);
      }
    }
  }
  free(frame);
  return 0;
}
