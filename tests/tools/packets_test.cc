// Splitting of Annex B streams at access units and of length-prefixed packet files.
#include "packets.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <string>
#include <vector>

namespace tavo::tool {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes read_bytes(const std::string &path) {
  Bytes b;
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return b;
  int c;
  while ((c = getc(f)) != EOF) b.push_back(static_cast<uint8_t>(c));
  fclose(f);
  return b;
}

// The position of the first three-byte start code at or after 'from'.
size_t first_start_code(const Bytes &d, size_t from) {
  for (size_t i = from; i + 2 < d.size(); i++)
    if (d[i] == 0 && d[i + 1] == 0 && d[i + 2] == 1) return i;
  return d.size();
}

// The packets of ffmpeg's demuxer are access units: concatenated, they split back
// into the same units. Zero bytes between two units may move from one side to the
// other (a four-byte start code's zero_byte opens the next unit), so each unit is
// located by its first start code.
TEST(SplitAccessUnits, ReproducesTheDemuxersPackets) {
  struct Clip {
    const char *file;
    NalSyntax syntax;
  };
  for (const Clip &clip :
       {Clip{"h264_b1.pkt", NalSyntax::kH264}, Clip{"hevc_repeat.pkt", NalSyntax::kHevc},
        Clip{"hevc_nohdr_closed.pkt", NalSyntax::kHevc}}) {
    SCOPED_TRACE(clip.file);
    const Bytes file = read_bytes(std::string(TAVO_TESTDATA_DIR) + "/keyframes/" + clip.file);
    ASSERT_FALSE(file.empty());
    std::vector<Span> packets;
    std::string error;
    ASSERT_TRUE(split_length_prefixed(file.data(), file.size(), &packets, &error)) << error;
    Bytes stream;
    std::vector<size_t> want;
    for (const Span &p : packets) {
      want.push_back(first_start_code(file, p.offset) - p.offset + stream.size());
      stream.insert(stream.end(), file.begin() + p.offset, file.begin() + p.offset + p.size);
    }
    const std::vector<Span> units = split_access_units(stream.data(), stream.size(), clip.syntax);
    ASSERT_EQ(units.size(), packets.size());
    size_t end = 0;
    for (size_t i = 0; i < units.size(); i++) {
      EXPECT_EQ(units[i].offset, end) << "unit " << i;
      EXPECT_EQ(first_start_code(stream, units[i].offset), want[i]) << "unit " << i;
      end = units[i].offset + units[i].size;
    }
    EXPECT_EQ(end, stream.size());
  }
}

// NAL units written as start code, header byte(s) and one payload byte.
Bytes h264_nal(int type, bool first_slice, bool four_byte = false) {
  Bytes b = four_byte ? Bytes{0, 0, 0, 1} : Bytes{0, 0, 1};
  b.push_back(static_cast<uint8_t>(0x60 | type));
  b.push_back(first_slice ? 0x88 : 0x48);  // ue(v) 0 is the bit 1; 0x48 starts ue 1
  return b;
}
Bytes hevc_nal(int type, bool first_slice, int layer = 0) {
  Bytes b{0, 0, 1, static_cast<uint8_t>(type << 1 | layer >> 5),
          static_cast<uint8_t>((layer & 31) << 3 | 1)};
  b.push_back(first_slice ? 0x80 : 0x40);
  return b;
}

struct SplitCase {
  const char *name;
  NalSyntax syntax;
  std::vector<Bytes> units;  // the expected access units, each a list of pieces
};

TEST(SplitAccessUnits, StartsUnitsWhereTheSyntaxSays) {
  auto cat = [](std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes &p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  const NalSyntax avc = NalSyntax::kH264, hevc = NalSyntax::kHevc;
  const SplitCase cases[] = {
      {"SPS PPS IDR, then a second slice of the same picture, then a P picture",
       avc,
       {cat({h264_nal(7, false, true), h264_nal(8, false), h264_nal(5, true), h264_nal(5, false)}),
        cat({h264_nal(1, true, true)})}},
      {"a delimiter or SEI after a slice opens the next unit; end of sequence and "
       "filler stay",
       avc,
       {cat({h264_nal(1, true), h264_nal(10, false), h264_nal(12, false)}),
        cat({h264_nal(9, false), h264_nal(1, true)}),
        cat({h264_nal(6, false), h264_nal(1, true)})}},
      {"trailing zero bytes stay with the unit before them",
       avc,
       {cat({h264_nal(5, true), Bytes{0, 0}}), cat({h264_nal(1, true, true)})}},
      {"bytes before the first start code belong to the first unit",
       avc,
       {cat({Bytes{0x12, 0x34}, h264_nal(5, true)}), cat({h264_nal(1, true)})}},
      {"HEVC: parameter sets and IDR, dependent slice segment, suffix SEI; TRAIL",
       hevc,
       {cat({hevc_nal(32, false), hevc_nal(33, false), hevc_nal(34, false), hevc_nal(19, true),
             hevc_nal(19, false), hevc_nal(40, false)}),
        cat({hevc_nal(1, true)})}},
      {"HEVC: a picture of layer 1 stays in the unit of layer 0; an AUD opens one",
       hevc,
       {cat({hevc_nal(1, true), hevc_nal(1, true, 1)}),
        cat({hevc_nal(35, false), hevc_nal(0, true)})}},
  };
  for (const SplitCase &c : cases) {
    SCOPED_TRACE(c.name);
    Bytes stream;
    for (const Bytes &u : c.units) stream.insert(stream.end(), u.begin(), u.end());
    const std::vector<Span> units = split_access_units(stream.data(), stream.size(), c.syntax);
    ASSERT_EQ(units.size(), c.units.size());
    size_t offset = 0;
    for (size_t i = 0; i < units.size(); i++) {
      EXPECT_EQ(units[i].offset, offset) << "unit " << i;
      EXPECT_EQ(units[i].size, c.units[i].size()) << "unit " << i;
      offset += c.units[i].size();
    }
  }
}

// Start codes at the very end of the data, without a header byte after them, or
// with a header but no slice byte: no read past the end, every byte in a unit.
TEST(SplitAccessUnits, CutShortAtTheEnd) {
  for (const Bytes &tail : {Bytes{0, 0, 1}, Bytes{0, 0, 1, 0x65}, Bytes{0, 0, 0}, Bytes{0}}) {
    Bytes stream = h264_nal(5, true);
    stream.insert(stream.end(), tail.begin(), tail.end());
    for (NalSyntax s : {NalSyntax::kH264, NalSyntax::kHevc}) {
      // An exact-size copy, so that ASan sees any read past it.
      std::vector<uint8_t> exact(stream);
      const std::vector<Span> units = split_access_units(exact.data(), exact.size(), s);
      size_t covered = 0;
      for (const Span &u : units) covered += u.size;
      EXPECT_EQ(covered, exact.size());
    }
  }
  EXPECT_TRUE(split_access_units(nullptr, 0, NalSyntax::kH264).empty());
}

TEST(NalUnitTypes, BothSyntaxes) {
  Bytes avc = h264_nal(7, false, true);
  for (int t : {8, 6, 5}) {
    const Bytes n = h264_nal(t, true);
    avc.insert(avc.end(), n.begin(), n.end());
  }
  EXPECT_EQ(nal_unit_types(avc.data(), avc.size(), NalSyntax::kH264),
            (std::vector<int>{7, 8, 6, 5}));
  Bytes hv = hevc_nal(32, false);
  const Bytes idr = hevc_nal(20, true);
  hv.insert(hv.end(), idr.begin(), idr.end());
  EXPECT_EQ(nal_unit_types(hv.data(), hv.size(), NalSyntax::kHevc), (std::vector<int>{32, 20}));
}

TEST(StartsWithStartCode, LeadingZerosThenOne) {
  const struct {
    Bytes data;
    bool annexb;
  } cases[] = {
      {{0, 0, 1, 0x65}, true}, {{0, 0, 0, 1}, true},  {{0, 0, 0, 0, 0, 1}, true},
      {{0, 1, 0x65}, false},   {{0, 0, 2, 0}, false}, {{1, 0, 0, 0}, false},
      {{0, 0, 0, 0}, false},   {{0, 0}, false},       {{}, false},
  };
  for (const auto &c : cases) {
    std::vector<uint8_t> exact(c.data);  // exact size, so that ASan sees over-reads
    EXPECT_EQ(starts_with_start_code(exact.data(), exact.size()), c.annexb)
        << testing::PrintToString(c.data);
  }
}

TEST(SplitLengthPrefixed, PacketsAndBrokenFiles) {
  const Bytes good{2, 0, 0, 0, 0xAA, 0xBB, 0, 0, 0, 0, 1, 0, 0, 0, 0xCC};
  std::vector<Span> p;
  std::string error;
  ASSERT_TRUE(split_length_prefixed(good.data(), good.size(), &p, &error));
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].offset, 4u);
  EXPECT_EQ(p[0].size, 2u);
  EXPECT_EQ(p[1].size, 0u);  // an empty packet is a packet
  EXPECT_EQ(p[2].offset, 14u);
  EXPECT_EQ(p[2].size, 1u);

  struct Broken {
    Bytes data;
    const char *message;
  };
  const Broken broken[] = {
      {{2, 0, 0, 0, 0xAA}, "packet 0 at offset 0: length 2 runs past the end (1 left)"},
      {{1, 0, 0, 0, 0xAA, 7, 0}, "packet 1 at offset 5: length field cut short (2 bytes)"},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0}, "packet 0 at offset 0: length 4294967295 runs past the end"},
  };
  for (const Broken &b : broken) {
    EXPECT_FALSE(split_length_prefixed(b.data.data(), b.data.size(), &p, &error));
    EXPECT_NE(error.find(b.message), std::string::npos) << error;
  }
}

TEST(NalLengthsToStartCodes, UnitsOfEveryLengthSize) {
  const struct {
    int length_size;
    Bytes data, annexb;
  } cases[] = {
      {4, {0, 0, 0, 2, 0x65, 0x88, 0, 0, 0, 1, 0x06}, {0, 0, 0, 1, 0x65, 0x88, 0, 0, 0, 1, 0x06}},
      // A unit of length 0 leaves no empty start code behind.
      {2, {0, 1, 0x41, 0, 0, 0, 2, 0x26, 0x01}, {0, 0, 0, 1, 0x41, 0, 0, 0, 1, 0x26, 0x01}},
      {1, {3, 0x67, 0x64, 0, 1, 0x65}, {0, 0, 0, 1, 0x67, 0x64, 0, 0, 0, 0, 1, 0x65}},
      // Big-endian lengths beyond one byte.
      {2,
       [] {
         Bytes b{1, 2};
         b.resize(2 + 258, 0x11);
         return b;
       }(),
       [] {
         Bytes b{0, 0, 0, 1};
         b.resize(4 + 258, 0x11);
         return b;
       }()},
      {4, {}, {}},
  };
  for (const auto &c : cases) {
    Bytes out{0xEE};  // replaced, not appended to
    std::string error;
    EXPECT_TRUE(
        nal_lengths_to_start_codes(c.data.data(), c.data.size(), c.length_size, &out, &error))
        << error;
    EXPECT_EQ(out, c.annexb) << c.length_size << "-byte lengths";
  }
}

TEST(NalLengthsToStartCodes, BrokenPackets) {
  const struct {
    int length_size;
    Bytes data;
    const char *message;
  } cases[] = {
      {4, {0, 0, 0, 5, 1, 2}, "NAL unit 0 at offset 0: length 5 runs past the end (2 left)"},
      {2, {0, 1, 0x65, 0}, "NAL unit 1 at offset 3: length field cut short (1 of 2 bytes)"},
      {4, {0xFF, 0xFF, 0xFF, 0xFF}, "NAL unit 0 at offset 0: length 4294967295 runs past the end"},
      // A 4-byte start code read as a length.
      {4,
       {0, 0, 0, 1, 0x65, 0x88},
       "NAL unit 1 at offset 5: length field cut short (1 of 4 bytes)"},
  };
  for (const auto &c : cases) {
    Bytes exact(c.data);  // exact size, so that ASan sees over-reads
    Bytes out;
    std::string error;
    EXPECT_FALSE(
        nal_lengths_to_start_codes(exact.data(), exact.size(), c.length_size, &out, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace tavo::tool
