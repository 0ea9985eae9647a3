// 10-bit planar YUV and RGB for x86-64, along the rows of rows_x86.h with 2-byte
// samples.
//
// The 10-bit formulas are computed exactly for every 16-bit sample, not only for
// 0..1023, so that any input gives the reference's result: each sample s is made
// the signed lane s - 32768 (an exclusive or with 0x8000), and pmaddwd forms two
// products and their sum in 32-bit lanes at once; the 32768 times the coefficients
// moves into the rounding constant. Every sum stays far inside 32 bits (the largest,
// 1816 * 65535 plus the constant, is below 2^27), the shift by 10 is the
// reference's arithmetic shift, and a pack with unsigned saturation followed by a
// minimum with 1023 is its clamp to 0..1023.
#include "csc/highbd_x86.h"
#include "csc/rows_x86.h"

namespace tavo::csc::x86 {
namespace {

// The coefficient pair of a pmaddwd: c0 weighs the low 16 bits of each 32-bit lane
// (the first of two interleaved samples), c1 the high ones.
constexpr int pair(int c0, int c1) {
  return static_cast<int>(static_cast<uint32_t>(c1) << 16 | (static_cast<uint32_t>(c0) & 0xFFFF));
}

// c0 s0 + c1 s1 + k for the samples held as s - 32768 in 'pairs': the 32768 s moved
// into the constant.
template <typename V>
TAVO_INLINE typename V::T dot(typename V::T pairs, int c0, int c1, int k) {
  return V::add32(V::madd16(pairs, V::set32(pair(c0, c1))), V::set32(k + (c0 + c1) * 32768));
}

// One vector of 10-bit results in 16-bit lanes from its low and high 32-bit halves.
template <typename V>
TAVO_INLINE typename V::T clamp1023(typename V::T lo, typename V::T hi) {
  return V::minu16(V::packus32(lo, hi), V::set16(1023));
}

template <typename V>
TAVO_INLINE void yuv_to_rgb10(V, const uint8_t *py, const uint8_t *pu, const uint8_t *pv,
                              uint8_t *dr, uint8_t *dg, uint8_t *db) {
  using T = typename V::T;
  const T bias = V::set16(0x8000), z = V::zero();
  const T y = V::load(py), u = V::xor_(V::load(pu), bias), v = V::xor_(V::load(pv), bias);
  // u = U - 512 and v = V - 512, so U and V carry -512 times each coefficient.
  const T vu[2] = {V::lo16(v, u), V::hi16(v, u)}, y32[2] = {V::lo16(y, z), V::hi16(y, z)};
  T r[2], g[2], b[2];
  for (int k = 0; k < 2; k++) {
    r[k] = V::add32(y32[k], V::template sra32<10>(dot<V>(vu[k], 1436, 0, 512 - 1436 * 512)));
    g[k] =
        V::sub32(y32[k], V::template sra32<10>(dot<V>(vu[k], 732, 352, 512 - (732 + 352) * 512)));
    b[k] = V::add32(y32[k], V::template sra32<10>(dot<V>(vu[k], 0, 1816, 512 - 1816 * 512)));
  }
  V::store(dr, clamp1023<V>(r[0], r[1]));
  V::store(dg, clamp1023<V>(g[0], g[1]));
  V::store(db, clamp1023<V>(b[0], b[1]));
}

template <typename V>
TAVO_INLINE void rgb_to_yuv10(V, const uint8_t *pr, const uint8_t *pg, const uint8_t *pb,
                              uint8_t *dy, uint8_t *du, uint8_t *dv) {
  using T = typename V::T;
  const T bias = V::set16(0x8000), z = V::zero();
  const T r = V::xor_(V::load(pr), bias), g = V::xor_(V::load(pg), bias),
          b = V::xor_(V::load(pb), bias);
  // B pairs with 0 (minus 32768 after the bias, so its weight 0 adds nothing).
  const T rg[2] = {V::lo16(r, g), V::hi16(r, g)}, b0[2] = {V::lo16(b, z), V::hi16(b, z)};
  T y[2], u[2], v[2];
  // The + 512 of U and V is 512 << 10 inside the shift.
  for (int k = 0; k < 2; k++) {
    y[k] = V::template sra32<10>(V::add32(dot<V>(rg[k], 308, 600, 512), dot<V>(b0[k], 116, 0, 0)));
    u[k] = V::template sra32<10>(
        V::add32(dot<V>(rg[k], -172, -340, 512 + (512 << 10)), dot<V>(b0[k], 512, 0, 0)));
    v[k] = V::template sra32<10>(
        V::add32(dot<V>(rg[k], 512, -428, 512 + (512 << 10)), dot<V>(b0[k], -84, 0, 0)));
  }
  V::store(dy, clamp1023<V>(y[0], y[1]));
  V::store(du, clamp1023<V>(u[0], u[1]));
  V::store(dv, clamp1023<V>(v[0], v[1]));
}

// The two 10-bit kernels: a step of V::kBytes pixels is two vectors of samples per
// plane.
template <bool kToRgb>
void convert10(void *const src[4], int w, int h, const int s_src[4], void *const dst[4],
               const int s_dst[4]) {
  constexpr Shape shape{3, 2, 3, {2, 2, 2, 0}};
  for (int y = 0; y < h; y++) {
    const uint8_t *const in[4] = {src_row(src[0], 2 * ptrdiff_t{s_src[0]}, y),
                                  src_row(src[1], 2 * ptrdiff_t{s_src[1]}, y),
                                  src_row(src[2], 2 * ptrdiff_t{s_src[2]}, y), nullptr};
    uint8_t *const out[4] = {dst_row(dst[0], 2 * ptrdiff_t{s_dst[0]}, y),
                             dst_row(dst[1], 2 * ptrdiff_t{s_dst[1]}, y),
                             dst_row(dst[2], 2 * ptrdiff_t{s_dst[2]}, y), nullptr};
    row(shape, in, out, w, [](auto v, const uint8_t *const *i, uint8_t *const *o) {
      constexpr int kN = decltype(v)::kBytes;
      for (int half = 0; half < 2 * kN; half += kN) {
        if constexpr (kToRgb)
          yuv_to_rgb10(v, i[0] + half, i[1] + half, i[2] + half, o[0] + half, o[1] + half,
                       o[2] + half);
        else
          rgb_to_yuv10(v, i[0] + half, i[1] + half, i[2] + half, o[0] + half, o[1] + half,
                       o[2] + half);
      }
    });
  }
}

}  // namespace

TAVO_CSC_KERNEL(p410_to_r10g10b10) { convert10<true>(src, w, h, s_src, dst, s_dst); }
TAVO_CSC_KERNEL(r10g10b10_to_p410) { convert10<false>(src, w, h, s_src, dst, s_dst); }

}  // namespace tavo::csc::x86
