// Planar RGB repacking kernels against their references and the model.
#include "csc/repack_ref.h"
#include "pictures.h"

namespace tavo::test::csc {
namespace ref = tavo::csc::ref;

namespace {

const std::vector<int> k24 = {400, 401}, k32 = {500, 501, 502, 503};

void check_repack(Checker &chk) {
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

}  // namespace

void register_repack_checks(CheckRegistry &r) { r.add("repack", check_repack); }

}  // namespace tavo::test::csc
