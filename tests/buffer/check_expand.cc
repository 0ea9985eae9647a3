// Row primitives of edge replication against their references: exact extents,
// guards around every destination, sources and destinations off alignment.
#include <limits.h>
#include <string.h>

#include <string>
#include <type_traits>
#include <vector>

#include "buffer/expand_ref.h"
#include "common/checkasm.h"
#include "tavo/buffer.h"

namespace tavo::test {
namespace {

namespace ref = tavo::buffer::ref;

std::string describe(const char *what, int a, int b, int c) {
  return std::string(what) + " " + std::to_string(a) + "/" + std::to_string(b) + "/" +
         std::to_string(c);
}

// 16-bit border columns at odd addresses, which need no alignment: the plane is
// bytes, its samples two bytes from an odd offset, its rows an even number of bytes
// apart (or, through the rounding of an odd stride, the same).
bool check_ver_16_odd(Checker &chk, void (*tested)(const void *, void *, int, int, int),
                      void (*reference)(const void *, void *, int, int, int)) {
  for (int len : {1, 2, 3, 4, 7, 8, 9, 16, 31, 32, 33}) {
    for (int rows : {1, 2, 5}) {
      Rng rng(static_cast<uint64_t>(len * 7 + rows));
      const int gap = rng.range(1, 3);
      Case c;
      c.w = 2 * (gap + len);
      c.h = rows;
      c.src_stride = c.dst_stride = c.w + 2 * rng.range(0, 20);
      c.src_misalign = c.dst_misalign = 2 * rng.range(0, 7) + 1;
      Plane<uint8_t> want = c.destination<uint8_t>();
      want.fill_random(rng);
      Plane<uint8_t> got = want;
      const int stride = want.stride() - (rng.coin() ? 1 : 0);
      reference(want.data(), want.data() + 2 * gap, rows, stride, len);
      tested(got.data(), got.data() + 2 * gap, rows, stride, len);
      if (!chk.planes(want, got, c, describe("odd address, len/rows/gap", len, rows, gap)))
        return false;
      for (int y = 0; y < rows; y++)
        for (int x = gap; x < gap + len; x++)
          if (memcmp(want.row(y) + 2 * x, want.row(y), 2) != 0) {
            chk.fail("reference, odd address: sample " + std::to_string(x) + " of row " +
                     std::to_string(y));
            return false;
          }
    }
  }
  return true;
}

// Border columns: a plane whose column 0 holds the edge samples and whose columns from
// 'gap' on take 'len' copies of them. Columns between stay as they were. 'up' walks the
// rows bottom up, from the last row with a negative stride.
template <int kSample>
bool check_ver_case(Checker &chk, void (*tested)(const void *, void *, int, int, int),
                    void (*reference)(const void *, void *, int, int, int), int len, int rows,
                    bool up) {
  using T = std::conditional_t<kSample == 1, uint8_t, uint16_t>;
  Rng rng(static_cast<uint64_t>(static_cast<uint32_t>(len)) * 131 + static_cast<uint32_t>(rows) +
          (up ? 1u << 20 : 0));
  const int gap = rng.range(1, 3);
  const int w = gap + (len > 0 ? len : 0);
  Case c;
  c.w = w;
  c.h = rows;
  c.src_stride = c.dst_stride = w + rng.range(0, 40);
  c.src_misalign = c.dst_misalign = rng.range(0, 15);
  c.pattern = rng.range(0, 5) == 0 ? Pattern::kMax : Pattern::kRandom;
  // The area starts random (or at the maximum), everything around it at the guard
  // byte, so that writes outside it show.
  Plane<T> want = c.destination<T>();
  Case::fill(want, c.pattern, rng, 8 * kSample);
  Plane<T> got = want;
  // 16-bit rows are an even number of bytes apart and the stride is rounded up to
  // even: an odd stride one below the pitch steps the same way, and so does one
  // below the negative pitch.
  const int odd = kSample == 2 && rng.coin() ? 1 : 0;
  const int stride = up ? -want.stride_bytes() - odd : want.stride_bytes() - odd;
  const int first = up ? rows - 1 : 0;
  const std::string what =
      describe(up ? "bottom up, len/rows/gap" : "len/rows/gap", len, rows, gap);
  reference(want.row(first), want.row(first) + gap, rows, stride, len);
  tested(got.row(first), got.row(first) + gap, rows, stride, len);
  if (!chk.planes(want, got, c, what)) return false;
  if (const std::string wrote = find_guard_write(want); !wrote.empty()) {
    chk.fail("reference: " + wrote + " " + what);
    return false;
  }
  for (int y = 0; y < rows; y++)
    for (int x = gap; x < w; x++)
      if (want.at(x, y) != want.at(0, y)) {
        chk.fail("reference: sample " + std::to_string(x) + " of row " + std::to_string(y) + ", " +
                 what);
        return false;
      }
  return true;
}

template <int kSample>
void check_ver(Checker &chk, const char *name, void (*tested)(const void *, void *, int, int, int),
               void (*reference)(const void *, void *, int, int, int)) {
  if (!chk.want(name)) return;
  using T = std::conditional_t<kSample == 1, uint8_t, uint16_t>;
  std::vector<int> lens = widths(80, 34);
  // The widths the primitives write with fixed stores, and their neighbours; widths and
  // row counts of 0 and below write nothing.
  for (int len : {63, 64, 65, 100, 128, 200, 0, -1, -3, -16, INT_MIN}) lens.push_back(len);
  for (int len : lens)
    for (int rows : {0, 1, 2, 5, 9, -1, -16, INT_MIN})
      for (const bool up : {false, true})
        if ((!up || rows > 0) && !check_ver_case<kSample>(chk, tested, reference, len, rows, up))
          return;
  if constexpr (kSample == 2) {
    if (!check_ver_16_odd(chk, tested, reference)) return;
  }
  if (!chk.benching()) return;
  Plane<T> p(2000, 1080, 2048);
  chk.bench(
      std::string(name) + " 1080 rows x 32", 1080.0 * 32 * kSample, "B",
      [&] { tested(p.data() + 40, p.data() + 8, 1080, p.stride_bytes(), 32); },
      [&] { reference(p.data() + 40, p.data() + 8, 1080, p.stride_bytes(), 32); });
}

// Border rows: 'count' copies of a source row of 'len' bytes, back to back.
void check_hor(Checker &chk) {
  if (!chk.want("imgb_expand_hor")) return;
  std::vector<int> lens = widths(300, 70);
  for (int len : {511, 512, 513, 1088, 1984}) lens.push_back(len);
  // Lengths and counts of 0 and below write nothing.
  for (int len : {0, -1, -16, INT_MIN}) lens.push_back(len);
  for (int len : lens) {
    for (int count : {-1, 0, 1, 2, 3, 7, 33, -16, INT_MIN}) {
      Rng rng(static_cast<uint64_t>(static_cast<uint32_t>(len)) * 71 +
              static_cast<uint32_t>(count) + 5);
      Case c;
      c.w = len;
      c.h = count > 0 ? count : 0;
      c.dst_stride = len;  // the places are consecutive
      c.dst_misalign = rng.range(0, 15);
      c.src_misalign = rng.range(0, 15);
      Plane<uint8_t> src(len, 1, len, c.src_misalign);
      src.fill_all_random(rng);
      Plane<uint8_t> want = c.destination<uint8_t>();
      want.fill_random(rng);
      Plane<uint8_t> got = want;
      ref::expand_hor(src.data(), want.data(), len, count);
      tavo_imgb_expand_hor(src.data(), got.data(), len, count);
      if (!chk.planes(want, got, c, describe("len/count", len, count, 0))) return;
      if (const std::string wrote = find_guard_write(want); !wrote.empty()) {
        chk.fail("reference: " + wrote + " " + describe("len/count", len, count, 0));
        return;
      }
      for (int y = 0; y < count && len > 0; y++)
        if (memcmp(want.row(y), src.data(), static_cast<size_t>(len)) != 0) {
          chk.fail("reference: row " + std::to_string(y) + " differs from the source");
          return;
        }
    }
  }
  if (!chk.benching()) return;
  Plane<uint8_t> p(1984, 33, 1984);
  chk.bench(
      "imgb_expand_hor 1984 x 32", 1984.0 * 32, "B",
      [&] { tavo_imgb_expand_hor(p.row(0), p.row(1), 1984, 32); },
      [&] { ref::expand_hor(p.row(0), p.row(1), 1984, 32); });
}

void check_expand(Checker &chk) {
  check_ver<1>(chk, "imgb_expand_ver", tavo_imgb_expand_ver, ref::expand_ver);
  check_ver<2>(chk, "imgb_expand_ver_16", tavo_imgb_expand_ver_16, ref::expand_ver_16);
  check_hor(chk);
}

}  // namespace

void tavo_register_checks_buffer(CheckRegistry &r) { r.add("expand", check_expand); }

}  // namespace tavo::test
