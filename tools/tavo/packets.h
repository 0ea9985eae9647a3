// Splitting compressed video files into the packets that key-frame detection judges:
// Annex B byte streams of H.264 and HEVC at access units, and files of
// length-prefixed packets.
#ifndef TAVO_TOOLS_TAVO_PACKETS_H
#define TAVO_TOOLS_TAVO_PACKETS_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

namespace tavo::tool {

struct Span {
  size_t offset = 0, size = 0;
};

enum class NalSyntax { kH264, kHevc };

// True when the data begins as an Annex B byte stream: zero bytes (at least two),
// then 01.
bool starts_with_start_code(const uint8_t *data, size_t size);

// The access units of an Annex B byte stream, back to back: together they cover
// every byte, the first from offset 0. A unit begins at the zero_byte of a four-byte
// start code (00 00 00 01) or at a three-byte one; zero bytes that trail a NAL unit
// stay with it. A new unit begins at the first of these NAL units after a picture's
// slices (of the base layer, for HEVC):
//   H.264  access unit delimiter, SPS, PPS, SEI, types 14 to 18, or a slice with
//          first_mb_in_slice 0
//   HEVC   access unit delimiter, VPS, SPS, PPS, prefix SEI, types 41 to 44 and 48
//          to 55, or a slice segment with first_slice_segment_in_pic_flag 1
std::vector<Span> split_access_units(const uint8_t *data, size_t size, NalSyntax syntax);

// The nal_unit_type of each start code in the data, in order.
std::vector<int> nal_unit_types(const uint8_t *data, size_t size, NalSyntax syntax);

// The packets of a file of length-prefixed packets: a 32-bit little-endian length,
// then that many bytes, repeated to the end. Returns false and sets *error (naming
// the packet and its offset) when a length runs past the end or a length field is
// cut short.
bool split_length_prefixed(const uint8_t *data, size_t size, std::vector<Span> *packets,
                           std::string *error);

// Rewrites a packet whose NAL units each follow their length, a big-endian number
// of 'length_size' bytes (1, 2 or 4), as MP4 and Matroska store them, into the same
// units behind four-byte start codes (00 00 00 01), in *out. Units of length 0 are
// dropped. Returns false and sets *error (naming the unit and its offset in the
// packet) when a length field is cut short or a unit runs past the end.
bool nal_lengths_to_start_codes(const uint8_t *data, size_t size, int length_size,
                                std::vector<uint8_t> *out, std::string *error);

}  // namespace tavo::tool

#endif  // TAVO_TOOLS_TAVO_PACKETS_H
