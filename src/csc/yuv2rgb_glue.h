// What every vector version of YUV 4:4:4 to RGB shares above its pixel loops: the
// choice of byte order, packed byte slots taken as whole pixels, and the kernels
// themselves. Included inside an ISA's namespace after that ISA's loops, which are
//   to_whole<CS, kAlpha>(src, pitch, w, h, d0, s_dst)   whole pixels in byte order CS
//   to_565<kAlphaPlane, kSourceAlpha>(src, w, h, s_src, dst, s_dst)
//   to_planar(src, w, h, s_src, dst, s_dst)             r, g and b planes
// so that an ISA adds its own loops and nothing of this.
#ifndef TAVO_SRC_CSC_YUV2RGB_GLUE_H
#define TAVO_SRC_CSC_YUV2RGB_GLUE_H

namespace {

template <bool kAlpha>
void whole32(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
             const int s_dst[4], int cs_dst) {
  const int pitch[4] = {s_src[0], s_src[0], s_src[0], s_src[0]};
  with_order32(cs_dst, [&](auto cs) {
    constexpr int kCs = decltype(cs)::value;
    to_whole<kCs, kAlpha>(src, pitch, w, h, static_cast<uint8_t *>(dst[pixel_order(kCs).start]),
                          s_dst[0]);
  });
}

// Byte slots that form packed pixels are written as whole pixels of the same byte
// order; any other arrangement takes the reference.
template <int CS, bool kAlpha>
bool slots_as_whole(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
                    const int s_dst[4]) {
  if (!packed_slots(dst, s_dst)) return false;
  const int pitch[4] = {s_src[0], s_src[1], s_src[2], s_src[3]};
  to_whole<CS, kAlpha>(src, pitch, w, h, static_cast<uint8_t *>(dst[0]), s_dst[0]);
  return true;
}

}  // namespace

TAVO_CSC_KERNEL(yuv444_to_r8g8b8) { to_planar(src, w, h, s_src, dst, s_dst); }

TAVO_CSC_KERNEL(yuv444_to_rgb888) {
  const int pitch[4] = {s_src[0], s_src[0], s_src[0], s_src[0]};
  with_order24(cs_dst, [&](auto cs) {
    constexpr int kCs = decltype(cs)::value;
    to_whole<kCs, false>(src, pitch, w, h, static_cast<uint8_t *>(dst[pixel_order(kCs).start]),
                         s_dst[0]);
  });
}
TAVO_CSC_KERNEL(yuv444_to_rgba8888) { whole32<false>(src, w, h, s_src, dst, s_dst, cs_dst); }
TAVO_CSC_KERNEL(yuv444a8_to_rgba8888) { whole32<true>(src, w, h, s_src, dst, s_dst, cs_dst); }

// ARGB slots are the byte order 502, BGRA slots 501.
TAVO_CSC_KERNEL(yuv444_to_argb8888) {
  if (!slots_as_whole<502, false>(src, w, h, s_src, dst, s_dst))
    ref::yuv444_to_argb8888(src, w, h, s_src, cs_src, dst, w_dst, h_dst, s_dst, cs_dst);
}
TAVO_CSC_KERNEL(yuv444a8_to_argb8888) {
  if (!slots_as_whole<502, true>(src, w, h, s_src, dst, s_dst))
    ref::yuv444a8_to_argb8888(src, w, h, s_src, cs_src, dst, w_dst, h_dst, s_dst, cs_dst);
}
TAVO_CSC_KERNEL(yuv444_to_bgra8888) {
  if (!slots_as_whole<501, false>(src, w, h, s_src, dst, s_dst))
    ref::yuv444_to_bgra8888(src, w, h, s_src, cs_src, dst, w_dst, h_dst, s_dst, cs_dst);
}
TAVO_CSC_KERNEL(yuv444a8_to_bgra8888) {
  if (!slots_as_whole<501, true>(src, w, h, s_src, dst, s_dst))
    ref::yuv444a8_to_bgra8888(src, w, h, s_src, cs_src, dst, w_dst, h_dst, s_dst, cs_dst);
}

TAVO_CSC_KERNEL(yuv444_to_rgb565) { to_565<false, false>(src, w, h, s_src, dst, s_dst); }
TAVO_CSC_KERNEL(yuv444_to_rgb565a8) { to_565<true, false>(src, w, h, s_src, dst, s_dst); }
TAVO_CSC_KERNEL(yuv444a8_to_rgb565a8) { to_565<true, true>(src, w, h, s_src, dst, s_dst); }

#endif  // TAVO_SRC_CSC_YUV2RGB_GLUE_H
