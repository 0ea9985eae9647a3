// The bit-by-bit view of a byte buffer that the bitstream targets check against: bit i
// is bit 7 - i % 8 of byte i / 8, most significant first, and every position at or
// beyond the end of the data reads as a zero bit.
#ifndef TAVO_FUZZ_BITSTREAM_MODEL_H
#define TAVO_FUZZ_BITSTREAM_MODEL_H

#include <stdint.h>

namespace tavo::fuzz {

struct Bits {
  const uint8_t *data;
  int64_t size;  // bytes

  int bit(int64_t i) const {
    return i < 0 || i >= 8 * size ? 0 : (data[i >> 3] >> (7 - (i & 7))) & 1;
  }
  // n bits (0 to 64) from position i, first bit highest.
  uint64_t get(int64_t i, int n) const {
    uint64_t v = 0;
    for (int k = 0; k < n; k++) v = v << 1 | static_cast<uint64_t>(bit(i + k));
    return v;
  }
  // Number of equal bits b from position i, counting no further than position 'stop'.
  int64_t run(int64_t i, int b, int64_t stop) const {
    int64_t k = i;
    while (k < stop && bit(k) == b) k++;
    return k - i;
  }
};

// The Exp-Golomb codeword of v: its length in bits and the codeword itself, which
// (for lengths up to 64) is v + 1 in the low bits.
inline int ue_length(uint64_t v) {
  int z = 0;
  while ((v + 1) >> (z + 1)) z++;
  return 2 * z + 1;
}

}  // namespace tavo::fuzz

#endif  // TAVO_FUZZ_BITSTREAM_MODEL_H
