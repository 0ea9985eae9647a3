// YUV frames to packed RGB on x86-64 level 2 and up (SSE4.1, and AVX2 at level 3):
// the rows, steps and row ends around the vector arithmetic of to_rgb_lanes_x86.h.
#include "video/to_rgb_x86.h"

#include <string.h>

#include "video/matrix.h"
#include "video/to_rgb_lanes_x86.h"

namespace tavo::video::x86 {
namespace {

using namespace rgb_lanes;

// The rows one step reads and writes: one or two luma rows (sharing the chroma of
// 4:2:0 with nearest chroma), the chroma rows (near and, with linear chroma, far;
// plane U or interleaved, then V) and the destination rows.
struct Rows {
  const uint8_t *y[2];
  const uint8_t *c[2][2];
  uint8_t *out[2];
};

constexpr int dst_bytes(int dst) {
  return dst == TAVO_VL_RGB888 || dst == TAVO_VL_BGR888 ? 3 : dst == TAVO_VL_RGB565 ? 2 : 4;
}

// Luma rows per step: two share each chroma row of 4:2:0 with nearest chroma.
template <int Src, bool kLinear>
constexpr int kRows = source(Src).sub_y && !kLinear ? 2 : 1;

// kBytes pixels from column x of kRows luma rows.
// The modes of a row: linear chroma, and full range from 8-bit samples (cy = 2^16:
// the luma has no low half, so each channel is Y plus a per-chroma term).
constexpr int kLinearChroma = 1, kFull8 = 2;

template <int Src, int Dst, int M, typename V>
TAVO_INLINE void step(const K<V> &k, const Rows &r, ptrdiff_t x) {
  using T = typename V::T;
  constexpr Source s = source(Src);
  constexpr int D = depth(Src, Dst), yb = s.bits == 8 ? 1 : 2;
  constexpr bool kLinear = M & kLinearChroma, kF = (M & kFull8) && D == 0;
  constexpr bool kShared = s.gray || (s.sub_x && !kLinear);
  constexpr int A = kArrange<Src, Dst, V>;
  Terms<V> te, to;
  if constexpr (s.gray) {
    // Neutral chroma: no terms.
  } else if constexpr (!s.sub_x) {
    T ue, uo, ve, vo;
    columns<Src, A, V>(r.c[0][0] + x, ue, uo);
    columns<Src, A, V>(r.c[0][1] + x, ve, vo);
    auto eight = [&](T c) { return V::sub16(V::template sll16<3>(c), k.c8); };
    te = terms<D, kF>(k, eight(ue), eight(ve));
    to = terms<D, kF>(k, eight(uo), eight(vo));
  } else if constexpr (!kLinear) {
    T u, v;
    if constexpr (s.interleaved && s.bits == 8) {
      // 8 (U - 128) and 8 (V - 128) straight from the signed bytes U ^ 0x80, V ^ 0x80,
      // each weighed by 8 and its neighbour by 0 (no sum reaches pmaddubsw's limit).
      const T uv = V::xor_(V::load(r.c[0][0] + x), V::set8(0x80));
      u = V::maddubs(s.v_first ? k.hi8x8 : k.lo8x8, uv);
      v = V::maddubs(s.v_first ? k.lo8x8 : k.hi8x8, uv);
      te = terms<D, kF>(k, u, v);
    } else {
      chroma<Src, A>(k, r.c[0], x >> 1, u, v);
      te = terms<D, kF>(k, V::sub16(V::template sll16<3>(u), k.c8),
                        V::sub16(V::template sll16<3>(v), k.c8));
    }
  } else {
    // Column sums 3 near + far at chroma i and i + 1; an even column weights its
    // sample by 2, an odd one its two neighbours by 1.
    T un, vn, uf, vf, un1, vn1, uf1, vf1;
    chroma<Src, A>(k, r.c[0], x >> 1, un, vn);
    chroma<Src, A>(k, r.c[1], x >> 1, uf, vf);
    chroma<Src, A>(k, r.c[0], (x >> 1) + 1, un1, vn1);
    chroma<Src, A>(k, r.c[1], (x >> 1) + 1, uf1, vf1);
    auto sum = [](T n, T f) { return V::add16(V::add16(V::add16(n, n), n), f); };
    const T su = sum(un, uf), sv = sum(vn, vf), su1 = sum(un1, uf1), sv1 = sum(vn1, vf1);
    te = terms<D, kF>(k, V::sub16(V::add16(su, su), k.c8), V::sub16(V::add16(sv, sv), k.c8));
    to = terms<D, kF>(k, V::sub16(V::add16(su, su1), k.c8), V::sub16(V::add16(sv, sv1), k.c8));
  }
  if constexpr (kShared && !s.gray) to = te;
  for (int i = 0; i < kRows<Src, kLinear>; i++) {
    T ye, yo, he, le, ho, lo;
    columns<Src, A, V>(r.y[i] + yb * x, ye, yo);
    if constexpr (!kF) {
      luma<D>(k, ye, he, le);
      luma<D>(k, yo, ho, lo);
    }
    T e[3], o[3];
    if constexpr (kF && s.gray) {
      e[0] = e[1] = e[2] = ye;
      o[0] = o[1] = o[2] = yo;
    } else if constexpr (kF) {
      e[0] = V::add16(ye, te.rh), e[1] = V::add16(ye, te.gh), e[2] = V::add16(ye, te.bh);
      o[0] = V::add16(yo, to.rh), o[1] = V::add16(yo, to.gh), o[2] = V::add16(yo, to.bh);
    } else if constexpr (s.gray) {
      // Neutral chroma adds nothing and never carries.
      e[0] = e[1] = e[2] = D == 0 ? he : V::template sra16<2>(he);
      o[0] = o[1] = o[2] = D == 0 ? ho : V::template sra16<2>(ho);
    } else {
      e[0] = channel<D, V>(he, le, te.rh, te.rt);
      e[1] = channel<D, V>(he, le, te.gh, te.gt);
      e[2] = channel<D, V>(he, le, te.bh, te.bt);
      o[0] = channel<D, V>(ho, lo, to.rh, to.rt);
      o[1] = channel<D, V>(ho, lo, to.gh, to.gt);
      o[2] = channel<D, V>(ho, lo, to.bh, to.bt);
    }
    put<Src, Dst>(k, r.out[i] + dst_bytes(Dst) * x, e, o);
  }
}

// Steps from column x while x < end: the one copy of a kernel's step, which the row
// ends share through their buffers.
template <int Src, int Dst, int M>
TAVO_NOINLINE void steps(const K<W> &k, const Rows &r, int x, int end) {
  // A local copy: the stores through uint8_t pointers could alias the original, and
  // the compiler would reload every pointer after each one.
  const Rows rows = r;
  for (; x < end; x += W::kBytes) step<Src, Dst, M>(k, rows, x);
}

// The last n <= W::kBytes pixels of a row from column x, through buffers that a
// whole step reads and writes. With linear chroma, the sample after the plane's last
// repeats it, as the reference's edge rule does.
template <int Src, int Dst, int M>
void tail(const K<W> &k, const Rows &r, int x, int w, int cw) {
  constexpr Source s = source(Src);
  constexpr int yb = s.bits == 8 ? 1 : 2, cb = chroma_bytes(s), db = dst_bytes(Dst);
  constexpr int kN = W::kBytes;
  constexpr bool kLinear = M & kLinearChroma;
  const int n = w - x;
  alignas(32) uint8_t ybuf[2][2 * kN] = {}, cbuf[2][2][2 * kN + 16] = {}, obuf[2][4 * kN];
  Rows t = {};
  constexpr int rows = kRows<Src, kLinear>;
  for (int i = 0; i < rows; i++) {
    memcpy(ybuf[i], r.y[i] + yb * x, static_cast<size_t>(yb) * n);
    t.y[i] = ybuf[i];
    t.out[i] = obuf[i];
  }
  if constexpr (!s.gray) {
    const int i0 = x >> s.sub_x, want = s.sub_x ? (n + 1) / 2 : n;
    const int m = want + (kLinear ? 1 : 0) < cw - i0 ? want + (kLinear ? 1 : 0) : cw - i0;
    for (int f = 0; f < (kLinear ? 2 : 1); f++)
      for (int p = 0; p < (s.interleaved ? 1 : 2); p++) {
        memcpy(cbuf[f][p], r.c[f][p] + cb * i0, static_cast<size_t>(cb) * m);
        if (kLinear) memcpy(cbuf[f][p] + cb * m, cbuf[f][p] + cb * (m - 1), cb);
        t.c[f][p] = cbuf[f][p];
      }
  }
  steps<Src, Dst, M>(k, t, 0, 1);
  for (int i = 0; i < rows; i++) memcpy(r.out[i] + db * x, obuf[i], static_cast<size_t>(db) * n);
}

template <int Src, int Dst, int M>
void row(const K<W> &k, const Rows &r, int w, int cw) {
  // Linear chroma reads the sample after a step's last.
  constexpr int kReach = (M & kLinearChroma) && source(Src).sub_x ? 1 : 0;
  const int x = w < W::kBytes + kReach ? 0 : (w - kReach) / W::kBytes * W::kBytes;
  steps<Src, Dst, M>(k, r, 0, x);
  if (x < w) tail<Src, Dst, M>(k, r, x, w, cw);
}

// The rows of a frame in mode F (0 or kFull8) with nearest chroma; linear chroma
// takes the general form in either range, which costs less code than a second mode.
template <int Src, int Dst, int F>
void frame(const void *const src[3], const int s_src[3], void *const dst[3], const int s_dst[3],
           int w, int h, const tavo_vcolor *color) {
  constexpr Source s = source(Src);
  const K<W> k(kCoeffs.c[color->matrix][color->range == TAVO_RANGE_FULL][depth(Src, Dst)],
               depth(Src, Dst));
  const int cw = (w + s.sub_x) >> s.sub_x, ch = (h + s.sub_y) >> s.sub_y;
  auto plane_row = [&](int p, int y) {
    return static_cast<const uint8_t *>(src[p]) + static_cast<ptrdiff_t>(s_src[p]) * y;
  };
  auto out_row = [&](int y) {
    return static_cast<uint8_t *>(dst[0]) + static_cast<ptrdiff_t>(s_dst[0]) * y;
  };
  auto chroma_rows = [&](Rows &r, int f, int j) {
    if constexpr (!s.gray) {
      r.c[f][0] = plane_row(1, j);
      r.c[f][1] = s.interleaved ? nullptr : plane_row(2, j);
    }
  };
  if constexpr (s.sub_x != 0) {
    if (color->chroma == TAVO_CHROMA_LINEAR) {
      for (int y = 0; y < h; y++) {
        const int j = y >> s.sub_y;
        const int far = !s.sub_y ? j : y & 1 ? (j + 1 < ch ? j + 1 : ch - 1) : (j > 0 ? j - 1 : 0);
        Rows r = {{plane_row(0, y), nullptr}, {}, {out_row(y), nullptr}};
        chroma_rows(r, 0, j);
        chroma_rows(r, 1, far);
        row<Src, Dst, kLinearChroma>(k, r, w, cw);
      }
      return;
    }
  }
  for (int y = 0; y < h; y += 1 + s.sub_y) {
    // An odd height's last row goes through the pair as both of its rows.
    const int rows = s.sub_y && y + 1 < h ? 2 : 1;
    Rows r = {
        {plane_row(0, y), plane_row(0, y + rows - 1)}, {}, {out_row(y), out_row(y + rows - 1)}};
    chroma_rows(r, 0, y >> s.sub_y);
    row<Src, Dst, F>(k, r, w, cw);
  }
}

template <int Src, int Dst>
void to_rgb(const void *const src[3], const int s_src[3], void *const dst[3], const int s_dst[3],
            int w, int h, const tavo_vcolor *color) {
  if (!color || !valid(*color) || w <= 0 || h <= 0) return;
  if constexpr (depth(Src, Dst) == 0) {
    if (color->range == TAVO_RANGE_FULL)
      return frame<Src, Dst, kFull8>(src, s_src, dst, s_dst, w, h, color);
  }
  frame<Src, Dst, 0>(src, s_src, dst, s_dst, w, h, color);
}

}  // namespace

#define TAVO_VIDEO_TO_RGB_X86(name, from, to)                                  \
  TAVO_VIDEO_TO_RGB_KERNEL(name) {                                             \
    to_rgb<TAVO_VL_##from, TAVO_VL_##to>(src, s_src, dst, s_dst, w, h, color); \
  }
TAVO_VIDEO_TO_RGB_PAIRS(TAVO_VIDEO_TO_RGB_X86)
#undef TAVO_VIDEO_TO_RGB_X86

}  // namespace tavo::video::x86
