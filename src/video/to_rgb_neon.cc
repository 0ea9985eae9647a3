// YUV frames to packed RGB with NEON, bit-exact with the references.
//
// The arithmetic of tavo/video.h, (cy (Y - Yo) + c V8 + 2^(S-1)) >> S, in 32-bit lanes
// split so that each part costs one instruction:
//  - cy is 65536 k + c with c a signed 16-bit number (k is 1 except for 10-bit
//    destinations, 4 or 5), so the luma term of four pixels is a widening shift and a
//    multiply-accumulate, (k y' << 16) + c y', shared by the three channels;
//  - the chroma terms, one widening multiply per channel (two for green), are computed
//    once per chroma sample and serve its two pixels of a row and, in 4:2:0 with
//    nearest chroma, both rows of a pair;
//  - one narrowing add takes the high half of luma + chroma: exactly the >> 16 of the
//    sum (the rounding add for S = 16). 10-bit sources put 2^17 into the luma term and
//    leave two more bits below the result, dropped by the saturating narrow that
//    clamps (>> 2 to bytes), or kept below the field when the saturating shift left
//    places it in the top bits of a 16-bit lane (RGB565, RGBA1010102).
// Luma is de-interleaved into even and odd pixels (LD2), so that both use the chroma
// vector as it is loaded; the even and odd results are interleaved again before the
// byte stores (ST3, ST4), or by the 16-bit element stores (ST2, ST4) themselves.
//
// Every kernel runs one row loop per source kind and store kind, the colour
// description and the channel order (red or blue first, the planes or the interleaved
// samples swapped) at run time.
#include "video/to_rgb_neon.h"

#include <string.h>

#include "video/to_rgb_pixels_neon.h"

namespace tavo::video::neon {

namespace {

using namespace rgb;

// ---- Row loops: 'steps' steps of 16 pixels from the given pointers ------------
constexpr int out_bits(Store s) { return s == Store::k1010102 ? 10 : 8; }
// Bytes per step of a luma row and of a chroma row (4:4:4: 16 samples, else 8
// samples or 8 interleaved pairs).
template <int L>
constexpr int kLumaStep = 16 * sample_bytes(L);
template <int L>
constexpr int kChromaStep = (kind(L).sub_w ? 8 : 16) * sample_bytes(L) *
                            (kind(L).chroma == Chroma::kSemi ? 2 : 1);

// Two rows of 4:2:0 sharing their nearest chroma.
template <int L, Store St>
TAVO_NOINLINE void run2(const uint8_t *y0, const uint8_t *y1, const uint8_t *cp, const uint8_t *cq,
                        uint8_t *o0, uint8_t *o1, int steps, const Params &prm) {
  constexpr int kIn = kind(L).bits, kOut = out_bits(St), kOb = 16 * out_bytes(St);
  const Consts<kIn, kOut> k(prm);
  // The end pointer, not a count: the loop keeps the post-incremented addresses.
  for (const uint8_t *const end = y0 + steps * kLumaStep<L>; y0 != end;) {
    int16x8_t p8, q8;
    nearest<L>(cp, cq, k, p8, q8);
    const Chroma3 c = chroma_terms<kOut>(p8, q8, k.c);
    Terms e, o;
    load_luma<L>(y0, k, e, o);
    store16<St, kIn>(o0, channels<kIn>(e, c), channels<kIn>(o, c));
    load_luma<L>(y1, k, e, o);
    store16<St, kIn>(o1, channels<kIn>(e, c), channels<kIn>(o, c));
    y0 += kLumaStep<L>, y1 += kLumaStep<L>, o0 += kOb, o1 += kOb;
    cp += kChromaStep<L>, cq += kChromaStep<L>;
  }
}

// One row: nearest chroma of 4:2:2 (both pixels of a pair take the sample), linear
// chroma of 4:2:0 and 4:2:2 (from the near and far chroma rows), 4:4:4, gray.
enum class Mode { kNearest, kLinear, k444, kGray };
template <int L, Store St, Mode M>
TAVO_NOINLINE void run1(const uint8_t *y, const uint8_t *np, const uint8_t *nq, const uint8_t *fp,
                        const uint8_t *fq, uint8_t *out, int steps, const Params &prm) {
  constexpr int kIn = kind(L).bits, kOut = out_bits(St), kOb = 16 * out_bytes(St);
  constexpr int kCs = kChromaStep<L>,
                kNext = sample_bytes(L) * (kind(L).chroma == Chroma::kSemi ? 2 : 1);
  const Consts<kIn, kOut> k(prm);
  const int16x8_t c8 = vdupq_n_s16(static_cast<int16_t>(8 << (kIn - 1)));
  for (const uint8_t *const end = y + steps * kLumaStep<L>; y != end;) {
    Terms e, o;
    load_luma<L>(y, k, e, o);
    if constexpr (M == Mode::kGray) {
      store16<St, kIn>(out, gray<kIn>(e), gray<kIn>(o));
    } else if constexpr (M == Mode::kNearest) {
      int16x8_t p8, q8;
      nearest<L>(np, nq, k, p8, q8);
      const Chroma3 c = chroma_terms<kOut>(p8, q8, k.c);
      store16<St, kIn>(out, channels<kIn>(e, c), channels<kIn>(o, c));
    } else if constexpr (M == Mode::k444) {
      const uint8x8x2_t p = vld2_u8(np), q = vld2_u8(nq);
      const Chroma3 ce = chroma_terms<kOut>(centred(p.val[0]), centred(q.val[0]), k.c);
      const Chroma3 co = chroma_terms<kOut>(centred(p.val[1]), centred(q.val[1]), k.c);
      store16<St, kIn>(out, channels<kIn>(e, ce), channels<kIn>(o, co));
    } else {
      uint16x8_t mp0, mq0, mp1, mq1;
      vmix<L>(np, nq, fp, fq, k, mp0, mq0);
      vmix<L>(np + kNext, nq + kNext, fp + kNext, fq + kNext, k, mp1, mq1);
      int16x8_t pe, po, qe, qo;
      hmix(mp0, mp1, c8, pe, po);
      hmix(mq0, mq1, c8, qe, qo);
      const Chroma3 ce = chroma_terms<kOut>(pe, qe, k.c), co = chroma_terms<kOut>(po, qo, k.c);
      store16<St, kIn>(out, channels<kIn>(e, ce), channels<kIn>(o, co));
      fp += kCs, fq += kCs;
    }
    y += kLumaStep<L>, out += kOb;
    if constexpr (M != Mode::kGray) np += kCs, nq += kCs;
  }
}

// ---- Rows and frames: generic code over the loops of a kernel ------------------
using Run2 = void (*)(const uint8_t *, const uint8_t *, const uint8_t *, const uint8_t *, uint8_t *,
                      uint8_t *, int, const Params &);
using Run1 = void (*)(const uint8_t *, const uint8_t *, const uint8_t *, const uint8_t *,
                      const uint8_t *, uint8_t *, int, const Params &);
// The row loops of a kernel and the geometry of its source and destination.
struct Loops {
  Kind kind;
  int out_bits, out_bytes;
  Run2 pair;     // 4:2:0 with nearest chroma
  Run1 nearest;  // 4:2:2 with nearest chroma, 4:4:4, gray
  Run1 linear;   // 4:2:0 and 4:2:2 with linear chroma
};
template <int L, Store St>
constexpr Loops make_loops() {
  constexpr Kind s = kind(L);
  Loops l{s, out_bits(St), out_bytes(St), nullptr, nullptr, nullptr};
  if constexpr (s.sub_h) l.pair = run2<L, St>;
  if constexpr (s.chroma == Chroma::kNone)
    l.nearest = run1<L, St, Mode::kGray>;
  else if constexpr (!s.sub_w)
    l.nearest = run1<L, St, Mode::k444>;
  else if constexpr (!s.sub_h)
    l.nearest = run1<L, St, Mode::kNearest>;
  if constexpr (s.sub_w) l.linear = run1<L, St, Mode::kLinear>;
  return l;
}
template <int L, Store St>
constexpr Loops kLoops = make_loops<L, St>();

// Where pixel x's samples are: bytes per luma sample, per chroma sample (a pair for
// interleaved chroma) and per output pixel.
struct Bytes {
  int y, c, out;
  bool sub_w;
  int chroma(int x) const { return sub_w ? x >> 1 : x; }
  ptrdiff_t c_at(int x) const { return static_cast<ptrdiff_t>(chroma(x)) * c; }
};
Bytes bytes(const Loops &k) {
  const int y = k.kind.bits == 8 ? 1 : 2;
  return {y, k.kind.chroma == Chroma::kSemi ? 2 * y : y, k.out_bytes, k.kind.sub_w};
}

// Copies n samples of 'size' bytes (1, 2 or 4) from a row that has 'left' of them to
// buf, the last sample repeated past the row's end (so that interpolation there takes
// it alone, as the reference does).
template <typename T>
void repeat_last(uint8_t *buf, int left, int n) {
  const T last = load<T>(buf + (left - 1) * sizeof(T));
  for (int j = left; j < n; j++) store<T>(buf + j * sizeof(T), last);
}
void tail_samples(uint8_t *buf, const uint8_t *row, int left, int n, int size) {
  if (left > n) left = n;
  memcpy(buf, row, static_cast<size_t>(left * size));
  if (size == 1)
    repeat_last<uint8_t>(buf, left, n);
  else if (size == 2)
    repeat_last<uint16_t>(buf, left, n);
  else
    repeat_last<uint32_t>(buf, left, n);
}

// Whole rows: the loop over full steps, then the rest either as one more step that ends
// at the row's end (overlapping the one before; where chroma stays paired with its
// pixels and no sample beyond the row is read) or through a buffer of one step.
void rows2(const Loops &k, const uint8_t *y0, const uint8_t *y1, const uint8_t *cp,
           const uint8_t *cq, uint8_t *o0, uint8_t *o1, int w, int cw, const Params &prm) {
  const Bytes b = bytes(k);
  const int n = w >> 4, x = n << 4;
  if (n) k.pair(y0, y1, cp, cq, o0, o1, n, prm);
  if (x == w) return;
  if (w >= 16 && !(w & 1)) {
    const int s = w - 16;
    k.pair(y0 + s * b.y, y1 + s * b.y, cp + b.c_at(s), cq + b.c_at(s), o0 + s * b.out,
           o1 + s * b.out, 1, prm);
    return;
  }
  const int r = w - x, left = cw - b.chroma(x);
  alignas(16) uint8_t yb[2][32] = {}, cb[2][32] = {}, ob[2][64];
  memcpy(yb[0], y0 + x * b.y, static_cast<size_t>(r * b.y));
  memcpy(yb[1], y1 + x * b.y, static_cast<size_t>(r * b.y));
  tail_samples(cb[0], cp + b.c_at(x), left, 8, b.c);
  if (k.kind.chroma == Chroma::kPlanar) tail_samples(cb[1], cq + b.c_at(x), left, 8, b.c);
  k.pair(yb[0], yb[1], cb[0], cb[1], ob[0], ob[1], 1, prm);
  memcpy(o0 + x * b.out, ob[0], static_cast<size_t>(r * b.out));
  memcpy(o1 + x * b.out, ob[1], static_cast<size_t>(r * b.out));
}

void rows1(const Loops &k, bool linear, const uint8_t *y, const uint8_t *np, const uint8_t *nq,
           const uint8_t *fp, const uint8_t *fq, uint8_t *out, int w, int cw, const Params &prm) {
  const Bytes b = bytes(k);
  const Run1 run = linear ? k.linear : k.nearest;
  // Interpolation reads sample i + 8 beside the step's samples i .. i + 7.
  int n = w >> 4;
  if (linear && 8 * n > cw - 1) n = (cw - 1) / 8;
  const int x = n << 4;
  if (n) run(y, np, nq, fp, fq, out, n, prm);
  if (x == w) return;
  if (!linear && w >= 16 && !(b.sub_w && (w & 1))) {
    const int s = w - 16;
    const ptrdiff_t c = k.kind.chroma == Chroma::kNone ? 0 : b.c_at(s);  // gray: null planes
    run(y + s * b.y, np + c, nq + c, fp + c, fq + c, out + s * b.out, 1, prm);
    return;
  }
  const int r = w - x, left = cw - b.chroma(x);
  alignas(16) uint8_t yb[32] = {}, cb[4][36] = {}, ob[64];
  memcpy(yb, y + x * b.y, static_cast<size_t>(r * b.y));
  if (k.kind.chroma != Chroma::kNone) {
    const int ns = b.sub_w ? 9 : 16;
    const ptrdiff_t c = b.c_at(x);
    tail_samples(cb[0], np + c, left, ns, b.c);
    tail_samples(cb[2], fp + c, left, ns, b.c);
    if (k.kind.chroma == Chroma::kPlanar) {
      tail_samples(cb[1], nq + c, left, ns, b.c);
      tail_samples(cb[3], fq + c, left, ns, b.c);
    }
  }
  run(yb, cb[0], cb[1], cb[2], cb[3], ob, 1, prm);
  memcpy(out + x * b.out, ob, static_cast<size_t>(r * b.out));
}

// A frame. Chroma stream p is U when X is red: planar sources swap the planes,
// interleaved ones swap inside the loads.
void convert(const Loops &k, const void *const src[3], const int s_src[3], void *const dst[3],
             const int s_dst[3], int w, int h, const tavo_vcolor *color, bool x_is_b,
             bool v_first) {
  if (!color || !valid(*color) || w <= 0 || h <= 0) return;
  const Kind &s = k.kind;
  const Params prm = make_params(*color, s.bits, k.out_bits, x_is_b, v_first != x_is_b);
  const uint8_t *const yp = static_cast<const uint8_t *>(src[0]);
  uint8_t *const op = static_cast<uint8_t *>(dst[0]);
  auto y_row = [&](int y) { return yp + static_cast<ptrdiff_t>(s_src[0]) * y; };
  auto out_row = [&](int y) { return op + static_cast<ptrdiff_t>(s_dst[0]) * y; };
  if (s.chroma == Chroma::kNone) {
    for (int y = 0; y < h; y++)
      rows1(k, false, y_row(y), nullptr, nullptr, nullptr, nullptr, out_row(y), w, 0, prm);
    return;
  }
  const bool planar = s.chroma == Chroma::kPlanar;
  const int pk = planar && x_is_b ? 2 : 1, qk = planar ? 3 - pk : 1;
  const uint8_t *const pp = static_cast<const uint8_t *>(src[pk]);
  const uint8_t *const qp = static_cast<const uint8_t *>(src[qk]);
  auto p_row = [&](int j) { return pp + static_cast<ptrdiff_t>(s_src[pk]) * j; };
  auto q_row = [&](int j) { return qp + static_cast<ptrdiff_t>(s_src[qk]) * j; };
  const int cw = s.sub_w ? (w + 1) >> 1 : w, ch = s.sub_h ? (h + 1) >> 1 : h;
  const bool linear = s.sub_w && color->chroma == TAVO_CHROMA_LINEAR;
  if (s.sub_h && !linear) {
    for (int y = 0; y < h; y += 2) {
      const int y1 = y + 1 < h ? y + 1 : y;
      rows2(k, y_row(y), y_row(y1), p_row(y >> 1), q_row(y >> 1), out_row(y), out_row(y1), w, cw,
            prm);
    }
    return;
  }
  for (int y = 0; y < h; y++) {
    int j = y, f = y;
    if (s.sub_h) {
      j = y >> 1;
      f = y & 1 ? (j + 1 < ch ? j + 1 : j) : (j > 0 ? j - 1 : 0);
    }
    rows1(k, linear, y_row(y), p_row(j), q_row(j), p_row(f), q_row(f), out_row(y), w, cw, prm);
  }
}

}  // namespace

#define TAVO_VIDEO_TO_RGB_NEON(name, layout, store, x_is_b, v_first)                             \
  TAVO_VIDEO_TO_RGB_KERNEL(name) {                                                               \
    convert(kLoops<layout, Store::store>, src, s_src, dst, s_dst, w, h, color, x_is_b, v_first); \
  }
#define TAVO_VIDEO_TO_RGB_NEON8(prefix, layout, v_first)                      \
  TAVO_VIDEO_TO_RGB_NEON(prefix##_to_rgba8888, layout, kXgza, false, v_first) \
  TAVO_VIDEO_TO_RGB_NEON(prefix##_to_bgra8888, layout, kXgza, true, v_first)  \
  TAVO_VIDEO_TO_RGB_NEON(prefix##_to_argb8888, layout, kAxgz, false, v_first) \
  TAVO_VIDEO_TO_RGB_NEON(prefix##_to_abgr8888, layout, kAxgz, true, v_first)  \
  TAVO_VIDEO_TO_RGB_NEON(prefix##_to_rgb888, layout, kXgz, false, v_first)    \
  TAVO_VIDEO_TO_RGB_NEON(prefix##_to_bgr888, layout, kXgz, true, v_first)     \
  TAVO_VIDEO_TO_RGB_NEON(prefix##_to_rgb565, layout, k565, false, v_first)

// NV21 is NV12 with the samples of each pair swapped.
TAVO_VIDEO_TO_RGB_NEON8(i420, TAVO_VL_I420, false)
TAVO_VIDEO_TO_RGB_NEON8(i422, TAVO_VL_I422, false)
TAVO_VIDEO_TO_RGB_NEON8(i444, TAVO_VL_I444, false)
TAVO_VIDEO_TO_RGB_NEON8(i400, TAVO_VL_I400, false)
TAVO_VIDEO_TO_RGB_NEON8(nv12, TAVO_VL_NV12, false)
TAVO_VIDEO_TO_RGB_NEON8(nv21, TAVO_VL_NV12, true)
TAVO_VIDEO_TO_RGB_NEON8(i010, TAVO_VL_I010, false)
TAVO_VIDEO_TO_RGB_NEON8(p010, TAVO_VL_P010, false)
TAVO_VIDEO_TO_RGB_NEON(i010_to_rgba1010102, TAVO_VL_I010, k1010102, false, false)
TAVO_VIDEO_TO_RGB_NEON(p010_to_rgba1010102, TAVO_VL_P010, k1010102, false, false)

}  // namespace tavo::video::neon
