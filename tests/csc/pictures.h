// Pictures for the conversion checks: the planes of each color format with guard
// bytes around every row and plane, addressed the way a caller addresses them, and
// an independent model of what each conversion writes.
#ifndef TAVO_TESTS_CSC_PICTURES_H
#define TAVO_TESTS_CSC_PICTURES_H

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/checkasm.h"
#include "tavo/csc.h"

namespace tavo::test::csc {

// Picture layouts as the kernels see them.
enum class Fmt {
  kYuv444,     // 3 planes Y, U, V
  kYuv444A8,   // 4 planes Y, U, V, A
  kR8G8B8,     // 3 planes R, G, B
  kR8G8B8A8,   // 4 planes R, G, B, A
  kRgb888,     // packed source, byte slots
  kRgba8888,   // packed source, byte slots
  kRgb565,     // one plane of 16-bit words
  kRgb565A8,   // rgb565 plane and an alpha plane
  kRgba5658,   // 3 bytes per pixel: rgb565 field through element 0, alpha through 1
  kWhole24,    // whole pixels, 3 bytes in the order of cs
  kWhole32,    // whole pixels, 4 bytes in the order of cs
  kArgbSlots,  // byte slots A, R, G, B
  kBgraSlots,  // byte slots B, G, R, A
  kP410,       // 3 planes of 10-bit samples in 16-bit words, pitches in samples
  kR10G10B10,  // likewise R, G, B
  kP010,       // 16-bit 4:2:0, pitches in bytes
  kYuv420,     // 8-bit 4:2:0
};

// How a picture is laid out in memory beyond its format.
struct Layout {
  int w = 0, h = 0;
  int cs = 0;                // byte order of whole pixels
  bool one_pitch = false;    // every plane with the pitch of plane 0
  bool scattered = false;    // byte slots in separate planes instead of one packed buffer
  bool mixed_pitch = false;  // packed byte slots whose pitches differ: the odd slots step
                             // by twice the pitch of the even ones
  bool odd_pitch = false;    // pass pitches of 16-bit planes one above their even size
  bool odd_address = false;  // 16-bit planes start at odd addresses
  bool page_end = false;     // source planes with the tightest pitch, each ending right
                             // before an unmapped page
  bool bottom_up = false;    // every plane addressed at its last row, with the pitch
                             // negated
};

class Picture {
 public:
  Picture(Fmt fmt, const Layout &l, const Case &c, Rng &rng, bool source);

  Fmt fmt() const { return fmt_; }
  void *const *addr() const { return addr_; }
  const int *stride() const { return stride_; }
  const std::vector<Plane<uint8_t>> &planes() const { return planes_; }
  int cs() const { return layout_.cs; }

  // The components of pixel (x, y), in the order the format names them (R, G, B, A
  // or Y, U, V, A); for rgb565 formats element 0 is the 16-bit word. Chroma of 4:2:0
  // formats at chroma position (x, y).
  std::array<int, 4> pixel(int x, int y) const;
  std::array<int, 4> chroma420(int x, int y) const;

 private:
  const uint8_t *byte(int plane, ptrdiff_t offset) const;
  Fmt fmt_;
  Layout layout_;
  std::vector<Plane<uint8_t>> planes_;
  std::vector<std::unique_ptr<PageEndBuffer>> page_end_;
  void *addr_[4] = {};
  int stride_[4] = {};
};

// Compares every plane of two pictures (contents and guards).
bool same_planes(Checker &chk, const Picture &want, const Picture &got, const Case &c,
                 const std::string &what);

// What a conversion computes from one source pixel.
enum class Op { kYuvToRgb, kRgbToYuv, kMove, kYuv10ToRgb10, kRgb10ToYuv10 };

// Checks that 'dst' holds the conversion 'op' of 'src' at every pixel.
bool matches_model(Checker &chk, Op op, const Picture &src, const Picture &dst, const Case &c);

// A kernel under test with its reference and what it converts.
struct Kernel {
  const char *name;
  tavo_fn_csc tested, reference;
  Fmt src, dst;
  Op op;
  bool one_pitch = false;     // whole-pixel kernels: every source plane steps by s_src[0]
  std::vector<int> cs = {0};  // cs_dst values to run with
};

// Every case with every cs_dst, against the reference (planes and guards) and the
// model; sources and destinations also bottom-up (negative pitches); byte slots packed, packed with
// pitches that differ, and scattered; 16-bit planes with odd pitches and at odd addresses; then
// sources that end right before an unmapped page, and sizes of 0 or less (check_empty_sizes).
void check_kernel(Checker &chk, const Kernel &k, const std::vector<Case> &cases);

// Widths and heights of which one at least is 0 or less (0, -1, -16 and INT_MIN),
// against widths of the short and the long rows of the vector kernels, heights of 1
// and 3, and each other.
std::vector<std::pair<int, int>> empty_sizes();

// Runs fn with each pair of empty_sizes() as w x h, source and destination, on a
// source picture of 70 x 3 pixels and a destination of that size, and checks that
// every byte of the destination's planes, guards included, kept its guard value.
bool check_empty_sizes(Checker &chk, tavo_fn_csc fn, const char *which, Fmt src, Fmt dst, int cs,
                       bool one_pitch = false);

// The cases the conversion checks run: every width 1 to 70 against a few heights.
const std::vector<Case> &conversion_cases();

// The formulas, written out again for the model.
std::array<int, 3> model_yuv_to_rgb(int y, int u, int v);
std::array<int, 3> model_rgb_to_yuv(int r, int g, int b);
int model_pack565(int r, int g, int b);

}  // namespace tavo::test::csc

#endif  // TAVO_TESTS_CSC_PICTURES_H
