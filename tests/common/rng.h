// A small deterministic generator: every test run draws the same numbers.
#ifndef TAVO_TESTS_COMMON_RNG_H
#define TAVO_TESTS_COMMON_RNG_H

#include <stdint.h>

namespace tavo::test {

class Rng {
 public:
  explicit Rng(uint64_t seed = 0x7A40C0DEu) : state_(seed) {}

  // splitmix64
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  uint32_t u32() { return static_cast<uint32_t>(next() >> 32); }
  // The low 'n' bits of a random word, 0 <= n <= 64.
  uint64_t bits(int n) { return n >= 64 ? next() : next() & ((uint64_t{1} << n) - 1); }
  // Uniform in [lo, hi].
  int range(int lo, int hi) {
    return lo + static_cast<int>(next() % (static_cast<uint64_t>(hi - lo) + 1));
  }
  bool coin() { return next() & 1; }

 private:
  uint64_t state_;
};

}  // namespace tavo::test

#endif  // TAVO_TESTS_COMMON_RNG_H
