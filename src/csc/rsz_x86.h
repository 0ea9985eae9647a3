// x86-64 scaled conversions (level 2 and up), with the names and parameters of the
// references, and the colour formula they apply to interpolated samples.
#ifndef TAVO_SRC_CSC_RSZ_X86_H
#define TAVO_SRC_CSC_RSZ_X86_H

#include "csc/rsz_ref.h"
#include "csc/yuv2rgb_x86.h"

TAVO_CSC_RSZ_KERNELS(x86)

namespace tavo::csc::x86 {

// The colour formula of yuv2rgb_x86.h from samples already in 16-bit lanes (0..255),
// halves lo and hi as convert() unpacks them from bytes: the same terms, formed
// from the lanes. With u = U - 128, v = V - 128: 2v = (V - 128) << 1, 256u =
// (U << 8) ^ 0x8000, and the interleaved bytes V, U of the green term V | U << 8.
template <typename V>
TAVO_INLINE RgbV<V> convert16(V, const typename V::T (&y)[2], const typename V::T (&uu)[2],
                              const typename V::T (&vv)[2]) {
  using T = typename V::T;
  const T kr = V::set16(22976), kb = V::set16(227), k128 = V::set16(128),
          top = V::set16(static_cast<int16_t>(0x8000));
  const T cg = V::set16((-88 & 0xFF) << 8 | 73), k = V::set16(34815);
  T r[2], g[2], b[2];
  for (int h = 0; h < 2; h++) {
    const T v2 = V::template sll16<1>(V::sub16(vv[h], k128));
    const T u8 = V::template sll16<8>(uu[h]);
    r[h] = V::add16(y[h], V::mulhrs16(v2, kr));
    b[h] = V::add16(y[h], V::mulhrs16(V::xor_(u8, top), kb));
    const T s = V::template srl16<8>(V::add16(V::maddubs(V::or_(vv[h], u8), cg), k));
    g[h] = V::add16(V::sub16(y[h], vv[h]), s);
  }
  RgbV<V> c;
  c.r = V::packus16(r[0], r[1]);
  c.g = V::packus16(g[0], g[1]);
  c.b = V::packus16(b[0], b[1]);
  return c;
}

}  // namespace tavo::csc::x86

#endif  // TAVO_SRC_CSC_RSZ_X86_H
