// The reader on real H.264 and HEVC parameter sets: every field that ffmpeg's
// trace_headers reports must come out with its value at its bit position.
#include <stdint.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavo/bitstream.h"

namespace {

constexpr int kUe = 0, kSe = -1;

// How the fields are coded: names ending in _flag are single bits, names not listed
// here are ue(v). 'skip' counts the bits of fields the trace leaves out just before
// this one (reserved bits, compatibility flags).
struct Coding {
  const char *codec;  // null: both
  const char *name;
  int bits;  // u(bits), kUe or kSe
  int skip;
};

const Coding kCodings[] = {
    {nullptr, "forbidden_zero_bit", 1, 0},
    {"h264", "nal_ref_idc", 2, 0},
    {"h264", "nal_unit_type", 5, 0},
    {"h264", "profile_idc", 8, 0},
    {"h264", "level_idc", 8, 2},
    {"h264", "aspect_ratio_idc", 8, 0},
    {"h264", "num_units_in_tick", 32, 0},
    {"h264", "time_scale", 32, 0},
    {"h264", "weighted_bipred_idc", 2, 0},
    {"h264", "pic_init_qp_minus26", kSe, 0},
    {"h264", "pic_init_qs_minus26", kSe, 0},
    {"h264", "chroma_qp_index_offset", kSe, 0},
    {"h264", "second_chroma_qp_index_offset", kSe, 0},
    {"hevc", "nal_unit_type", 6, 0},
    {"hevc", "nuh_layer_id", 6, 0},
    {"hevc", "nuh_temporal_id_plus1", 3, 0},
    {"hevc", "vps_video_parameter_set_id", 4, 0},
    {"hevc", "vps_max_layers_minus1", 6, 0},
    {"hevc", "vps_max_sub_layers_minus1", 3, 0},
    {"hevc", "vps_reserved_0xffff_16bits", 16, 0},
    {"hevc", "general_profile_space", 2, 0},
    {"hevc", "general_profile_idc", 5, 0},
    // 32 compatibility flags, 4 source flags and 44 reserved bits
    {"hevc", "general_level_idc", 8, 80},
    {"hevc", "vps_max_layer_id", 6, 0},
    {"hevc", "sps_video_parameter_set_id", 4, 0},
    {"hevc", "sps_max_sub_layers_minus1", 3, 0},
    {"hevc", "num_extra_slice_header_bits", 3, 0},
    {"hevc", "init_qp_minus26", kSe, 0},
    {"hevc", "pps_cb_qp_offset", kSe, 0},
    {"hevc", "pps_cr_qp_offset", kSe, 0},
};

Coding coding_of(const std::string &codec, const std::string &name) {
  for (const Coding &c : kCodings)
    if ((!c.codec || codec == c.codec) && name == c.name) return c;
  const bool flag = name.size() > 5 && name.compare(name.size() - 5, 5, "_flag") == 0;
  return {nullptr, nullptr, flag ? 1 : kUe, 0};
}

// The payload without its emulation-prevention bytes (a 3 after two zero bytes).
std::vector<uint8_t> unescape(const std::vector<uint8_t> &nal) {
  std::vector<uint8_t> out;
  int zeros = 0;
  for (uint8_t b : nal) {
    if (zeros >= 2 && b == 3) {
      zeros = 0;
      continue;
    }
    zeros = b == 0 ? zeros + 1 : 0;
    out.push_back(b);
  }
  return out;
}

std::vector<std::vector<uint8_t>> read_packets(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  std::vector<std::vector<uint8_t>> out;
  uint8_t len[4];
  while (f.read(reinterpret_cast<char *>(len), 4)) {
    const uint32_t n = len[0] | len[1] << 8 | len[2] << 16 | static_cast<uint32_t>(len[3]) << 24;
    std::vector<uint8_t> p(n);
    if (!f.read(reinterpret_cast<char *>(p.data()), n)) break;
    out.push_back(p);
  }
  return out;
}

TEST(BitReaderRealStreams, ParameterSets) {
  const std::string dir = std::string(TAVO_TESTDATA_DIR) + "/paramsets/";
  const std::vector<std::vector<uint8_t>> nals = read_packets(dir + "paramsets.pkt");
  std::ifstream exp(dir + "paramsets.exp");
  ASSERT_TRUE(exp.good());
  std::string line;
  size_t index = 0;
  int fields = 0;
  while (std::getline(exp, line)) {
    std::istringstream head(line);
    std::string tag, codec;
    int type = 0, count = 0;
    head >> tag >> codec >> type >> count;
    ASSERT_EQ(tag, "nal");
    ASSERT_LT(index, nals.size());
    const std::vector<uint8_t> rbsp = unescape(nals[index++]);
    tavo_bsr r;
    tavo_bsr_init(&r, rbsp.data(), static_cast<int>(rbsp.size()), nullptr);
    for (int i = 0; i < count; i++) {
      ASSERT_TRUE(std::getline(exp, line));
      std::istringstream in(line);
      long pos = 0;
      std::string name;
      long long want = 0;
      in >> pos >> name >> want;
      const Coding c = coding_of(codec, name);
      SCOPED_TRACE(codec + " NAL type " + std::to_string(type) + " " + name);
      for (int left = c.skip; left > 0; left -= 32) tavo_bsr_skip(&r, left < 32 ? left : 32);
      ASSERT_EQ(8 * (r.cur - r.beg) - r.leftbits, pos);
      long long got;
      if (c.bits == kUe)
        got = tavo_bsr_read_ue(&r);
      else if (c.bits == kSe)
        got = tavo_bsr_read_se(&r);
      else if (c.bits == 1)
        got = tavo_bsr_read1(&r);
      else
        got = tavo_bsr_read(&r, c.bits);
      ASSERT_EQ(got, want);
      fields++;
    }
  }
  EXPECT_EQ(index, nals.size());
  EXPECT_GT(fields, 200);
}

}  // namespace
