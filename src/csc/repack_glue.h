// The whole-pixel kernels of RGB planes to packed RGB that every vector version
// shares: the choice of byte order. Included inside an ISA's namespace after that
// ISA's to_whole<CS, kAlpha>(src, w, h, s_src, dst, s_dst), so that an ISA adds its
// own loop and nothing of this.
#ifndef TAVO_SRC_CSC_REPACK_GLUE_H
#define TAVO_SRC_CSC_REPACK_GLUE_H

TAVO_CSC_KERNEL(r8g8b8_to_rgb888) {
  with_order24(
      cs_dst, [&](auto cs) { to_whole<decltype(cs)::value, false>(src, w, h, s_src, dst, s_dst); });
}
TAVO_CSC_KERNEL(r8g8b8_to_rgba8888) {
  with_order32(
      cs_dst, [&](auto cs) { to_whole<decltype(cs)::value, false>(src, w, h, s_src, dst, s_dst); });
}
TAVO_CSC_KERNEL(r8g8b8a8_to_rgba8888) {
  with_order32(cs_dst,
               [&](auto cs) { to_whole<decltype(cs)::value, true>(src, w, h, s_src, dst, s_dst); });
}

#endif  // TAVO_SRC_CSC_REPACK_GLUE_H
