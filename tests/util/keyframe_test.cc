#include <limits.h>
#include <stdint.h>
#include <string.h>

#include <vector>

#include <gtest/gtest.h>

#include "common/guarded.h"
#include "common/rng.h"
#include "tavo/util.h"
#include "util/keyframe_model.h"

namespace {

using tavo::test::PageEndBuffer;
using tavo::test::Rng;
using Bytes = std::vector<uint8_t>;

// Every media type with a rule, a neighbour of each, and codes of other families.
const int kTypes[] = {0,   99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 110, 111,
                      112, 113, 116, 117, 118, 119, 120, 121, 122, 123, 299, 300, -104};

// Runs the detector on 'n' bytes that end right before an unmapped page, so any
// read at or past data + n faults.
class AtPageEnd {
 public:
  explicit AtPageEnd(size_t capacity) : buf_(capacity) {}
  int run(int mt, const uint8_t *bytes, int n) {
    uint8_t *d = buf_.data() + buf_.size() - n;
    if (n > 0) memcpy(d, bytes, static_cast<size_t>(n));
    return tavo_is_vkeyfrm(mt, d, n);
  }

 private:
  PageEndBuffer buf_;
};

struct Example {
  int mt;
  Bytes data;
  int key;
};

const Example kExamples[] = {
    // H.264: parameter sets and delimiters are passed over, the first slice decides.
    {104, {0, 0, 0, 1, 0x67, 0x42, 0, 0, 1, 0x65, 0x88}, 1},
    {104, {0, 0, 0, 1, 0x09, 0x10, 0, 0, 1, 0x41, 0x9A}, 0},
    {104, {0, 0, 1, 0x65}, 1},
    {104, {0, 0, 1}, 0},
    {104, {0, 0, 1, 0x06, 0, 0, 1, 0x45}, 1},  // nal_ref_idc bits do not count
    {104, {0, 0, 1, 0x67, 0, 0, 1, 0x68}, 0},  // headers only
    // HEVC: the first VCL NAL unit decides.
    {120, {0, 0, 0, 1, 0x26, 0x01, 0xAF}, 1},                       // IDR_W_RADL
    {120, {0, 0, 1, 0x28, 0x01}, 1},                                // IDR_N_LP
    {120, {0, 0, 1, 0x2A, 0x01}, 0},                                // CRA
    {120, {0, 0, 1, 0x20, 0x01}, 0},                                // BLA_W_LP
    {120, {0, 0, 0, 1, 0x40, 0x01, 0x0C, 0, 0, 1, 0x26, 0x01}, 1},  // VPS, then IDR
    {120,
     {0, 0, 1, 0x40, 1, 0, 0, 1, 0x42, 1, 0, 0, 1, 0x44, 1, 0, 0, 1, 0x4E, 1, 0, 0, 1, 0x28, 1},
     1},                                                                     // VPS SPS PPS SEI IDR
    {120, {0, 0, 1, 0x46, 0x01, 0, 0, 1, 0x02, 0x01, 0, 0, 1, 0x26, 1}, 0},  // AUD, TRAIL_R
    {120, {0, 0, 1, 0x40, 0x01, 0, 0, 1, 0x42, 0x01}, 0},                    // headers only
    {120, {0, 0, 1, 0x7E, 0x01, 0, 0, 1, 0x26, 0x01}, 1},                    // type 63 passed over
    {120, {0, 0, 1, 0x3E, 0x01, 0, 0, 1, 0x26, 0x01}, 0},                    // type 31 is VCL
    // MPEG-4 visual.
    {102, {0, 0, 1, 0xB0, 0x01, 0, 0, 1, 0xB6, 0x10, 0}, 1},
    {102, {0, 0, 1, 0xB6, 0x50, 0}, 0},
    {102, {0, 0, 1, 0xB6}, 0},
    {102, {0, 0, 1, 0xB6, 0x00}, 1},
    {102, {0, 0, 0x80, 0x02, 0x1C, 0, 0, 1, 0xB6, 0}, 1},  // extended short header passed over
    {102, {0, 0, 0x80, 0x02, 0x08}, 1},                    // short header, intra
    {102, {0, 0, 0x83, 0x02, 0x0A}, 0},                    // short header, inter
    {102, {0, 0, 0x80, 0x03, 0x08, 0, 0, 1, 0xB6, 0}, 0},  // bad fixed bits end the scan
    // H.263 (media type 111 is checked with the same cases below).
    {103, {0, 0, 0x80, 0x02, 0x08, 0, 0}, 1},
    {103, {0, 0, 0x80, 0x02, 0x0A, 0, 0}, 0},
    {103, {0, 0, 0x80, 0x03, 0x08, 0, 0}, 0},
    {103, {0, 0, 0x80, 0x02, 0x1C, 0x80, 0, 0}, 1},
    {103, {0, 0, 0x80, 0x02, 0x1C, 0x80, 0, 0x04}, 0},
    {103, {0, 0, 0x80, 0x02, 0x1C, 0x80, 0}, 0},  // the picture type lies beyond the data
    {103, {0, 0, 0x80, 0x02, 0x1C, 0, 0, 0}, 1},
    {103, {0, 0, 0x80, 0x02, 0x1C, 0x10, 0, 0}, 0},
    {103, {0, 0, 0x80, 0x02, 0x08, 0}, 0},  // six bytes
    {103, {0x12, 0, 0, 0x80, 0x02, 0x08, 0, 0}, 1},
    {103, {0, 0, 1, 0xB6, 0, 0, 0}, 0},  // no picture start code
    // First-byte rules and the fixed answers.
    {105, {0x3F}, 1},
    {105, {0x40}, 0},
    {110, {0x3F}, 1},
    {110, {0x80}, 0},
    {106, {0x7F}, 1},
    {106, {0x80}, 0},
    {105, {}, 0},
    {106, {}, 0},
    {110, {}, 0},
    {122, {}, 1},
    {122, {0xFF}, 1},
    {118, {0, 0, 1, 0x0F}, 0},
    {107, {0x00}, 0},
    {299, {0, 0, 1, 0x65}, 0},
};

TEST(KeyFrame, ListedCases) {
  AtPageEnd buf(64);
  for (const Example &e : kExamples) {
    const int n = static_cast<int>(e.data.size());
    std::vector<int> types{e.mt};
    if (e.mt == 103) types.push_back(111);
    for (int mt : types) {
      EXPECT_EQ(buf.run(mt, e.data.data(), n), e.key)
          << "type " << mt << ", " << n << " bytes, first " << int(n ? e.data[0] : -1);
      EXPECT_EQ(tavo::test::model_is_vkeyfrm(mt, e.data.data(), n), e.key) << "model, type " << mt;
    }
  }
}

TEST(KeyFrame, NoDataOrNegativeLength) {
  PageEndBuffer empty(0);
  for (int mt : kTypes) {
    for (int len : {0, -1, -7, INT_MIN}) {
      EXPECT_EQ(tavo_is_vkeyfrm(mt, empty.data(), len), mt == 122) << mt << " " << len;
      EXPECT_EQ(tavo_is_vkeyfrm(mt, nullptr, len), mt == 122) << mt << " " << len;
    }
  }
}

// Bytes that make headers likely: zeros, ones, short-header and VOP codes, the
// NAL headers of either format, and anything else now and then.
uint8_t biased_byte(Rng &rng) {
  static const uint8_t kAlphabet[] = {0,    0,    1,    0x80, 0x82, 0x83, 0xB6, 0xB0, 0x02,
                                      0x03, 0x1C, 0x1F, 0x08, 0x0A, 0x10, 0x50, 0x65, 0x41,
                                      0x67, 0x06, 0x09, 0x26, 0x28, 0x2A, 0x40, 0x4E, 0x46};
  if (rng.range(0, 5) == 0) return static_cast<uint8_t>(rng.bits(8));
  return kAlphabet[rng.range(0, sizeof kAlphabet - 1)];
}

// A frame of up to 48 bytes: a few units, each a start code (of three or four bytes,
// or of the 22-bit picture kind) followed by some header-like bytes.
Bytes random_frame(Rng &rng) {
  Bytes d;
  for (int units = rng.range(0, 4); units > 0; units--) {
    switch (rng.range(0, 3)) {
      case 0: d.insert(d.end(), {0, 0, 1}); break;
      case 1: d.insert(d.end(), {0, 0, 0, 1}); break;
      case 2: d.insert(d.end(), {0, 0, static_cast<uint8_t>(0x80 | rng.bits(2))}); break;
      default: break;
    }
    for (int k = rng.range(0, 8); k > 0; k--) d.push_back(biased_byte(rng));
  }
  if (d.size() > 48) d.resize(48);
  return d;
}

// Random frames, and every prefix of each, at the end of a page: the detector agrees
// with the plain statement of the rules and never faults.
TEST(KeyFrame, RandomFramesAgainstModel) {
  Rng rng(7);
  AtPageEnd buf(64);
  int keys = 0;
  for (int iter = 0; iter < 4000; iter++) {
    const Bytes d = random_frame(rng);
    for (int mt : {102, 103, 104, 105, 106, 110, 111, 120, 122, 107}) {
      for (int n = 0; n <= static_cast<int>(d.size()); n++) {
        const int want = tavo::test::model_is_vkeyfrm(mt, d.data(), n);
        ASSERT_EQ(buf.run(mt, d.data(), n), want)
            << "type " << mt << ", " << n << " bytes, iter " << iter;
        keys += want;
      }
    }
  }
  EXPECT_GT(keys, 10000);  // the frames reach both answers
}

// Long frames: start codes buried after long runs, so the scan's skipping is exercised
// at every alignment of the code relative to the end of the data.
TEST(KeyFrame, LateStartCodes) {
  AtPageEnd buf(4096);
  Rng rng(11);
  for (int mt : {102, 103, 104, 120}) {
    for (int pos = 0; pos < 64; pos++) {
      for (int tail = 0; tail < 9; tail++) {
        Bytes d(static_cast<size_t>(1000 + pos + tail));
        for (uint8_t &b : d) b = static_cast<uint8_t>(rng.range(2, 255));
        const size_t at = 1000 + pos - 1;
        // An IDR / intra header at 'at', cut by the end of the data when tail is small.
        const uint8_t code[][8] = {{0, 0, 1, 0xB6, 0x00, 0, 0, 0},
                                   {0, 0, 0x80, 0x02, 0x08, 0, 0, 0},
                                   {0, 0, 1, 0x65, 0, 0, 0, 0},
                                   {0, 0, 1, 0x26, 0x01, 0, 0, 0}};
        const uint8_t *c = code[mt == 102 ? 0 : mt == 103 ? 1 : mt == 104 ? 2 : 3];
        for (size_t k = 0; k < 8 && at + k < d.size(); k++) d[at + k] = c[k];
        const int n = static_cast<int>(d.size());
        ASSERT_EQ(buf.run(mt, d.data(), n), tavo::test::model_is_vkeyfrm(mt, d.data(), n))
            << mt << " " << pos << " " << tail;
      }
    }
  }
}

}  // namespace
