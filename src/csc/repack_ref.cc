// Planar 8-bit RGB into packed and 16-bit layouts, the reference.
#include "csc/kernels.h"
#include "csc/pixel.h"

namespace tavo::csc::ref {
namespace {

// Whole pixels in the byte order of CS; every source plane steps by s_src[0].
template <int CS, bool kAlpha>
void to_whole(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
              const int s_dst[4]) {
  constexpr PixelOrder o = pixel_order(CS);
  for (int y = 0; y < h; y++) {
    const uint8_t *__restrict pr = src_row(src[0], s_src[0], y),
                              *__restrict pg = src_row(src[1], s_src[0], y),
                              *__restrict pb = src_row(src[2], s_src[0], y),
                              *__restrict pa = kAlpha ? src_row(src[3], s_src[0], y) : nullptr;
    uint8_t *__restrict d = dst_row(dst[o.start], s_dst[0], y);
    for (int x = 0; x < w; x++) {
      const uint8_t comp[4] = {pr[x], pg[x], pb[x], kAlpha ? pa[x] : uint8_t{255}};
      store_pixel<CS>(d + o.bytes * x, comp);
    }
  }
}

// Byte slots: source plane k (R, G, B, A) goes through dst[slot[k]], 4 bytes per
// pixel; every plane and every element with its own pitch.
template <bool kAlpha>
void to_slots(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
              const int s_dst[4], const int (&slot)[4]) {
  for (int y = 0; y < h; y++) {
    for (int k = 0; k < 4; k++) {
      uint8_t *__restrict d = dst_row(dst[slot[k]], s_dst[slot[k]], y);
      if (k < 3 || kAlpha) {
        const uint8_t *__restrict p = src_row(src[k], s_src[k], y);
        for (int x = 0; x < w; x++) d[4 * x] = p[x];
      } else {
        for (int x = 0; x < w; x++) d[4 * x] = 255;
      }
    }
  }
}

constexpr int kArgbSlots[4] = {1, 2, 3, 0};  // R, G, B, A in A, R, G, B
constexpr int kBgraSlots[4] = {2, 1, 0, 3};  // R, G, B, A in B, G, R, A

// rgb565 of planes 0, 1, 2 into plane 0 and, with kAlphaPlane, alpha (255 or source
// plane 3) into plane 1.
template <bool kAlphaPlane, bool kSourceAlpha>
void to_565(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
            const int s_dst[4]) {
  planes_to_565<kAlphaPlane, kSourceAlpha>(src, w, h, s_src, dst, s_dst, SameRgb{});
}

}  // namespace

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
TAVO_CSC_KERNEL(r8g8b8_to_argb8888) { to_slots<false>(src, w, h, s_src, dst, s_dst, kArgbSlots); }
TAVO_CSC_KERNEL(r8g8b8a8_to_argb8888) { to_slots<true>(src, w, h, s_src, dst, s_dst, kArgbSlots); }
TAVO_CSC_KERNEL(r8g8b8_to_bgra8888) { to_slots<false>(src, w, h, s_src, dst, s_dst, kBgraSlots); }
TAVO_CSC_KERNEL(r8g8b8a8_to_bgra8888) { to_slots<true>(src, w, h, s_src, dst, s_dst, kBgraSlots); }
TAVO_CSC_KERNEL(r8g8b8_to_rgb565) { to_565<false, false>(src, w, h, s_src, dst, s_dst); }
TAVO_CSC_KERNEL(x8y8z8_to_xyz565a8) { to_565<true, false>(src, w, h, s_src, dst, s_dst); }
TAVO_CSC_KERNEL(x8y8z8a8_to_xyz565a8) { to_565<true, true>(src, w, h, s_src, dst, s_dst); }

TAVO_CSC_KERNEL(r8g8b8a8_to_rgba5658) { planes_to_5658(src, w, h, s_src, dst, s_dst, SameRgb{}); }

}  // namespace tavo::csc::ref
