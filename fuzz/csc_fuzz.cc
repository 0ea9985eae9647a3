// tavo_imgp_get_fn_csc with random format codes and sizes, then a small conversion with
// the kernel it hands out. The lookup must give exactly the cell of its table that the
// codes and sizes name, and report failures as documented; the kernel, called the way
// a caller calls it, must stay inside planes that end where their allocations end and
// write the same pixels whatever the destination held before.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <initializer_list>
#include <vector>

#include "fuzz_check.h"
#include "tavo/buffer.h"
#include "tavo/csc.h"

namespace {

// Rows and columns of the two tables.
int yuv_row(int cs) {
  const int rows[] = {TAVO_CF_R8G8B8, TAVO_CF_R8G8B8A8,  TAVO_CF_YUV444, TAVO_CF_YUV444A8,
                      TAVO_CF_RGB565, TAVO_CF_R10G10B10, TAVO_CF_RGB888, TAVO_CF_RGBA8888};
  for (int i = 0; i < 8; i++)
    if (rows[i] == cs) return i;
  return -1;
}
int yuv_col(int cs) {
  return cs == TAVO_CF_YUV444 ? 0 : cs == TAVO_CF_YUV444A8 ? 1 : cs == TAVO_CF_P410 ? 2 : -1;
}
int rgb_row(int cs) {
  const int rows[] = {TAVO_CF_R8G8B8,   TAVO_CF_R8G8B8A8, TAVO_CF_YUV444,
                      TAVO_CF_YUV444A8, TAVO_CF_P410,     TAVO_CF_R10G10B10};
  for (int i = 0; i < 6; i++)
    if (rows[i] == cs) return i;
  return -1;
}
int rgb_col(int cs) {
  const int cols[] = {
      TAVO_CF_RGB888,   TAVO_CF_RGBA8888, TAVO_CF_RGB565, TAVO_CF_RGBA5658, TAVO_CF_RGB565A8,
      TAVO_CF_ARGB8888, TAVO_CF_BGRA8888, TAVO_CF_BGR888, TAVO_CF_R8G8B8,   -1,
      TAVO_CF_R10G10B10};
  for (int i = 0; i < 11; i++)
    if (cols[i] == cs) return i;
  return -1;
}

// The cell that the lookup must return, or null.
tavo_fn_csc expected_cell(int ws, int hs, int cs_src, int wd, int hd, int cs_dst) {
  const int scaled = ws != wd || hs != hd;
  if (cs_dst >= 200 && cs_dst <= 799) {
    const int r = rgb_row(cs_src), c = rgb_col(cs_dst);
    return r < 0 || c < 0 ? nullptr : tavo_tbl_fn_csc_to_rgb[scaled * 66 + r * 11 + c];
  }
  if (cs_dst >= 10 && cs_dst <= 99) {
    const int r = yuv_row(cs_src), c = yuv_col(cs_dst);
    return r < 0 || c < 0 ? nullptr : tavo_tbl_fn_csc_to_yuvplanar[scaled * 24 + r * 3 + c];
  }
  return nullptr;
}

// The pairs converted at equal sizes.
bool converts_unscaled(int s, int d) {
  struct Pair {
    int s, d;
  };
  static const Pair kPairs[] = {
      {600, 13},  {700, 43},  {13, 13},   {43, 13},   {43, 43},   {200, 13},  {603, 62},
      {400, 13},  {500, 43},  {600, 400}, {600, 500}, {600, 200}, {600, 650}, {600, 502},
      {600, 501}, {700, 500}, {700, 430}, {700, 650}, {700, 502}, {700, 501}, {13, 400},
      {13, 500},  {13, 200},  {13, 650},  {13, 502},  {13, 501},  {13, 600},  {43, 500},
      {43, 430},  {43, 650},  {43, 502},  {43, 501},  {62, 603},
  };
  for (const Pair &p : kPairs)
    if (p.s == s && p.d == d) return true;
  return false;
}

// How the kernels see the planes of a format: 'planes' buffers of 'bytes' per sample
// (per pixel for packed ones), addressed through 'slots' elements at 'offset' bytes
// into buffer 'buffer'.
struct Layout {
  int planes;
  int bytes[4];
  int slots;
  int buffer[4];
  int offset[4];
  bool pitch_even;  // rgb565 planes step by the pitch rounded down to even
};

Layout layout_of(int cs) {
  switch (cs) {
    case TAVO_CF_YUV444:
    case TAVO_CF_R8G8B8: return {3, {1, 1, 1}, 3, {0, 1, 2}, {0, 0, 0}, false};
    case TAVO_CF_YUV444A8:
    case TAVO_CF_R8G8B8A8: return {4, {1, 1, 1, 1}, 4, {0, 1, 2, 3}, {0, 0, 0, 0}, false};
    case TAVO_CF_P410:
    case TAVO_CF_R10G10B10: return {3, {2, 2, 2}, 3, {0, 1, 2}, {0, 0, 0}, false};
    case TAVO_CF_RGB565: return {1, {2}, 1, {0}, {0}, true};
    case TAVO_CF_RGB565A8: return {2, {2, 1}, 2, {0, 1}, {0, 0}, true};
    case TAVO_CF_RGB888:
    case TAVO_CF_BGR888: return {1, {3}, 3, {0, 0, 0}, {0, 1, 2}, false};
    case TAVO_CF_RGBA5658: return {1, {3}, 2, {0, 0}, {0, 2}, false};
    default: return {1, {4}, 4, {0, 0, 0, 0}, {0, 1, 2, 3}, false};  // 32-bit packed
  }
}

// The planes of one picture, each in an allocation of its own that ends with the last
// byte of the last row.
struct Picture {
  Layout l;
  int w, h, pitch[4];
  std::vector<uint8_t *> buf;
  void *addr[4] = {};
  int stride[4] = {};

  // 'stride' is the value passed to the kernel for every plane; 'in_samples' when the
  // kernel counts it in 16-bit samples.
  Picture(int cs, int w_, int h_, int s, bool in_samples) : l(layout_of(cs)), w(w_), h(h_) {
    for (int i = 0; i < l.planes; i++) {
      pitch[i] = in_samples ? 2 * s : (l.pitch_even && i == 0 ? s & ~1 : s);
      buf.push_back(static_cast<uint8_t *>(malloc(size(i))));
    }
    for (int k = 0; k < l.slots; k++) {
      addr[k] = buf[l.buffer[k]] + l.offset[k];
      stride[k] = s;
    }
  }
  ~Picture() {
    for (uint8_t *b : buf) free(b);
  }
  size_t row_bytes(int i) const { return static_cast<size_t>(w) * l.bytes[i]; }
  size_t size(int i) const { return static_cast<size_t>(h - 1) * pitch[i] + row_bytes(i); }
};

void run(tavo_fn_csc fn, Picture &src, int cs_src, Picture &dst, int cs_dst) {
  fn(src.addr, src.w, src.h, src.stride, cs_src, dst.addr, dst.w, dst.h, dst.stride, cs_dst);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  static const int kCodes[] = {10,  11,  12,  13,  18,  20,  22,  41,  42,  43,  44,  60,
                               61,  62,  63,  64,  100, 123, 199, 200, 300, 400, 401, 430,
                               500, 501, 502, 503, 599, 600, 603, 650, 700, 799, 800, 9};
  auto code = [&in] {
    return in.ConsumeBool() ? kCodes[in.ConsumeIntegralInRange<size_t>(0, 35)]
                            : in.ConsumeIntegral<int>();
  };
  const int cs_src = code(), cs_dst = code();
  // Rows up to 72 pixels: the vector kernels take 16 at a time, and a scaled row's
  // gathering needs 16 outputs and a window of up to 64 source pixels, which only
  // reductions from rows that long fill.
  const int ws = in.ConsumeIntegralInRange(1, 72), hs = in.ConsumeIntegralInRange(1, 24);
  const bool scaled = in.ConsumeBool();
  const int wd = scaled ? in.ConsumeIntegralInRange(1, 72) : ws;
  const int hd = scaled ? in.ConsumeIntegralInRange(1, 24) : hs;

  int err = 777;
  const tavo_fn_csc fn = tavo_imgp_get_fn_csc(ws, hs, cs_src, wd, hd, cs_dst, &err);
  const tavo_fn_csc want = expected_cell(ws, hs, cs_src, wd, hd, cs_dst);
  FUZZ_CHECK(fn == want, "lookup %d -> %d at %dx%d -> %dx%d: not the table's cell", cs_src, cs_dst,
             ws, hs, wd, hd);
  FUZZ_CHECK(err == (fn ? 777 : TAVO_ERR_UNSUPPORTED), "err %d", err);
  FUZZ_CHECK(tavo_imgp_get_fn_csc(ws, hs, cs_src, wd, hd, cs_dst, nullptr) == fn, "no err");
  if (ws == wd && hs == hd)
    FUZZ_CHECK((fn != nullptr) == converts_unscaled(cs_src, cs_dst), "pair %d -> %d at %dx%d",
               cs_src, cs_dst, ws, hs);
  if (!fn) return 0;

  // The two 10-bit kernels count pitches in samples; everything else in bytes. The
  // whole-pixel kernels step every source plane by one pitch, so all planes share it.
  const bool in_samples = cs_src == TAVO_CF_P410 || cs_src == TAVO_CF_R10G10B10;
  const int ss =
      ws * layout_of(cs_src).bytes[0] / (in_samples ? 2 : 1) + in.ConsumeIntegralInRange(0, 9);
  const int sd =
      wd * layout_of(cs_dst).bytes[0] / (in_samples ? 2 : 1) + in.ConsumeIntegralInRange(0, 9);
  Picture src(cs_src, ws, hs, ss, in_samples);
  Picture dst(cs_dst, wd, hd, sd, in_samples);
  for (int i = 0; i < src.l.planes; i++) {
    for (size_t j = 0; j < src.size(i); j++) src.buf[i][j] = in.ConsumeIntegral<uint8_t>();
    if (src.l.bytes[i] == 2 && !src.l.pitch_even) {
      for (size_t j = 1; j < src.size(i); j += 2) src.buf[i][j] &= 3;  // 10-bit samples
    }
  }

  // Twice, over destinations that start all zero and all ones.
  std::vector<std::vector<uint8_t>> first;
  for (const uint8_t fill : {0x00, 0xFF}) {
    for (int i = 0; i < dst.l.planes; i++) memset(dst.buf[i], fill, dst.size(i));
    run(fn, src, cs_src, dst, cs_dst);
    for (int i = 0; i < dst.l.planes; i++) {
      for (int y = 0; y + 1 < hd; y++) {
        const uint8_t *gap = dst.buf[i] + static_cast<size_t>(y) * dst.pitch[i] + dst.row_bytes(i);
        for (size_t k = 0; k < dst.pitch[i] - dst.row_bytes(i); k++)
          FUZZ_CHECK(gap[k] == fill, "%d -> %d: plane %d, row %d: byte %zu past the row written",
                     cs_src, cs_dst, i, y, k);
      }
      std::vector<uint8_t> rows;
      for (int y = 0; y < hd; y++) {
        const uint8_t *r = dst.buf[i] + static_cast<size_t>(y) * dst.pitch[i];
        rows.insert(rows.end(), r, r + dst.row_bytes(i));
      }
      if (fill == 0x00) {
        first.push_back(rows);
      } else {
        FUZZ_CHECK(rows == first[i],
                   "%d -> %d %dx%d -> %dx%d: plane %d depends on what the "
                   "destination held",
                   cs_src, cs_dst, ws, hs, wd, hd, i);
      }
    }
  }
  if (cs_dst == TAVO_CF_P410 || cs_dst == TAVO_CF_R10G10B10) {
    for (const auto &rows : first)
      for (size_t j = 1; j < rows.size(); j += 2)
        FUZZ_CHECK(rows[j] < 4, "%d -> %d: a sample above 1023", cs_src, cs_dst);
  }
  return 0;
}
