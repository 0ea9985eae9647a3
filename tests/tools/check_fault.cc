// `tavo check` over a registry with one exact and one faulty kernel: shows that a
// mismatch is reported with the kernel, the case and the first differing sample, and
// gives exit status 1.
#include <string.h>

#include "check.h"
#include "common/checkasm.h"

namespace tavo::test {
namespace {

void copy_rows(uint8_t *dst, int s_dst, const uint8_t *src, int s_src, int w, int h) {
  for (int y = 0; y < h; y++) memcpy(dst + y * s_dst, src + y * s_src, static_cast<size_t>(w));
}

// Flips the low bit of sample (5, 3) of blocks at least 6 wide and 4 high.
void faulty_copy(uint8_t *dst, int s_dst, const uint8_t *src, int s_src, int w, int h) {
  copy_rows(dst, s_dst, src, s_src, w, h);
  if (w > 5 && h > 3) dst[3 * s_dst + 5] ^= 1;
}

void check_copies(Checker &chk) {
  const struct {
    const char *name;
    void (*fn)(uint8_t *, int, const uint8_t *, int, int, int);
  } kernels[] = {{"exact_copy", copy_rows}, {"faulty_copy", faulty_copy}};
  for (const auto &k : kernels) {
    if (!chk.want(k.name)) continue;
    for (const Case &c : cases(widths(16), {1, 4})) {
      Rng rng(c.seed);
      const Plane<uint8_t> src = c.source<uint8_t>(rng);
      Plane<uint8_t> want = c.destination<uint8_t>(), got = want;
      copy_rows(want.data(), want.stride(), src.data(), src.stride(), c.w, c.h);
      k.fn(got.data(), got.stride(), src.data(), src.stride(), c.w, c.h);
      if (!chk.planes(want, got, c)) break;
    }
  }
}

void register_copies(CheckRegistry &r) { r.add("copies", check_copies); }

}  // namespace
}  // namespace tavo::test

int main(int argc, char **argv) {
  return tavo::tool::run_check(argc - 1, argv + 1, tavo::test::register_copies);
}
