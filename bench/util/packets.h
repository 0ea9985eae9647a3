// The packet clips of tests/data/keyframes, for the benchmarks.
#ifndef TAVO_BENCH_UTIL_PACKETS_H
#define TAVO_BENCH_UTIL_PACKETS_H

#include <stdint.h>

#include <fstream>
#include <string>
#include <vector>

namespace tavo::bench {

struct Clip {
  std::string name;
  int mt;
  std::vector<std::vector<uint8_t>> packets;
  size_t bytes = 0;
};

// Each packet is a 32-bit little-endian length and that many bytes.
inline Clip read_clip(const std::string &file, int mt) {
  Clip c{file, mt, {}, 0};
  std::ifstream f(std::string(TAVO_TESTDATA_DIR "/keyframes/") + file, std::ios::binary);
  uint8_t head[4];
  while (f.read(reinterpret_cast<char *>(head), 4)) {
    const uint32_t n = head[0] | head[1] << 8 | head[2] << 16 | uint32_t{head[3]} << 24;
    std::vector<uint8_t> p(n);
    if (!f.read(reinterpret_cast<char *>(p.data()), n)) break;
    c.bytes += n;
    c.packets.push_back(std::move(p));
  }
  return c;
}

// The clips of keyframes.lst, each once under its own media type.
inline std::vector<Clip> read_clips() {
  std::ifstream lst(TAVO_TESTDATA_DIR "/keyframes/keyframes.lst");
  std::vector<Clip> clips;
  std::string pkt, exp;
  int mt;
  while (lst >> pkt >> exp >> mt) {
    bool seen = false;
    for (const Clip &c : clips) seen = seen || c.name == pkt;
    if (!seen) clips.push_back(read_clip(pkt, mt));
  }
  return clips;
}

}  // namespace tavo::bench

#endif  // TAVO_BENCH_UTIL_PACKETS_H
