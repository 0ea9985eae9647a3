// Planar RGB repacking kernels against their references and the model.
#include <algorithm>

#include "csc/repack_ref.h"
#include "pictures.h"

namespace tavo::test::csc {
namespace ref = tavo::csc::ref;

namespace {

// Destination codes for the kWhole24 and kWhole32 rows below, one for each byte order to be tried.
const std::vector<int> k24 = {400, 401}, k32 = {500, 501, 502, 503};

void check_repack(Checker &chk) {
  // The rows differ in formats, not in operation. Only those that write kWhole24 or kWhole32 set
  // the last two members; the others leave them at their defaults.
  const Kernel kernels[] = {
      {"r8g8b8_to_rgb888", tavo_csc_r8g8b8_to_rgb888, ref::r8g8b8_to_rgb888, Fmt::kR8G8B8,
       Fmt::kWhole24, Op::kMove, true, k24},
      {"r8g8b8_to_rgba8888", tavo_csc_r8g8b8_to_rgba8888, ref::r8g8b8_to_rgba8888, Fmt::kR8G8B8,
       Fmt::kWhole32, Op::kMove, true, k32},
      {"r8g8b8a8_to_rgba8888", tavo_csc_r8g8b8a8_to_rgba8888, ref::r8g8b8a8_to_rgba8888,
       Fmt::kR8G8B8A8, Fmt::kWhole32, Op::kMove, true, k32},
      {"r8g8b8_to_argb8888", tavo_csc_r8g8b8_to_argb8888, ref::r8g8b8_to_argb8888, Fmt::kR8G8B8,
       Fmt::kArgbSlots, Op::kMove},
      {"r8g8b8a8_to_argb8888", tavo_csc_r8g8b8a8_to_argb8888, ref::r8g8b8a8_to_argb8888,
       Fmt::kR8G8B8A8, Fmt::kArgbSlots, Op::kMove},
      {"r8g8b8_to_bgra8888", tavo_csc_r8g8b8_to_bgra8888, ref::r8g8b8_to_bgra8888, Fmt::kR8G8B8,
       Fmt::kBgraSlots, Op::kMove},
      {"r8g8b8a8_to_bgra8888", tavo_csc_r8g8b8a8_to_bgra8888, ref::r8g8b8a8_to_bgra8888,
       Fmt::kR8G8B8A8, Fmt::kBgraSlots, Op::kMove},
      {"r8g8b8_to_rgb565", tavo_csc_r8g8b8_to_rgb565, ref::r8g8b8_to_rgb565, Fmt::kR8G8B8,
       Fmt::kRgb565, Op::kMove},
      {"x8y8z8_to_xyz565a8", tavo_csc_x8y8z8_to_xyz565a8, ref::x8y8z8_to_xyz565a8, Fmt::kR8G8B8,
       Fmt::kRgb565A8, Op::kMove},
      {"x8y8z8a8_to_xyz565a8", tavo_csc_x8y8z8a8_to_xyz565a8, ref::x8y8z8a8_to_xyz565a8,
       Fmt::kR8G8B8A8, Fmt::kRgb565A8, Op::kMove},
      {"r8g8b8a8_to_rgba5658", tavo_csc_r8g8b8a8_to_rgba5658, ref::r8g8b8a8_to_rgba5658,
       Fmt::kR8G8B8A8, Fmt::kRgba5658, Op::kMove},
  };
  for (const Kernel &k : kernels) check_kernel(chk, k, conversion_cases());
}

// Byte slots that address the four bytes of each pixel in every order, with one
// pitch: the same whole pixels, their bytes arranged otherwise than the names say.
void check_slot_orders(Checker &chk) {
  const struct {
    const char *name;
    tavo_fn_csc tested, reference;
    int planes;
  } kernels[] = {
      {"r8g8b8_to_argb8888", tavo_csc_r8g8b8_to_argb8888, ref::r8g8b8_to_argb8888, 3},
      {"r8g8b8a8_to_argb8888", tavo_csc_r8g8b8a8_to_argb8888, ref::r8g8b8a8_to_argb8888, 4},
      {"r8g8b8_to_bgra8888", tavo_csc_r8g8b8_to_bgra8888, ref::r8g8b8_to_bgra8888, 3},
      {"r8g8b8a8_to_bgra8888", tavo_csc_r8g8b8a8_to_bgra8888, ref::r8g8b8a8_to_bgra8888, 4},
  };
  for (const auto &k : kernels) {
    if (!chk.want(k.name)) continue;
    // The order must start sorted: next_permutation returns false when it wraps round to the
    // sorted order, so the loop sees all 24 orders, with six widths each.
    int at[4] = {0, 1, 2, 3};  // the byte of the pixel that element e addresses
    do {
      for (int w : {1, 15, 16, 17, 40, 70}) {
        // The case describes the destination in bytes while the kernels take w in pixels: w = 17
        // gives rows of 68 bytes with a stride of 73, which leaves 5 bytes between rows that must
        // stay untouched.
        Case c;
        c.w = 4 * w;
        c.h = 3;
        c.dst_stride = 4 * w + 5;
        // The order read as a base-4 number stays below 256, so no two pairs of width and order
        // share a seed. Width 15 with order 3, 2, 1, 0 gives 15000 + 192 + 32 + 4 = 15228.
        Rng rng(static_cast<uint64_t>(w * 1000 + at[0] * 64 + at[1] * 16 + at[2] * 4 + at[3]));
        std::vector<Plane<uint8_t>> planes;
        // For a kernel of three planes the fourth address stays null and its stride 0.
        void *src[4] = {};
        int s_src[4] = {};
        for (int p = 0; p < k.planes; p++) {
          // Each plane gets its own stride and offset, so a kernel that applies one plane's stride
          // to another reads the wrong samples. At w = 16 plane 2 has stride 18.
          planes.emplace_back(w, 3, w + p, p);
          planes.back().fill_all_random(rng);
          src[p] = planes.back().data();
          s_src[p] = planes.back().stride();
        }
        // got is copied before either function runs, so both destinations start with the same
        // bytes.
        Plane<uint8_t> want = c.destination<uint8_t>(), got = want;
        void *dw[4], *dg[4];
        int s_dst[4];
        for (int e = 0; e < 4; e++) {
          // With the order 2, 1, 0, 3, element 0 writes byte 2 of each pixel and element 2 writes
          // byte 0. The stride is shared because the four slots lie in one plane.
          dw[e] = want.data() + at[e];
          dg[e] = got.data() + at[e];
          s_dst[e] = want.stride();
        }
        k.reference(src, w, 3, s_src, 0, dw, w, 3, s_dst, 0);
        k.tested(src, w, 3, s_src, 0, dg, w, 3, s_dst, 0);
        const std::string what = "slots at bytes " + std::to_string(at[0]) + std::to_string(at[1]) +
                                 std::to_string(at[2]) + std::to_string(at[3]);
        // A mismatch ends the whole check, including the kernels still to come.
        if (!chk.planes(want, got, c, what)) return;
      }
    } while (std::next_permutation(at, at + 4));
  }
}

}  // namespace

void register_repack_checks(CheckRegistry &r) {
  r.add("repack", check_repack);
  r.add("repack_slot_orders", check_slot_orders);
}

}  // namespace tavo::test::csc
