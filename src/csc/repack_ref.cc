// Planar 8-bit RGB into packed and 16-bit layouts, the reference: the row writers of
// the YUV conversions with the identity for the colour formula.
#include "csc/repack_ref.h"

#include "csc/rows_ref.h"

namespace tavo::csc::ref {

// Forwards each kernel to a shared row writer, with SameRgb passing the components through
// unchanged. The whole-pixel kernels choose their byte order from cs_dst, while the others ignore
// it.
TAVO_CSC_KERNEL(r8g8b8_to_rgb888) {
  rows_to_whole24<false>(src, w, h, s_src, dst, s_dst, cs_dst, SameRgb{});
}
TAVO_CSC_KERNEL(r8g8b8_to_rgba8888) {
  rows_to_whole32<false>(src, w, h, s_src, dst, s_dst, cs_dst, SameRgb{});
}
TAVO_CSC_KERNEL(r8g8b8a8_to_rgba8888) {
  rows_to_whole32<true>(src, w, h, s_src, dst, s_dst, cs_dst, SameRgb{});
}
// The slot table, not cs_dst, decides which dst entry receives each component.
TAVO_CSC_KERNEL(r8g8b8_to_argb8888) {
  rows_to_slots<false>(src, w, h, s_src, dst, s_dst, kArgbSlots, SameRgb{});
}
TAVO_CSC_KERNEL(r8g8b8a8_to_argb8888) {
  rows_to_slots<true>(src, w, h, s_src, dst, s_dst, kArgbSlots, SameRgb{});
}
TAVO_CSC_KERNEL(r8g8b8_to_bgra8888) {
  rows_to_slots<false>(src, w, h, s_src, dst, s_dst, kBgraSlots, SameRgb{});
}
TAVO_CSC_KERNEL(r8g8b8a8_to_bgra8888) {
  rows_to_slots<true>(src, w, h, s_src, dst, s_dst, kBgraSlots, SameRgb{});
}
TAVO_CSC_KERNEL(r8g8b8_to_rgb565) {
  rows_to_565<false, false>(src, w, h, s_src, dst, s_dst, SameRgb{});
}
// The first flag adds the alpha plane, the second fills it from source plane 3.
TAVO_CSC_KERNEL(x8y8z8_to_xyz565a8) {
  rows_to_565<true, false>(src, w, h, s_src, dst, s_dst, SameRgb{});
}
TAVO_CSC_KERNEL(x8y8z8a8_to_xyz565a8) {
  rows_to_565<true, true>(src, w, h, s_src, dst, s_dst, SameRgb{});
}
// The x86 kernel falls back to this one when packed_5658 rejects the destination, so it must
// accept slots that lie apart.
TAVO_CSC_KERNEL(r8g8b8a8_to_rgba5658) { rows_to_5658(src, w, h, s_src, dst, s_dst, SameRgb{}); }

}  // namespace tavo::csc::ref
