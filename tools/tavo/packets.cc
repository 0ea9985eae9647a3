/*
 * Splits compressed video held in the caller's memory and returns offsets into it; payload is
 * copied only when length fields are rewritten as start codes. For Annex B data, one scan finds
 * the start codes, a role function for the chosen codec classifies the header bytes behind each,
 * and the splitter cuts where a role that can open a unit follows a slice. The two length-prefixed
 * readers check each length against the bytes left before they advance, and report bad input
 * through false and a message.
 */
#include "packets.h"

#include <stdio.h>

namespace tavo::tool {
namespace {

struct Nal {
  size_t begin;   // first byte of its start code, zero_byte included
  size_t header;  // first byte after the start code
};

// Every NAL unit of the stream, by its three-byte start codes.
std::vector<Nal> find_nal_units(const uint8_t *d, size_t n) {
  std::vector<Nal> out;
  for (size_t i = 0; i + 3 <= n;) {
    if (d[i + 2] > 1) {
      i += 3;  // no start code can end at i + 2, nor begin at i + 1 or i + 2
    } else if (d[i] == 0 && d[i + 1] == 0 && d[i + 2] == 1) {
      // For 00 00 00 01 65 the match comes at i = 1, so begin is 0 and header is 4. When the data
      // ends with a start code, header equals n, so readers must test it before loading a byte.
      out.push_back({i > 0 && d[i - 1] == 0 ? i - 1 : i, i + 3});
      i += 3;
    } else {
      i++;
    }
  }
  return out;
}

// What a NAL unit means for the access unit it belongs to.
enum class Role { kOther, kStartsUnit, kSlice, kFirstSlice };

Role h264_role(const uint8_t *d, size_t n, size_t h) {
  if (h >= n) return Role::kOther;
  const int type = d[h] & 31;
  if (type == 1 || type == 2 || type == 5) {
    // first_mb_in_slice is ue(v): 0 is the single bit 1.
    if (h + 1 >= n) return Role::kSlice;
    return (d[h + 1] & 0x80) ? Role::kFirstSlice : Role::kSlice;
  }
  if ((type >= 6 && type <= 9) || (type >= 14 && type <= 18)) return Role::kStartsUnit;
  return Role::kOther;
}

Role hevc_role(const uint8_t *d, size_t n, size_t h) {
  if (h + 1 >= n) return Role::kOther;
  const int type = (d[h] >> 1) & 63;
  // The layer number is six bits split over the two header bytes: the low bit of the first is its
  // top bit. Bytes 40 01 give type 32, layer 0.
  const int layer = ((d[h] & 1) << 5) | (d[h + 1] >> 3);
  if (layer != 0) return Role::kOther;  // pictures of other layers share the unit
  if (type < 32) {
    if (h + 2 >= n) return Role::kSlice;
    // The slice's own bits follow the two-byte header, and the first of them marks the first slice
    // of a picture.
    return (d[h + 2] & 0x80) ? Role::kFirstSlice : Role::kSlice;
  }
  if ((type >= 32 && type <= 35) || type == 39 || (type >= 41 && type <= 44) ||
      (type >= 48 && type <= 55))
    return Role::kStartsUnit;
  return Role::kOther;
}

uint32_t load_le32(const uint8_t *p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

bool starts_with_start_code(const uint8_t *d, size_t n) {
  size_t zeros = 0;
  while (zeros < n && d[zeros] == 0) zeros++;
  // Data made up of zeros alone stops at zeros == n and is refused.
  return zeros >= 2 && zeros < n && d[zeros] == 1;
}

std::vector<Span> split_access_units(const uint8_t *d, size_t n, NalSyntax syntax) {
  std::vector<Span> units;
  if (n == 0) return units;
  size_t begin = 0;
  bool seen_slice = false;
  for (const Nal &nal : find_nal_units(d, n)) {
    const Role role =
        syntax == NalSyntax::kH264 ? h264_role(d, n, nal.header) : hevc_role(d, n, nal.header);
    // Requiring an earlier slice keeps leading parameter sets with the picture they precede: SPS,
    // PPS, first slice, SPS is cut only before the second SPS.
    const bool starts = seen_slice && (role == Role::kStartsUnit || role == Role::kFirstSlice);
    if (starts && nal.begin > begin) {
      units.push_back({begin, nal.begin - begin});
      begin = nal.begin;
      seen_slice = false;
    }
    // Set after the cut, so that a first slice which opens a unit counts as that unit's slice.
    if (role == Role::kSlice || role == Role::kFirstSlice) seen_slice = true;
  }
  units.push_back({begin, n - begin});
  return units;
}

std::vector<int> nal_unit_types(const uint8_t *d, size_t n, NalSyntax syntax) {
  std::vector<int> types;
  for (const Nal &nal : find_nal_units(d, n)) {
    if (nal.header >= n) break;
    types.push_back(syntax == NalSyntax::kH264 ? d[nal.header] & 31 : (d[nal.header] >> 1) & 63);
  }
  return types;
}

bool split_length_prefixed(const uint8_t *d, size_t n, std::vector<Span> *packets,
                           std::string *error) {
  packets->clear();
  char msg[160];
  for (size_t pos = 0; pos < n;) {
    if (n - pos < 4) {
      snprintf(msg, sizeof msg, "packet %zu at offset %zu: length field cut short (%zu bytes)",
               packets->size(), pos, n - pos);
      *error = msg;
      return false;
    }
    const uint32_t len = load_le32(d + pos);
    // Subtracting on the right avoids overflow in pos + 4 + len, and the check above keeps the
    // difference from wrapping. With n = 10 and pos = 0, a length of 6 fits and 7 fails.
    if (len > n - pos - 4) {
      snprintf(msg, sizeof msg, "packet %zu at offset %zu: length %u runs past the end (%zu left)",
               packets->size(), pos, len, n - pos - 4);
      *error = msg;
      return false;
    }
    // A zero length gives an empty span. Packets found before a failure stay in the list.
    packets->push_back({pos + 4, len});
    pos += 4 + static_cast<size_t>(len);
  }
  return true;
}

bool nal_lengths_to_start_codes(const uint8_t *d, size_t n, int length_size,
                                std::vector<uint8_t> *out, std::string *error) {
  out->clear();
  const size_t ls = static_cast<size_t>(length_size);
  char msg[160];
  size_t unit = 0;
  for (size_t pos = 0; pos < n; unit++) {
    if (n - pos < ls) {
      snprintf(msg, sizeof msg,
               "NAL unit %zu at offset %zu: length field cut short (%zu of %zu bytes)", unit, pos,
               n - pos, ls);
      *error = msg;
      return false;
    }
    size_t len = 0;
    for (size_t k = 0; k < ls; k++) len = len << 8 | d[pos + k];
    if (len > n - pos - ls) {
      snprintf(msg, sizeof msg,
               "NAL unit %zu at offset %zu: length %zu runs past the end (%zu left)", unit, pos,
               len, n - pos - ls);
      *error = msg;
      return false;
    }
    pos += ls;
    // Dropped units still advance the unit counter, so error messages number units as the input
    // does.
    if (len > 0) {
      static const uint8_t kStartCode[4] = {0, 0, 0, 1};
      out->insert(out->end(), kStartCode, kStartCode + 4);
      out->insert(out->end(), d + pos, d + pos + len);
    }
    pos += len;
  }
  return true;
}

}  // namespace tavo::tool
