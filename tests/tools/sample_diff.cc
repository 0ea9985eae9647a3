// tavo_sample_diff KIND A B: compares two raw files sample by sample and prints
// "max D equal P%", D the largest absolute difference and P the share of equal
// samples. KIND says what a sample is: u8 (bytes), 565 (the 5-, 6- and 5-bit fields
// of little-endian 16-bit words) or 1010102 (the three 10-bit fields of little-endian
// 32-bit words; the top two bits, which ffmpeg leaves undefined, are not compared).
// Exits 1 when the files differ in size.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

namespace {

bool slurp(const char *path, std::vector<unsigned char> *out) {
  FILE *f = fopen(path, "rb");
  if (!f) return false;
  unsigned char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) out->insert(out->end(), buf, buf + n);
  fclose(f);
  return true;
}

struct Field {
  int shift, bits;
};

}  // namespace

int main(int argc, char **argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: tavo_sample_diff u8|565|1010102 A B\n");
    return 2;
  }
  std::vector<unsigned char> a, b;
  if (!slurp(argv[2], &a) || !slurp(argv[3], &b)) {
    fprintf(stderr, "cannot read the files\n");
    return 2;
  }
  if (a.size() != b.size()) {
    printf("sizes differ: %zu and %zu bytes\n", a.size(), b.size());
    return 1;
  }
  int word = 1;
  std::vector<Field> fields = {{0, 8}};
  if (strcmp(argv[1], "565") == 0) {
    word = 2;
    fields = {{11, 5}, {5, 6}, {0, 5}};
  } else if (strcmp(argv[1], "1010102") == 0) {
    word = 4;
    fields = {{0, 10}, {10, 10}, {20, 10}};
  } else if (strcmp(argv[1], "u8") != 0) {
    fprintf(stderr, "unknown kind %s\n", argv[1]);
    return 2;
  }
  long max = 0, equal = 0, total = 0;
  for (size_t i = 0; i + word <= a.size(); i += word) {
    unsigned long va = 0, vb = 0;
    for (int k = word - 1; k >= 0; k--) {
      va = va << 8 | a[i + k];
      vb = vb << 8 | b[i + k];
    }
    for (const Field &f : fields) {
      const long fa = static_cast<long>((va >> f.shift) & ((1ul << f.bits) - 1));
      const long fb = static_cast<long>((vb >> f.shift) & ((1ul << f.bits) - 1));
      const long d = labs(fa - fb);
      if (d > max) max = d;
      equal += d == 0;
      total++;
    }
  }
  printf("max %ld equal %.2f%%\n", max, total ? 100.0 * static_cast<double>(equal) / total : 100.0);
  return 0;
}
