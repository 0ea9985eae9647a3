// Key-frame verdicts on packets of real encoders (tests/data/keyframes): every packet
// as a whole and its first 0 to 16 bytes, in place and at the end of a page.
#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/guarded.h"
#include "tavo/util.h"

namespace {

using Packet = std::vector<uint8_t>;

const std::string kDir = TAVO_TESTDATA_DIR "/keyframes/";

// Packets stored as a 32-bit little-endian length followed by that many bytes.
std::vector<Packet> read_packets(const std::string &name) {
  std::ifstream f(kDir + name, std::ios::binary);
  EXPECT_TRUE(f) << name;
  std::vector<Packet> packets;
  uint8_t head[4];
  while (f.read(reinterpret_cast<char *>(head), 4)) {
    const uint32_t n = head[0] | head[1] << 8 | head[2] << 16 | uint32_t{head[3]} << 24;
    Packet p(n);
    f.read(reinterpret_cast<char *>(p.data()), n);
    EXPECT_EQ(static_cast<uint32_t>(f.gcount()), n)
        << name << ": packet " << packets.size() << " cut short";
    packets.push_back(std::move(p));
  }
  return packets;
}

struct Expectation {
  int key;
  std::string prefixes;  // the result for the first 0, 1, ... bytes, one digit each
  std::string line;
};

std::vector<Expectation> read_expectations(const std::string &name) {
  std::ifstream f(kDir + name);
  EXPECT_TRUE(f) << name;
  std::vector<Expectation> exp;
  for (std::string line; std::getline(f, line);) {
    if (line.empty()) continue;
    Expectation e;
    e.line = line;
    std::istringstream(line) >> e.key;
    const size_t at = line.find("pfx:");
    EXPECT_NE(at, std::string::npos) << name << ": " << line;
    if (at != std::string::npos) e.prefixes = line.substr(at + 4);
    exp.push_back(e);
  }
  return exp;
}

struct Case {
  std::string packets, expectations;
  int mt;
};

std::vector<Case> read_cases() {
  std::ifstream f(kDir + "keyframes.lst");
  EXPECT_TRUE(f) << "keyframes.lst";
  std::vector<Case> cases;
  for (Case c; f >> c.packets >> c.expectations >> c.mt;) cases.push_back(c);
  return cases;
}

TEST(KeyFrameStreams, EveryPacketAndPrefix) {
  const std::vector<Case> cases = read_cases();
  ASSERT_FALSE(cases.empty());
  for (const Case &c : cases) {
    SCOPED_TRACE(c.expectations + " as type " + std::to_string(c.mt));
    const std::vector<Packet> packets = read_packets(c.packets);
    const std::vector<Expectation> exp = read_expectations(c.expectations);
    ASSERT_EQ(packets.size(), exp.size());
    size_t largest = 0;
    for (const Packet &p : packets) largest = std::max(largest, p.size());
    tavo::test::PageEndBuffer end(largest);

    int keys = 0;
    for (size_t i = 0; i < packets.size(); i++) {
      const Packet &p = packets[i];
      const Expectation &e = exp[i];
      const int n = static_cast<int>(p.size());
      keys += e.key;
      // The packet alone at the end of a page.
      uint8_t *at_end = end.data() + end.size() - p.size();
      memcpy(at_end, p.data(), p.size());
      EXPECT_EQ(tavo_is_vkeyfrm(c.mt, p.data(), n), e.key) << "packet " << i << ": " << e.line;
      EXPECT_EQ(tavo_is_vkeyfrm(c.mt, at_end, n), e.key) << "packet " << i << " at page end";

      ASSERT_EQ(e.prefixes.size(), std::min<size_t>(p.size(), 16) + 1) << "packet " << i;
      for (int len = 0; len < static_cast<int>(e.prefixes.size()); len++) {
        const int want = e.prefixes[len] - '0';
        // The packet's later bytes still behind the prefix, and then nothing behind it.
        EXPECT_EQ(tavo_is_vkeyfrm(c.mt, p.data(), len), want)
            << "packet " << i << ", first " << len;
        uint8_t *tail = end.data() + end.size() - len;
        memcpy(tail, p.data(), static_cast<size_t>(len));
        EXPECT_EQ(tavo_is_vkeyfrm(c.mt, tail, len), want)
            << "packet " << i << ", first " << len << " at page end";
      }
    }
    EXPECT_GT(keys, 0) << "every clip has a key frame";
  }
}

}  // namespace
