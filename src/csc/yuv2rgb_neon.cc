// YUV 4:4:4 to RGB with NEON, 16 pixels per step through the core of
// yuv2rgb_neon.h.
#include "csc/yuv2rgb_neon.h"
#include "csc/rows_neon.h"

namespace tavo::csc::neon {
namespace {

// Turns planar YUV into whole pixels, rgb565 or separate colour planes, one row at a time. Each
// loop works out its row pointers, describes the planes in a Shape and hands row16 a lambda that
// converts 16 pixels from the pointers it is given. Whole pixels and planes share pixels16, while
// rgb565 calls convert16 itself because it packs green before the clamp. The two templates outside
// the unnamed namespace are instantiated here for other files to link to; thin wrappers give them
// the names that the included glue expects.
template <bool kAlpha>
TAVO_INLINE void pixels16(const uint8_t *const *in, uint8x16_t &r, uint8x16_t &g, uint8x16_t &b,
                          uint8x16_t &a) {
  const Rgb16 c = convert16(vld1q_u8(in[0]), vld1q_u8(in[1]), vld1q_u8(in[2]));
  r = c.r;
  // Green leaves convert16 in signed 16-bit lanes that may lie outside 0..255; green8 clamps while
  // narrowing, so -5 becomes 0 and 300 becomes 255. Red and blue are already clamped bytes.
  g = green8(c);
  b = c.b;
  // The callers set plane 3 to null when kAlpha is false, so the load must depend on the template
  // argument.
  a = kAlpha ? vld1q_u8(in[3]) : vdupq_n_u8(255);
}

}  // namespace

// Whole pixels in the byte order of CS. 'pitch' gives each source plane's pitch:
// element 0 for all of them in the whole-pixel kernels, each its own for byte slots
// written as whole pixels.
template <int CS, bool kAlpha>
void yuv_whole_rows(void *const src[4], const int (&pitch)[4], int w, int h, uint8_t *d0,
                    int s_dst) {
  constexpr PixelOrder o = pixel_order(CS);
  constexpr Shape shape{kAlpha ? 4 : 3, 1, 1, {o.bytes, 0, 0, 0}};
  for (int y = 0; y < h; y++) {
    const uint8_t *const in[4] = {src_row(src[0], pitch[0], y), src_row(src[1], pitch[1], y),
                                  src_row(src[2], pitch[2], y),
                                  kAlpha ? src_row(src[3], pitch[3], y) : nullptr};
    uint8_t *const out[4] = {dst_row(d0, s_dst, y), nullptr, nullptr, nullptr};
    row16(shape, in, out, w, [](const uint8_t *const *i, uint8_t *const *o) {
      uint8x16_t r, g, b, a;
      pixels16<kAlpha>(i, r, g, b, a);
      store_whole<CS>(o[0], r, g, b, a);
    });
  }
}

// rgb565 plane 0 and, with kAlphaPlane, alpha plane 1 (255 or source plane 3).
template <bool kAlphaPlane, bool kSourceAlpha>
void yuv_565_rows(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
                  const int s_dst[4]) {
  // Planes read, then planes written with their bytes per pixel: two for rgb565, one for alpha.
  // These must match the lambda, whose step reads 16 bytes from each source and writes 32 bytes to
  // o[0] and, with kAlphaPlane, 16 to o[1].
  constexpr Shape shape{kSourceAlpha ? 4 : 3, 1, kAlphaPlane ? 2 : 1, {2, 1, 0, 0}};
  for (int y = 0; y < h; y++) {
    const uint8_t *const in[4] = {src_row(src[0], s_src[0], y), src_row(src[1], s_src[1], y),
                                  src_row(src[2], s_src[2], y),
                                  kSourceAlpha ? src_row(src[3], s_src[3], y) : nullptr};
    uint8_t *const out[4] = {dst_row(dst[0], even_pitch(s_dst[0]), y),
                             kAlphaPlane ? dst_row(dst[1], s_dst[1], y) : nullptr, nullptr,
                             nullptr};
    row16(shape, in, out, w, [](const uint8_t *const *i, uint8_t *const *o) {
      // Green stays unclamped because the saturating shift in pack565x8 does the clamping. For r
      // 255, g 128, b 0 the fields are 31, 32 and 0, which pack to 0xFC00.
      const Rgb16 c = convert16(vld1q_u8(i[0]), vld1q_u8(i[1]), vld1q_u8(i[2]));
      const uint16x8_t lo = pack565x8(vget_low_u8(c.r), c.g_lo, vget_low_u8(c.b));
      const uint16x8_t hi = pack565x8(vget_high_u8(c.r), c.g_hi, vget_high_u8(c.b));
      // Stores lo then hi without interleaving, so pixels 0-7 precede 8-15.
      vst1q_u16_x2(reinterpret_cast<uint16_t *>(o[0]), (uint16x8x2_t{{lo, hi}}));
      // out[1] is null without kAlphaPlane, so this store must be compiled out.
      if constexpr (kAlphaPlane) vst1q_u8(o[1], kSourceAlpha ? vld1q_u8(i[3]) : vdupq_n_u8(255));
    });
  }
}

// The forms that the kernels and the scaled conversions call.
template void yuv_whole_rows<400, false>(void *const[4], const int (&)[4], int, int, uint8_t *,
                                         int);
template void yuv_whole_rows<401, false>(void *const[4], const int (&)[4], int, int, uint8_t *,
                                         int);
template void yuv_whole_rows<500, false>(void *const[4], const int (&)[4], int, int, uint8_t *,
                                         int);
template void yuv_whole_rows<501, false>(void *const[4], const int (&)[4], int, int, uint8_t *,
                                         int);
template void yuv_whole_rows<502, false>(void *const[4], const int (&)[4], int, int, uint8_t *,
                                         int);
template void yuv_whole_rows<503, false>(void *const[4], const int (&)[4], int, int, uint8_t *,
                                         int);
template void yuv_whole_rows<500, true>(void *const[4], const int (&)[4], int, int, uint8_t *, int);
template void yuv_whole_rows<501, true>(void *const[4], const int (&)[4], int, int, uint8_t *, int);
template void yuv_whole_rows<502, true>(void *const[4], const int (&)[4], int, int, uint8_t *, int);
template void yuv_whole_rows<503, true>(void *const[4], const int (&)[4], int, int, uint8_t *, int);
// The form <true, false> has no explicit instantiation: yuv444_to_rgb565a8 gets it implicitly
// through to_565 in this file, and a caller elsewhere would need it added here.
template void yuv_565_rows<false, false>(void *const src[4], int w, int h, const int s_src[4],
                                         void *const dst[4], const int s_dst[4]);
template void yuv_565_rows<true, true>(void *const src[4], int w, int h, const int s_src[4],
                                       void *const dst[4], const int s_dst[4]);

namespace {

// These wrappers must come before the glue is included, since its templates name to_whole with
// explicit template arguments.
template <int CS, bool kAlpha>
TAVO_INLINE void to_whole(void *const src[4], const int (&pitch)[4], int w, int h, uint8_t *d0,
                          int s_dst) {
  yuv_whole_rows<CS, kAlpha>(src, pitch, w, h, d0, s_dst);
}
template <bool kAlphaPlane, bool kSourceAlpha>
TAVO_INLINE void to_565(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
                        const int s_dst[4]) {
  yuv_565_rows<kAlphaPlane, kSourceAlpha>(src, w, h, s_src, dst, s_dst);
}

void to_planar(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
               const int s_dst[4]) {
  constexpr Shape shape{3, 1, 3, {1, 1, 1, 0}};
  for (int y = 0; y < h; y++) {
    const uint8_t *const in[4] = {src_row(src[0], s_src[0], y), src_row(src[1], s_src[1], y),
                                  src_row(src[2], s_src[2], y), nullptr};
    uint8_t *const out[4] = {dst_row(dst[0], s_dst[0], y), dst_row(dst[1], s_dst[1], y),
                             dst_row(dst[2], s_dst[2], y), nullptr};
    // pixels16 also fills a with 255, which the planar output drops.
    row16(shape, in, out, w, [](const uint8_t *const *i, uint8_t *const *o) {
      uint8x16_t r, g, b, a;
      pixels16<false>(i, r, g, b, a);
      vst1q_u8(o[0], r);
      vst1q_u8(o[1], g);
      vst1q_u8(o[2], b);
    });
  }
}

}  // namespace

// The kernels, over the loops above.
#include "csc/yuv2rgb_glue.h"

}  // namespace tavo::csc::neon
