// Key-frame detection from the first start codes and picture headers of a frame.
//
// A start code at position p is two zero bytes at p and p + 1 and a third byte at
// p + 2 that the format accepts; the format also reads a few bytes after it. Each
// rule fixes how many bytes a position needs (its window w) and only examines
// positions 0 to len - w, so every byte it reads lies within the data.
#include <stdint.h>

#include "base/common.h"
#include "tavo/util.h"

namespace tavo {
namespace {

// The first position p in [from, last] with d[p] == d[p + 1] == 0 and third(d[p + 2]),
// or -1. 'third' must reject 0. Reads d[from .. last + 2] at most.
//
// Compressed data rarely holds zero bytes, so the scan looks at every third byte:
// when d[p + 2] is not zero, neither p + 1 nor p + 2 can begin a code (both need a
// zero there), and p itself is settled by d[p + 2], d[p + 1] and d[p].
template <typename Third>
TAVO_INLINE int find_code(const uint8_t *d, int from, int last, Third third) {
  int p = from;
  while (p <= last) {
    const uint8_t c = d[p + 2];
    if (c == 0) {
      p += 1;
    } else {
      if (third(c) && d[p + 1] == 0 && d[p] == 0) return p;
      p += 3;
    }
  }
  return -1;
}

TAVO_INLINE bool is_one(uint8_t c) { return c == 1; }
// The last byte of a 22-bit picture start code 0000 0000 0000 0000 1000 00.
TAVO_INLINE bool is_short_header(uint8_t c) { return (c & 0xFC) == 0x80; }

int h264_key(const uint8_t *d, int len) {
  if (len < 4) return 0;
  const int last = len - 4;
  for (int p = find_code(d, 0, last, is_one); p >= 0; p = find_code(d, p + 1, last, is_one)) {
    const int type = d[p + 3] & 31;
    if (type == 5) return 1;  // slice of an IDR picture
    if (type == 1) return 0;  // slice of another picture
    // Parameter sets, SEI, delimiters, data partitions: the slice comes later.
  }
  return 0;
}

int hevc_key(const uint8_t *d, int len) {
  if (len < 4) return 0;
  const int last = len - 4;
  for (int p = find_code(d, 0, last, is_one); p >= 0; p = find_code(d, p + 1, last, is_one)) {
    const int type = (d[p + 3] >> 1) & 63;
    // Types 32 to 63 (parameter sets, delimiters, SEI, ...) carry no picture; the first
    // slice tells: IDR_W_RADL and IDR_N_LP are key frames, CRA and BLA are not, since
    // their leading pictures may refer to earlier frames.
    if (type < 32) return type == 19 || type == 20;
  }
  return 0;
}

// MPEG-4 visual: a video object plane, or a short-header (H.263 baseline) picture.
int mpeg4_key(const uint8_t *d, int len) {
  if (len < 5) return 0;
  const int last = len - 5;
  auto third = [](uint8_t c) { return c == 1 || is_short_header(c); };
  for (int p = find_code(d, 0, last, third); p >= 0; p = find_code(d, p + 1, last, third)) {
    if (is_short_header(d[p + 2])) {
      if ((d[p + 3] & 3) != 2) return 0;         // the fixed "1 0" that opens the picture type
      if (((d[p + 4] >> 2) & 7) == 7) continue;  // extended type: not a short header
      return (d[p + 4] & 2) == 0;                // picture coding type: 0 intra
    }
    if (d[p + 3] == 0xB6) return (d[p + 4] >> 6) == 0;  // vop_coding_type: 00 intra
  }
  return 0;
}

// H.263, baseline and extended picture types: the first picture start code decides.
int h263_key(const uint8_t *d, int len) {
  if (len < 7) return 0;
  const int p = find_code(d, 0, len - 7, is_short_header);
  if (p < 0) return 0;
  if ((d[p + 3] & 3) != 2) return 0;
  const uint8_t a = d[p + 4];
  if (((a >> 2) & 7) != 7) return (a & 2) == 0;
  // Extended type: a 3-bit update field, then (when it is 001) an 18-bit optional part,
  // then the 3-bit picture type.
  const int ufep = ((a & 3) << 1) | (d[p + 5] >> 7);
  int type;
  if (ufep == 1) {
    if (p + 7 >= len) return 0;
    type = (d[p + 7] >> 2) & 7;
  } else {
    type = (d[p + 5] >> 4) & 7;
  }
  return type == 0;
}

}  // namespace
}  // namespace tavo

extern "C" TAVO_API int tavo_is_vkeyfrm(int mt, const unsigned char *data, int len) {
  using namespace tavo;
  switch (mt) {
    case 102: return mpeg4_key(data, len);
    case 103:
    case 111: return h263_key(data, len);
    case 104: return h264_key(data, len);
    case 105:
    case 110: return len > 0 && (data[0] >> 6) == 0;
    case 106: return len > 0 && (data[0] >> 7) == 0;
    case 120: return hevc_key(data, len);
    case 122: return 1;  // intra-only
    default: return 0;
  }
}
