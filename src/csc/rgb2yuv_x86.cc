// Planar RGB to YUV 4:4:4 for x86-64, one vector of pixels per step along the rows
// of rows_x86.h, bit-exact with rgb_to_yuv in 16-bit lanes:
//   Y  77 r + 150 g + 29 b + 128 lies in 128..65408, an unsigned lane whatever the
//      products wrap to on the way, and its top byte is Y.
//   U  128 b - (85 g + 43 r) lies in -32640..32640; adding the rounding 128 with
//      signed saturation turns the one sum that leaves the lane, 32768, into 32767,
//      whose shift 127 plus 128 is 255, the clamp the reference applies to 256. The
//      shifted sums lie in -128..127, so a signed pack and an exclusive or with 0x80
//      add the 128. V likewise with 128 r - (107 g + 21 b).
#include "csc/rgb2yuv_x86.h"
#include "csc/rows_x86.h"

namespace tavo::csc::x86 {
namespace {

template <typename V>
struct Yuv16 {
  typename V::T y, u, v;  // 16-bit lanes
};

template <typename V>
TAVO_INLINE Yuv16<V> convert_half(V, typename V::T r, typename V::T g, typename V::T b) {
  using T = typename V::T;
  const T k128 = V::set16(128);
  Yuv16<V> o;
  o.y = V::template srl16<8>(
      V::add16(V::add16(V::mullo16(r, V::set16(77)), V::mullo16(g, V::set16(150))),
               V::add16(V::mullo16(b, V::set16(29)), k128)));
  const T su = V::add16(V::mullo16(g, V::set16(85)), V::mullo16(r, V::set16(43)));
  const T sv = V::add16(V::mullo16(g, V::set16(107)), V::mullo16(b, V::set16(21)));
  o.u = V::template sra16<8>(V::adds16(V::sub16(V::template sll16<7>(b), su), k128));
  o.v = V::template sra16<8>(V::adds16(V::sub16(V::template sll16<7>(r), sv), k128));
  return o;
}

template <bool kAlpha>
void planar_to_yuv(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
                   const int s_dst[4]) {
  constexpr Shape shape{kAlpha ? 4 : 3, 1, kAlpha ? 4 : 3, {1, 1, 1, 1}};
  for (int y = 0; y < h; y++) {
    const uint8_t *const in[4] = {src_row(src[0], s_src[0], y), src_row(src[1], s_src[1], y),
                                  src_row(src[2], s_src[2], y),
                                  kAlpha ? src_row(src[3], s_src[3], y) : nullptr};
    uint8_t *const out[4] = {dst_row(dst[0], s_dst[0], y), dst_row(dst[1], s_dst[1], y),
                             dst_row(dst[2], s_dst[2], y),
                             kAlpha ? dst_row(dst[3], s_dst[3], y) : nullptr};
    row(shape, in, out, w, [](auto v, const uint8_t *const *i, uint8_t *const *o) {
      using V = decltype(v);
      using T = typename V::T;
      const T z = V::zero(), r = V::load(i[0]), g = V::load(i[1]), b = V::load(i[2]);
      const Yuv16<V> lo = convert_half(v, V::lo8(r, z), V::lo8(g, z), V::lo8(b, z));
      const Yuv16<V> hi = convert_half(v, V::hi8(r, z), V::hi8(g, z), V::hi8(b, z));
      const T k80 = V::set8(0x80);
      V::store(o[0], V::packus16(lo.y, hi.y));
      V::store(o[1], V::xor_(V::packs16(lo.u, hi.u), k80));
      V::store(o[2], V::xor_(V::packs16(lo.v, hi.v), k80));
      if constexpr (kAlpha) V::store(o[3], V::load(i[3]));
    });
  }
}

}  // namespace

TAVO_CSC_KERNEL(r8g8b8_to_yuv444) { planar_to_yuv<false>(src, w, h, s_src, dst, s_dst); }
TAVO_CSC_KERNEL(r8g8b8a8_to_yuv444a8) { planar_to_yuv<true>(src, w, h, s_src, dst, s_dst); }

}  // namespace tavo::csc::x86
