// The conversions to packed RGB against their references: guarded planes, odd sizes,
// strides larger than the rows, odd addresses, bottom-up frames, sources that end
// right before an unmapped page, and sizes and descriptions that write nothing.
#include <climits>
#include <memory>
#include <string>

#include "to_rgb_frames.h"

namespace tavo::test::video {

namespace {

// Every description, so that the cases go through all of them in turn.
tavo_vcolor description(size_t i) {
  // The index works as a mixed-radix counter with a period of 12: matrix changes fastest, then
  // range, then chroma. Index 7 gives matrix 1, range 0, chroma 1.
  return {static_cast<int>(i % 3), static_cast<int>(i / 3 % 2), static_cast<int>(i / 6 % 2)};
}

std::string what(const tavo_vcolor &d, const char *how) {
  return std::string(how) + ", matrix " + std::to_string(d.matrix) + " range " +
         std::to_string(d.range) + " chroma " + std::to_string(d.chroma);
}

// The order matters: random bytes go in first and the pattern of the case is laid over them.
// Planes are handled as bytes even for 10-bit layouts, so a stored word can carry bits outside its
// 10-bit value.
void fill(SrcFrame &f, const Case &c, Rng &rng) {
  for (Plane<uint8_t> &p : f.planes) {
    p.fill_all_random(rng);
    Case::fill(p, c.pattern, rng, 8);
  }
}

bool check_planes(Checker &chk, const ToRgbKernel &k, const std::vector<Case> &cases) {
  // Counts runs, not cases: top-down runs take the even descriptions and bottom-up runs the odd
  // ones, so it takes six cases to reach all twelve.
  size_t n = 0;
  for (const Case &c : cases) {
    Rng rng(c.seed);
    // The case gives its stride in pixels, but the difference is added as plain bytes to the rows
    // of every plane. Width 33 with stride 40 gives 7 spare bytes per row, whatever the sample
    // size.
    const int extra = c.src_stride - c.w;
    SrcFrame src(k.src, c.w, c.h, extra, c.src_misalign);
    fill(src, c, rng);
    const int db = dst_bytes(k.dst);
    Plane<uint8_t> want(c.w * db, c.h, c.dst_stride * db, c.dst_misalign), got = want;
    for (bool bottom_up : {false, true}) {
      const tavo_vcolor d = description(n++);
      const void *s[3];
      int sp[3];
      src.args(s, sp, bottom_up);
      for (Plane<uint8_t> *p : {&want, &got}) {
        // Both orientations write into the same two planes, so the guards are renewed before each
        // run.
        p->fill_guards();
        // Source and destination are flipped together: both start at their last row and step back
        // by a negative pitch.
        void *const dp[3] = {bottom_up ? p->row(c.h - 1) : p->data(), nullptr, nullptr};
        const int dpitch[3] = {bottom_up ? -p->stride_bytes() : p->stride_bytes(), 0, 0};
        (p == &want ? k.reference : k.tested)(s, sp, dp, dpitch, c.w, c.h, &d);
      }
      if (!chk.planes(want, got, c, what(d, bottom_up ? "bottom-up" : "top-down"))) return false;
    }
  }
  return true;
}

// Sources of the tightest pitch whose last byte is the last before an unmapped page.
bool check_page_end(Checker &chk, const ToRgbKernel &k) {
  Rng rng(0x9A6E);
  size_t n = 0;
  for (int w : widths(70))
    for (int h : {1, 2, 3}) {
      const SrcGeometry g = src_geometry(k.src, w, h);
      std::unique_ptr<PageEndBuffer> bufs[3];
      // Planes the layout does not have stay null with pitch 0.
      const void *s[3] = {};
      int sp[3] = {};
      for (int p = 0; p < g.planes; p++) {
        // The pitch equals the row's bytes, so there is no padding to absorb an overread. P010 at
        // 5 x 3 gets 10 x 3 = 30 bytes of luma and 12 x 2 = 24 bytes of chroma.
        const int row = p == 0 ? w * g.bytes : g.chroma_row, rows = p == 0 ? h : g.ch;
        bufs[p] = std::make_unique<PageEndBuffer>(static_cast<size_t>(row) * rows);
        for (size_t i = 0; i < bufs[p]->size(); i++) bufs[p]->data()[i] = rng.bits(8);
        s[p] = bufs[p]->data();
        sp[p] = row;
      }
      const int db = dst_bytes(k.dst);
      Plane<uint8_t> want(w * db, h, w * db), got = want;
      const tavo_vcolor d = description(n++);
      void *const dw[3] = {want.data(), nullptr, nullptr}, *const dg[3] = {got.data(), nullptr,
                                                                           nullptr};
      const int dpitch[3] = {want.stride_bytes(), 0, 0};
      k.reference(s, sp, dw, dpitch, w, h, &d);
      k.tested(s, sp, dg, dpitch, w, h, &d);
      // Built just to give the failure report its size; the other fields keep their defaults.
      Case c;
      c.w = w;
      c.h = h;
      if (!chk.planes(want, got, c, what(d, "source at a page end"))) return false;
    }
  return true;
}

// Sizes of 0 or less, and descriptions the lookup refuses, leave every byte as it was.
bool check_nothing_written(Checker &chk, const ToRgbKernel &k) {
  constexpr int kW = 70, kH = 3;
  SrcFrame src(k.src, kW, kH);
  Rng rng(5);
  Case c;
  c.w = kW;
  c.h = kH;
  fill(src, c, rng);
  const void *s[3];
  int sp[3];
  src.args(s, sp);
  const int db = dst_bytes(k.dst);
  const tavo_vcolor ok = {TAVO_MATRIX_BT709, TAVO_RANGE_LIMITED, TAVO_CHROMA_LINEAR};
  const tavo_vcolor bad[] = {{3, 0, 0}, {-1, 0, 0}, {0, 2, 0}, {0, 0, 2}, {0, 0, -1}};
  struct Call {
    int w, h;
    const tavo_vcolor *d;
  };
  std::vector<Call> calls;
  // Pairs each bad size with good values of the other dimension and with itself. For -16 that
  // includes -16 x 3, 70 x -16 and -16 x -16. INT_MIN is there because negating it overflows an
  // int.
  for (int e : {0, -1, -16, INT_MIN})
    for (int o : {1, 3, kW, e}) {
      // A height of kW would exceed the 3 rows of the frame, so kH takes its place.
      calls.push_back({e, o == kW ? kH : o, &ok});
      calls.push_back({o, e, &ok});
    }
  for (const tavo_vcolor &d : bad) calls.push_back({kW, kH, &d});
  calls.push_back({kW, kH, nullptr});
  for (const Call &call : calls)
    for (tavo_fn_video fn : {k.tested, k.reference}) {
      // A new plane for each call, so that one call's writes cannot be blamed on the next.
      Plane<uint8_t> out(kW * db, kH, kW * db + 5, 3);
      void *const dp[3] = {out.data(), nullptr, nullptr};
      const int dpitch[3] = {out.stride_bytes(), 0, 0};
      fn(s, sp, dp, dpitch, call.w, call.h, call.d);
      const std::string g = find_guard_write(out);
      // find_guard_write ignores the pixels themselves, so the first byte of the picture is tested
      // separately. That test relies on a new Plane starting out filled with kGuardByte.
      if (!g.empty() || out.at(0, 0) != kGuardByte) {
        chk.fail(std::string(fn == k.tested ? "kernel" : "reference") + " wrote for " +
                 std::to_string(call.w) + " x " + std::to_string(call.h) +
                 (call.d == &ok ? "" : ", a refused description") + " " + g);
        return false;
      }
    }
  return true;
}

void check_to_rgb(Checker &chk) {
  const std::vector<Case> cases = tavo::test::cases(widths(70, 19), {1, 2, 3, 4, 7}, 0x70);
  for (const ToRgbKernel &k : to_rgb_kernels()) {
    if (!chk.want(k.name)) continue;
    // A failure skips the remaining checks of this kernel, but the loop still goes on to the next
    // one.
    if (check_planes(chk, k, cases) && check_page_end(chk, k)) check_nothing_written(chk, k);
  }
  if (!chk.benching()) return;
  for (const ToRgbKernel &k : to_rgb_kernels()) {
    // Both destinations take 4 bytes per pixel, which the output size below relies on.
    if (k.dst != TAVO_VL_RGBA8888 && k.dst != TAVO_VL_RGBA1010102) continue;
    constexpr int kW = 1280, kH = 720;
    SrcFrame src(k.src, kW, kH);
    Rng rng(1);
    for (Plane<uint8_t> &p : src.planes) p.fill_random(rng);
    const void *s[3];
    int sp[3];
    src.args(s, sp);
    Plane<uint8_t> out(4 * kW, kH, 4 * kW);
    void *const dp[3] = {out.data(), nullptr, nullptr};
    const int dpitch[3] = {out.stride_bytes(), 0, 0};
    const tavo_vcolor d = {TAVO_MATRIX_BT709, TAVO_RANGE_LIMITED, TAVO_CHROMA_NEAREST};
    chk.bench(
        std::string(k.name) + " 1280x720", 1.0 * kW * kH, "px",
        [&] { k.tested(s, sp, dp, dpitch, kW, kH, &d); },
        [&] { k.reference(s, sp, dp, dpitch, kW, kH, &d); });
  }
}

}  // namespace

void register_to_rgb_checks(CheckRegistry &r) { r.add("to_rgb", check_to_rgb); }

}  // namespace tavo::test::video
