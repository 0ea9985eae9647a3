// 10-bit conversions, the YUV 4:4:4 copy and the 16-bit 4:2:0 reduction against
// their references and the model.
#include "csc/highbd_ref.h"
#include "pictures.h"

namespace tavo::test::csc {
namespace ref = tavo::csc::ref;

namespace {

// Words beyond 10 bits: the headers promise nothing for them, but a vector kernel
// still gives the reference's result, so that no input tells the builds apart. Rows
// of every width to 70 at an odd address, random words mixed with the values at the
// ends of the 10-bit, signed and unsigned 16-bit ranges.
bool check_any_word(Checker &chk, const Kernel &k) {
  // A kernel that is not wanted returns true, as a passed one does, so that the loop in
  // check_10bit goes on to the next kernel.
  if (!chk.want(std::string(k.name) + ", words beyond 10 bits")) return true;
  constexpr uint16_t kEdges[] = {0, 511, 512, 1023, 1024, 32767, 32768, 33279, 65535};
  Rng rng(0x10B17);
  for (int w = 1; w <= 70; w++) {
    constexpr int kH = 2;
    const size_t n = size_t{3} * w * kH;
    // The extra byte at the front puts the samples at odd offsets. got copies want after the fill,
    // so both start as guard bytes and a byte that neither function writes still compares equal.
    std::vector<uint8_t> in(2 * n + 1), want(2 * n + 1, kGuardByte), got(want);
    for (size_t i = 0; i < n; i++) {
      const uint32_t r = rng.u32();
      // One draw in four, when the two low bits are 0, takes an edge value picked by the higher
      // bits; the others take bits 8..23 as the word. r = 8 gives (8 >> 2) % 9 = 2 and so 512; r =
      // 0x123401 gives 0x1234.
      const uint16_t word = (r & 3) == 0 ? kEdges[(r >> 2) % 9] : static_cast<uint16_t>(r >> 8);
      // Stored low byte first, a byte at a time, since a uint16_t access at this odd offset would
      // be misaligned.
      in[1 + 2 * i] = static_cast<uint8_t>(word);
      in[2 + 2 * i] = static_cast<uint8_t>(word >> 8);
    }
    // The three planes follow each other without a gap, 2 * w * kH bytes apart: for w = 5 they
    // start at offsets 1, 21 and 41.
    auto planes = [&](std::vector<uint8_t> &b, void *(&p)[4]) {
      for (size_t c = 0; c < 3; c++) p[c] = b.data() + 1 + 2 * c * w * kH;
      p[3] = nullptr;
    };
    void *src[4], *dw[4], *dg[4];
    planes(in, src);
    planes(want, dw);
    planes(got, dg);
    const int pitch[4] = {w, w, w, 0};
    k.reference(src, w, kH, pitch, 0, dw, w, kH, pitch, 0);
    k.tested(src, w, kH, pitch, 0, dg, w, kH, pitch, 0);
    // Whole buffers are compared, so a changed guard byte at offset 0 counts as a difference too.
    if (want != got) {
      chk.fail("width " + std::to_string(w) + ": differs from the reference");
      return false;
    }
  }
  return true;
}

void check_10bit(Checker &chk) {
  const Kernel kernels[] = {
      {"p410_to_r10g10b10", tavo_csc_p410_to_r10g10b10, ref::p410_to_r10g10b10, Fmt::kP410,
       Fmt::kR10G10B10, Op::kYuv10ToRgb10},
      {"r10g10b10_to_p410", tavo_csc_r10g10b10_to_p410, ref::r10g10b10_to_p410, Fmt::kR10G10B10,
       Fmt::kP410, Op::kRgb10ToYuv10},
  };
  for (const Kernel &k : kernels) check_kernel(chk, k, conversion_cases());
  // Runs after both kernels have been through the ordinary cases, and ends at the first kernel
  // that fails.
  for (const Kernel &k : kernels)
    if (!check_any_word(chk, k)) return;
}

// Planes 0..2 always; plane 3 only with a source alpha plane and cs_dst 43.
void check_copy(Checker &chk) {
  if (!chk.want("yuv444x_to_yuv444x")) return;
  for (const Case &c : conversion_cases())
    for (int cs : {13, 43})
      for (bool src_alpha : {false, true}) {
        // The generator restarts from the case's seed for each combination of cs and src_alpha, so
        // a result does not depend on the combinations run before it.
        Rng rng(c.seed);
        Layout l;
        l.w = c.w;
        l.h = c.h;
        Picture src(src_alpha ? Fmt::kYuv444A8 : Fmt::kYuv444, l, c, rng, true);
        // Both destinations have a fourth plane even when none should be written, so that a stray
        // alpha write lands in memory that is checked below.
        const Picture want(Fmt::kYuv444A8, l, c, rng, false), got(Fmt::kYuv444A8, l, c, rng, false);
        // The source code passed is 43 with or without alpha, so the null fourth address is what
        // tells the functions that there is none.
        void *const sa[4] = {src.addr()[0], src.addr()[1], src.addr()[2],
                             src_alpha ? src.addr()[3] : nullptr};
        ref::yuv444x_to_yuv444x(sa, c.w, c.h, src.stride(), 43, want.addr(), c.w, c.h,
                                want.stride(), cs);
        tavo_csc_yuv444x_to_yuv444x(sa, c.w, c.h, src.stride(), 43, got.addr(), c.w, c.h,
                                    got.stride(), cs);
        const std::string what = "cs_dst " + std::to_string(cs) + (src_alpha ? ", alpha" : "");
        // Once kernel and reference agree, the checks below need to look at the reference's
        // picture alone.
        if (!same_planes(chk, want, got, c, what)) return;
        const int planes = cs == 43 && src_alpha ? 4 : 3;
        for (int k = 0; k < 4; k++) {
          if (k >= planes) {
            // && binds tighter than ||: either the guard search reports a write, or the plane has
            // pixels and its first one no longer holds the guard byte. The size is tested first,
            // so that at(0, 0) is not read from an empty plane.
            const std::string g = find_guard_write(want.planes()[k]);
            if (!g.empty() || want.planes()[k].w() > 0 && want.planes()[k].h() > 0 &&
                                  want.planes()[k].at(0, 0) != kGuardByte) {
              chk.fail(what + ": plane 3 written " + g);
              return;
            }
            continue;
          }
          for (int y = 0; y < c.h; y++)
            for (int x = 0; x < c.w; x++)
              if (want.pixel(x, y)[k] != src.pixel(x, y)[k]) {
                chk.fail(what + ": plane " + std::to_string(k) + " differs from the source");
                return;
              }
        }
      }
  for (int cs : {13, 43})
    if (!check_empty_sizes(chk, tavo_csc_yuv444x_to_yuv444x, "kernel", Fmt::kYuv444A8,
                           Fmt::kYuv444A8, cs) ||
        !check_empty_sizes(chk, ref::yuv444x_to_yuv444x, "reference", Fmt::kYuv444A8,
                           Fmt::kYuv444A8, cs))
      return;
}

// Bits 9..2 of each sample; chroma (w >> 1) x (h >> 1), none for one row. Sources
// with odd pitches, at odd addresses, both and neither.
void check_p010(Checker &chk) {
  if (!chk.want("p010_to_yuv420")) return;
  size_t n = 0;
  for (const Case &c : conversion_cases()) {
    Rng rng(c.seed);
    Layout l;
    l.w = c.w;
    l.h = c.h;
    // The two low bits of n choose the layout, so four cases in a row go through neither, odd
    // pitches, odd addresses and both. n must advance after both bits have been read.
    l.odd_pitch = (n & 1) != 0;
    l.odd_address = (n++ & 2) != 0;
    // The destination keeps the size but drops both oddities, which vary on the source side only.
    Layout dl = l;
    dl.odd_pitch = dl.odd_address = false;
    const Picture src(Fmt::kP010, l, c, rng, true);
    const Picture want(Fmt::kYuv420, dl, c, rng, false), got(Fmt::kYuv420, dl, c, rng, false);
    ref::p010_to_yuv420(src.addr(), c.w, c.h, src.stride(), 60, want.addr(), c.w, c.h,
                        want.stride(), 11);
    tavo_csc_p010_to_yuv420(src.addr(), c.w, c.h, src.stride(), 60, got.addr(), c.w, c.h,
                            got.stride(), 11);
    const std::string what = std::string(l.odd_pitch ? "odd pitches" : "even pitches") +
                             (l.odd_address ? ", odd addresses" : "");
    if (!same_planes(chk, want, got, c, what)) return;
    for (int y = 0; y < c.h; y++)
      for (int x = 0; x < c.w; x++) {
        // 1023 gives 255 and 514 gives 128. The mask drops what lies above bit 9: 1279 >> 2 is
        // 319, which leaves 63.
        const bool luma_ok = want.pixel(x, y)[0] == ((src.pixel(x, y)[0] >> 2) & 255);
        // x and y serve as chroma coordinates too, so the chroma planes are covered by the top
        // left quarter of the luma loop. At w = 5 only x = 0 and 1 have chroma; the last column
        // has none.
        const bool chroma = c.h >= 2 && x < c.w >> 1 && y < c.h >> 1;
        bool chroma_ok = true;
        for (int k = 1; chroma && k < 3; k++)
          chroma_ok = chroma_ok && want.chroma420(x, y)[k] == ((src.chroma420(x, y)[k] >> 2) & 255);
        if (!luma_ok || !chroma_ok) {
          chk.fail("reference differs from the model at (" + std::to_string(x) + ", " +
                   std::to_string(y) + ")");
          return;
        }
      }
  }
  if (!check_empty_sizes(chk, tavo_csc_p010_to_yuv420, "kernel", Fmt::kP010, Fmt::kYuv420, 11) ||
      !check_empty_sizes(chk, ref::p010_to_yuv420, "reference", Fmt::kP010, Fmt::kYuv420, 11) ||
      !chk.benching())
    return;
  Case c;
  c.w = 1280;
  c.h = 720;
  Rng rng(7);
  Layout l;
  l.w = c.w;
  l.h = c.h;
  const Picture src(Fmt::kP010, l, c, rng, true), dst(Fmt::kYuv420, l, c, rng, false);
  // fn is captured by value because the parameter is gone once run returns; the pictures and the
  // case outlive the benchmark and are taken by reference.
  const auto run = [&](tavo_fn_csc fn) {
    return [&, fn] {
      fn(src.addr(), c.w, c.h, src.stride(), 60, dst.addr(), c.w, c.h, dst.stride(), 11);
    };
  };
  chk.bench("p010_to_yuv420 1280x720", double(c.w) * c.h, "px", run(tavo_csc_p010_to_yuv420),
            run(ref::p010_to_yuv420));
}

}  // namespace

void register_highbd_checks(CheckRegistry &r) {
  r.add("10bit", check_10bit);
  r.add("yuv444_copy", check_copy);
  r.add("p010", check_p010);
}

}  // namespace tavo::test::csc
