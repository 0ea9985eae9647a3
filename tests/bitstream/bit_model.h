// A bit-by-bit model of a bitstream, the plain definition the reader and writer are
// checked against: bits are kept one per element, most significant first.
#ifndef TAVO_TESTS_BITSTREAM_BIT_MODEL_H
#define TAVO_TESTS_BITSTREAM_BIT_MODEL_H

#include <stddef.h>
#include <stdint.h>

#include <vector>

namespace tavo::test {

class BitString {
 public:
  void put(uint64_t v, int n) {
    for (int i = n - 1; i >= 0; i--) bits_.push_back((v >> i) & 1);
  }
  // Exp-Golomb codeword of k (0 to 2^32).
  void put_ue(uint64_t k) {
    const uint64_t m = k + 1;
    int z = 0;
    while ((m >> (z + 1)) != 0) z++;
    put(0, z);
    put(m, z + 1);
  }
  void put_se(int64_t v) { put_ue(v > 0 ? 2 * v - 1 : -2 * v); }

  size_t size() const { return bits_.size(); }
  // The bytes of the stream, the last one padded with zero bits.
  std::vector<uint8_t> bytes() const {
    std::vector<uint8_t> out((bits_.size() + 7) / 8, 0);
    for (size_t i = 0; i < bits_.size(); i++)
      if (bits_[i]) out[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
    return out;
  }

 private:
  std::vector<uint8_t> bits_;
};

// Reads bits of a byte buffer at any position; positions at or past 'nbits' read as 0.
class BitView {
 public:
  BitView(const uint8_t *data, size_t bytes) : data_(data), nbits_(8 * bytes) {}
  size_t nbits() const { return nbits_; }
  int bit(size_t pos) const { return pos < nbits_ ? (data_[pos / 8] >> (7 - pos % 8)) & 1 : 0; }
  uint64_t bits(size_t pos, int n) const {
    uint64_t v = 0;
    for (int i = 0; i < n; i++) v = v << 1 | static_cast<uint64_t>(bit(pos + i));
    return v;
  }
  // Length of the run of 'b' bits at pos (stopping at the end of the data).
  size_t run(size_t pos, int b) const {
    size_t n = 0;
    while (pos + n < nbits_ && bit(pos + n) == b) n++;
    return n;
  }

 private:
  const uint8_t *data_;
  size_t nbits_;
};

}  // namespace tavo::test

#endif  // TAVO_TESTS_BITSTREAM_BIT_MODEL_H
