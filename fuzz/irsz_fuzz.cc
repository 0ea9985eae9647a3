// The resizer with random descriptions: tavo_irsz_create must refuse what its header
// refuses with the documented codes, and a resizer it creates must, in full mode and
// fed chunk by chunk in line mode, write exactly what a plain model of the bilinear
// sampling gives, row by row as the source rows arrive. Source chunks and the
// destination end where their allocations end; rows past the source are not passed.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

#include "fuzz_check.h"
#include "tavo/resize.h"

namespace {

constexpr uint8_t kUnwritten = 0xEE;
constexpr int64_t kMaxBytes = 256 << 10;

int in_bytes(int fmt) { return fmt == 20 ? 1 : fmt == 25 ? 2 : fmt == 29 ? 4 : 3; }
int out_bytes(int fmt) { return fmt == 20 ? 1 : fmt == 21 ? 3 : fmt == 29 ? 4 : 2; }
bool known_fmt(int fmt) { return fmt == 20 || fmt == 21 || fmt == 23 || fmt == 25 || fmt == 29; }

// One axis: decimation shift and fixed-point step.
struct Axis {
  int shift;
  int64_t step;
};

Axis axis(int64_t src, int64_t dst) {
  const int64_t r = src / dst;
  int s = 0;
  if (r >= 3) {
    const int64_t c = r < 31 ? r : 31;
    while ((int64_t{1} << (s + 1)) < c) s++;  // ceil(log2 c) - 1
  }
  return {s, (((src - 1) >> s) << 18) / dst};
}

struct Model {
  tavo_irsz_desc d;
  Axis x, y;
  const uint8_t *src;  // whole picture, rows of s_src pixels

  int src_pixel(int64_t col, int64_t row, int c) const {
    col = col < d.w_src ? col : d.w_src - 1;  // taps of weight 0 past a one-column source
    row = row < d.h_src ? row : d.h_src - 1;
    const uint8_t *p = src + (row * d.s_src + col) * in_bytes(d.fmt);
    if (d.fmt != 25) return p[c];
    const int v = p[0] | p[1] << 8;
    return c == 0 ? (v >> 11) << 3 : c == 1 ? ((v >> 5) & 63) << 2 : (v & 31) << 3;
  }

  int64_t upper_row(int j) const { return ((j * y.step) >> 18) << y.shift; }

  // The output pixel (i, j) as stored, in little-endian bytes.
  void pixel(int i, int j, uint8_t *out) const {
    const int64_t u = i * x.step, v = j * y.step;
    const int64_t x0 = (u >> 18) << x.shift, y0 = (v >> 18) << y.shift;
    const int64_t x1 = x0 + (int64_t{1} << x.shift), y1 = y0 + (int64_t{1} << y.shift);
    const int a = (u >> 15) & 7, b = (v >> 15) & 7;
    const int w[4] = {(8 - a) * (8 - b), a * (8 - b), (8 - a) * b, a * b};
    const int channels = d.fmt == 20 ? 1 : d.fmt == 29 ? 4 : 3;
    int t[4];
    for (int c = 0; c < channels; c++) {
      const int sum = w[0] * src_pixel(x0, y0, c) + w[1] * src_pixel(x1, y0, c) +
                      w[2] * src_pixel(x0, y1, c) + w[3] * src_pixel(x1, y1, c);
      t[c] = d.fmt == 25 ? sum : sum >> 6;
    }
    int v565 = 0;
    if (d.fmt == 23) v565 = (t[0] >> 3) << 11 | (t[1] >> 2) << 5 | t[2] >> 3;
    if (d.fmt == 25) v565 = ((t[0] >> 9) & 31) << 11 | ((t[1] >> 8) & 63) << 5 | ((t[2] >> 9) & 31);
    if (d.fmt == 23 || d.fmt == 25) {
      out[0] = static_cast<uint8_t>(v565);
      out[1] = static_cast<uint8_t>(v565 >> 8);
    } else {
      for (int c = 0; c < channels; c++) out[c] = static_cast<uint8_t>(t[c]);
    }
  }
};

// Compares output rows [from, to) with the model and row 'to' (when there is one) with
// the untouched destination.
void check_rows(const Model &m, const uint8_t *dst, int from, int to, const char *when) {
  const int ob = out_bytes(m.d.fmt);
  uint8_t want[4];
  for (int j = from; j < m.d.h_dst && j <= to; j++) {
    const uint8_t *row = dst + static_cast<int64_t>(j) * m.d.s_dst * ob;
    for (int i = 0; i < m.d.w_dst; i++) {
      if (j < to) {
        m.pixel(i, j, want);
      } else {
        memset(want, kUnwritten, sizeof want);
      }
      FUZZ_CHECK(memcmp(row + i * ob, want, ob) == 0,
                 "%s: format %d, %dx%d -> %dx%d, output (%d, %d) %s", when, m.d.fmt, m.d.w_src,
                 m.d.h_src, m.d.w_dst, m.d.h_dst, i, j, j < to ? "differs" : "written early");
    }
    if (j + 1 < m.d.h_dst) {
      for (int k = m.d.w_dst * ob; k < m.d.s_dst * ob; k++)
        FUZZ_CHECK(row[k] == kUnwritten, "%s: row %d written past its width", when, j);
    }
  }
}

int dimension(FuzzedDataProvider &in, int most) {
  switch (in.ConsumeIntegralInRange(0, 15)) {
    case 0: return in.ConsumeIntegral<int>();
    case 1: return in.ConsumeIntegralInRange(-1, 1);
    case 2: return in.ConsumeIntegralInRange(1, 10000);
    default: return in.ConsumeIntegralInRange(1, most);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  tavo_irsz_desc d;
  static const int kFmts[] = {20, 21, 23, 25, 29, 22, 0};
  d.fmt = kFmts[in.ConsumeIntegralInRange(0, 6)];
  const int modes[] = {10, 11, 11, 12};
  d.mode = modes[in.ConsumeIntegralInRange(0, 3)];
  d.w_src = dimension(in, 96);
  d.h_src = dimension(in, 64);
  d.w_dst = dimension(in, 48);
  d.h_dst = dimension(in, 48);
  auto stride = [&in](int w, int most) {
    return in.ConsumeBool() && w >= 0 && w < 1 << 30 ? w + in.ConsumeIntegralInRange(0, 5)
                                                     : dimension(in, most);
  };
  d.s_src = stride(d.w_src, 100);
  d.s_dst = stride(d.w_dst, 60);
  d.h_buf = in.ConsumeBool() ? 1 << in.ConsumeIntegralInRange(0, 6) : dimension(in, 64);

  const bool sizes_ok = d.w_src >= 1 && d.h_src >= 1 && d.w_dst >= 1 && d.h_dst >= 1 &&
                        d.s_src >= d.w_src && d.s_dst >= d.w_dst;
  Model m{d, {}, {}, nullptr};
  if (sizes_ok) {
    m.x = axis(d.w_src, d.w_dst);
    m.y = axis(d.h_src, d.h_dst);
  }
  // What the positions, the packed axis words (shift + 8 * step) and the chunks need
  // to be well defined. A one-row source has no lower tap, so any chunk holds its rows.
  const int ob = known_fmt(d.fmt) ? out_bytes(d.fmt) : 1,
            ib = known_fmt(d.fmt) ? in_bytes(d.fmt) : 1;
  const bool fits = sizes_ok && ((int64_t{d.w_src} - 1) >> m.x.shift) < 8192 &&
                    ((int64_t{d.h_src} - 1) >> m.y.shift) < 8192 && m.x.step < (1 << 28) &&
                    m.y.step < (1 << 28) && int64_t{d.s_src} * ib <= INT32_MAX &&
                    int64_t{d.s_dst} * ob <= INT32_MAX;
  const int64_t tap_v = d.h_src == 1 ? 0 : int64_t{1} << m.y.shift;
  const bool chunks_ok =
      d.mode != 11 ||
      (d.h_buf > tap_v && (int64_t{d.h_buf} << 18) >= m.y.step * (int64_t{1} << m.y.shift));
  const int64_t dst_bytes =
      fits ? (int64_t{d.h_dst} - 1) * d.s_dst * ob + int64_t{d.w_dst} * ob : 0;
  const int64_t src_bytes =
      fits ? (int64_t{d.h_src} - 1) * d.s_src * ib + int64_t{d.w_src} * ib : 0;
  const bool runnable = fits && dst_bytes <= kMaxBytes && src_bytes <= kMaxBytes;

  uint8_t *dst = static_cast<uint8_t *>(malloc(runnable ? dst_bytes : 1));
  if (runnable) memset(dst, kUnwritten, dst_bytes);
  d.dst = dst;
  m.d = d;
  int err = 777;
  struct tavo_irsz *rs = tavo_irsz_create(&d, &err);

  if (d.mode != 10 && d.mode != 11) {
    FUZZ_CHECK(!rs && err == TAVO_ERR_IRSZ_MODE, "mode %d: code %d", d.mode, err);
  } else if (!known_fmt(d.fmt)) {
    FUZZ_CHECK(!rs && (err == TAVO_ERR_IRSZ_FORMAT || (err == TAVO_ERR_BADARG && !sizes_ok)),
               "format %d: code %d", d.fmt, err);
  } else if (!sizes_ok) {
    FUZZ_CHECK(!rs && err == TAVO_ERR_BADARG, "bad sizes accepted: code %d", err);
  } else if (fits && chunks_ok) {
    FUZZ_CHECK(rs && err == 0,
               "format %d mode %d %dx%d (stride %d) -> %dx%d (stride %d), "
               "chunks of %d: refused with %d",
               d.fmt, d.mode, d.w_src, d.h_src, d.s_src, d.w_dst, d.h_dst, d.s_dst, d.h_buf, err);
  } else {
    FUZZ_CHECK(rs ? err == 0 : err == TAVO_ERR_BADARG, "code %d", err);
  }
  if (!rs || !runnable) {
    tavo_irsz_delete(rs);
    free(dst);
    return 0;
  }
  // A created line-mode resizer is one whose chunks meet the bound.
  FUZZ_CHECK(chunks_ok, "line mode accepted chunks of %d rows", d.h_buf);

  // The samples: a few patterns that reach the extremes, or pseudo-random bytes.
  std::vector<uint8_t> picture(src_bytes);
  const int pattern = in.ConsumeIntegralInRange(0, 3);
  uint32_t state = in.ConsumeIntegral<uint32_t>() | 1;
  for (size_t k = 0; k < picture.size(); k++) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    picture[k] = pattern == 0   ? static_cast<uint8_t>(state)
                 : pattern == 1 ? (state & 1 ? 0xFF : 0x00)
                 : pattern == 2 ? 0xFF
                                : static_cast<uint8_t>(k * 37);
  }
  m.src = picture.data();

  if (d.mode == 10) {
    uint8_t *src = static_cast<uint8_t *>(malloc(src_bytes));
    memcpy(src, picture.data(), src_bytes);
    FUZZ_CHECK(tavo_irsz(rs, src, 0, 0) == 0, "run result");
    free(src);
    check_rows(m, dst, 0, d.h_dst, "full");
  } else {
    const int64_t row_bytes = int64_t{d.s_src} * ib;
    int done = 0;  // output rows due so far
    for (int first = 0; first < d.h_src; first += d.h_buf) {
      // Only the rows of the picture: a last chunk that runs past it is cut short.
      const int rows = d.h_src - first < d.h_buf ? d.h_src - first : d.h_buf;
      const int64_t bytes = (rows - 1) * row_bytes + int64_t{d.w_src} * ib;
      uint8_t *chunk = static_cast<uint8_t *>(malloc(bytes));
      memcpy(chunk, picture.data() + first * row_bytes, bytes);
      FUZZ_CHECK(tavo_irsz(rs, chunk, first, d.h_buf) == 0, "run result");
      free(chunk);
      // Row j is due once its lower source row (the last row for a one-row source)
      // has arrived.
      const int64_t end = int64_t{first} + d.h_buf;
      int due = done;
      while (due < d.h_dst) {
        int64_t lower = m.upper_row(due) + (int64_t{1} << m.y.shift);
        if (lower > d.h_src - 1) lower = d.h_src - 1;
        if (lower >= end) break;
        due++;
      }
      check_rows(m, dst, done, due, "line");
      done = due;
    }
    FUZZ_CHECK(done == d.h_dst, "%d of %d rows due after the last chunk", done, d.h_dst);
    check_rows(m, dst, 0, d.h_dst, "line, at the end");
  }
  tavo_irsz_delete(rs);
  free(dst);
  return 0;
}
