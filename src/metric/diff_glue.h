// What every vector version of the residual kernels shares: the choice of kernel
// by sample types and the generic loop of any block size. Included inside an ISA's
// namespace after that ISA's fixed-size blocks diff_u8, diff_bi and diff_u16 and its
// row steps, each storing the 16-bit differences of a and b at d:
//   diff16_u8, diff8_u8_to   16 and 8 8-bit samples
//   diff8_u16, diff4_u16     8 and 4 16-bit samples
// so that an ISA adds its own blocks and steps and nothing of this.
#ifndef TAVO_SRC_METRIC_DIFF_GLUE_H
#define TAVO_SRC_METRIC_DIFF_GLUE_H

template <int W, int H, typename T1, typename T2>
TAVO_INLINE void diff(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                      int16_t *out) {
  const uint8_t *a = bytes_of(src1), *b = bytes_of(src2);
  const ptrdiff_t sa = stride_bytes<T1>(s_src1), sb = stride_bytes<T2>(s_src2);
  const ptrdiff_t sd = stride_bytes<int16_t>(s_diff);
  if constexpr (std::is_same_v<T1, uint8_t>)
    diff_u8<W, H>(a, b, sa, sb, sd, bytes_of(out));
  else if constexpr (std::is_same_v<T2, uint8_t>)
    diff_bi<W, H>(a, b, sa, sb, sd, bytes_of(out));
  else
    diff_u16<W, H>(a, b, sa, sb, sd, bytes_of(out));
}

// Generic residual: rows in steps of 16 8-bit (8 16-bit) samples, then one step of
// half that if it fits, then single samples.
template <typename T>
TAVO_INLINE void diff_any(int w, int h, const void *src1, const void *src2, int s_src1, int s_src2,
                          int s_diff, int16_t *out) {
  // The common block sizes take the straight-line fixed-size kernels.
  if (w == 16) {
    if (h == 16) return diff<16, 16, T, T>(src1, src2, s_src1, s_src2, s_diff, out);
    if (h == 8) return diff<16, 8, T, T>(src1, src2, s_src1, s_src2, s_diff, out);
  } else if (w == 8) {
    if (h == 8) return diff<8, 8, T, T>(src1, src2, s_src1, s_src2, s_diff, out);
    if (h == 16) return diff<8, 16, T, T>(src1, src2, s_src1, s_src2, s_diff, out);
  }
  if (w <= 0 || h <= 0) return;
  const uint8_t *a = bytes_of(src1), *b = bytes_of(src2);
  uint8_t *d = bytes_of(out);
  const ptrdiff_t sa = stride_bytes<T>(s_src1), sb = stride_bytes<T>(s_src2);
  const ptrdiff_t sd = stride_bytes<int16_t>(s_diff);
  for (int y = 0; y < h; y++, a += sa, b += sb, d += sd) {
    int x = 0;
    if constexpr (std::is_same_v<T, uint8_t>) {
      for (; x + 16 <= w; x += 16) diff16_u8(a + x, b + x, d + 2 * x);
      if (w & 8) diff8_u8_to(a + x, b + x, d + 2 * x);
      x = w & ~7;
    } else {
      for (; x + 8 <= w; x += 8) diff8_u16(a + 2 * x, b + 2 * x, d + 2 * x);
      if (w & 4) diff4_u16(a + 2 * x, b + 2 * x, d + 2 * x);
      x = w & ~3;
    }
    for (; x < w; x++) {
      const int v = sample<T>(a, x) - sample<T>(b, x);
      set_sample(d, x, static_cast<int16_t>(static_cast<uint16_t>(v)));
    }
  }
}

#endif  // TAVO_SRC_METRIC_DIFF_GLUE_H
