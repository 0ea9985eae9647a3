#include "common/checkasm.h"

namespace tavo::test {

const char *pattern_name(Pattern p) {
  switch (p) {
    case Pattern::kRandom: return "random";
    case Pattern::kMax: return "max";
    case Pattern::kMin: return "min";
  }
  return "?";
}

std::ostream &operator<<(std::ostream &os, const Case &c) {
  return os << "[" << c.w << "x" << c.h << " src stride " << c.src_stride << " +" << c.src_misalign
            << ", dst stride " << c.dst_stride << " +" << c.dst_misalign << ", "
            << pattern_name(c.pattern) << "/" << pattern_name(c.pattern2) << "]";
}

std::vector<int> widths(int max, int small) {
  std::vector<int> out;
  for (int w = 1; w <= small && w <= max; w++) out.push_back(w);
  for (int w : {23, 31, 32, 33, 47, 63, 64, 65, 95, 127, 128, 129, 255, 256, 257, 1000, 1920})
    if (w > small && w <= max) out.push_back(w);
  if (out.empty() || out.back() != max) out.push_back(max);
  return out;
}

std::vector<Case> cases(const std::vector<int> &ws, const std::vector<int> &hs, uint64_t seed) {
  Rng rng(seed);
  std::vector<Case> out;
  for (int h : hs) {
    for (int w : ws) {
      Case c;
      c.w = w;
      c.h = h;
      c.src_stride = rng.range(0, 3) == 0 ? w : w + rng.range(1, 37);
      c.dst_stride = rng.range(0, 3) == 0 ? w : w + rng.range(1, 37);
      c.src_misalign = rng.range(0, 4) == 0 ? 0 : rng.range(1, 15);
      c.dst_misalign = rng.range(0, 4) == 0 ? 0 : rng.range(1, 15);
      c.seed = rng.next();
      out.push_back(c);
      Case worst = c;
      worst.pattern = Pattern::kMax;
      worst.pattern2 = Pattern::kMin;
      out.push_back(worst);
      worst.pattern = Pattern::kMin;
      worst.pattern2 = Pattern::kMax;
      out.push_back(worst);
    }
  }
  return out;
}

}  // namespace tavo::test
