// What every vector version of the SATD kernels shares: the 4x4 kernel's choice of
// transform by sample types and the generic kernel's walk over bands of 4 rows and
// tiles of 4 columns. Included inside an ISA's namespace after that ISA's
//   Residual                                  a register of 8 16-bit residuals
//   residual8_u8(a, b)                        8 8-bit samples' differences
//   residual4x4<T1, T2>(a, b, sa, sb, r01, r23)  a 4x4 tile's residual, rows
//                                             [r0 | r1] and [r2 | r3]: exact for 8-bit
//                                             samples, else modulo 2^16
//   hadamard4x4_small, hadamard4x4_pair_small, hadamard4x4_wide  the halved transforms
//   sum_small(v), sum_wide(v)                 the lane sums of their results
//   Total, total_zero(), add_small(t, v), add_wide(t, v)  a 32-bit accumulator and
//                                             what adds the transforms' lanes to it
// (blocks addressed in bytes, strides in bytes), so that an ISA adds its own
// operations and nothing of this.
#ifndef TAVO_SRC_METRIC_SATD_GLUE_H
#define TAVO_SRC_METRIC_SATD_GLUE_H

template <typename T1, typename T2>
TAVO_INLINE int satd4x4(const void *src1, const void *src2, int s_src1, int s_src2) {
  const uint8_t *a = bytes_of(src1), *b = bytes_of(src2);
  const ptrdiff_t sa = stride_bytes<T1>(s_src1), sb = stride_bytes<T2>(s_src2);
  Residual r01, r23;
  residual4x4<T1, T2>(a, b, sa, sb, r01, r23);
  if constexpr (std::is_same_v<T1, uint8_t>)
    return static_cast<int>(sum_small(hadamard4x4_small(r01, r23)));
  else
    return static_cast<int>(sum_wide(hadamard4x4_wide(r01, r23)));
}

// Generic SATD: bands of 4 rows, tiles of 4 columns, ceil(w / 4) of them, every tile
// read whole (8-bit tiles two at a time). The halved tile SATDs are summed in 32-bit
// lanes modulo 2^32, as the reference's sum is.
template <typename T>
TAVO_INLINE int satd_any(int w, int h, const void *src1, const void *src2, int s_src1, int s_src2) {
  if (w <= 0 || h <= 0) return 0;
  const uint8_t *a = bytes_of(src1), *b = bytes_of(src2);
  const ptrdiff_t sa = stride_bytes<T>(s_src1), sb = stride_bytes<T>(s_src2);
  const int tiles = (w - 1) / 4 + 1;
  Total total = total_zero();
  for (int y = 0; y < h; y += 4, a += 4 * sa, b += 4 * sb) {
    if constexpr (std::is_same_v<T, uint8_t>) {
      int t = 0;
      for (; t + 2 <= tiles; t += 2) {
        const uint8_t *pa = a + 4 * t, *pb = b + 4 * t;
        Residual d[4];
        for (int r = 0; r < 4; r++) d[r] = residual8_u8(pa + r * sa, pb + r * sb);
        total = add_small(total, hadamard4x4_pair_small(d[0], d[1], d[2], d[3]));
      }
      if (t < tiles) {
        Residual r01, r23;
        residual4x4<T, T>(a + 4 * t, b + 4 * t, sa, sb, r01, r23);
        total = add_small(total, hadamard4x4_small(r01, r23));
      }
    } else {
      for (int t = 0; t < tiles; t++) {
        Residual r01, r23;
        residual4x4<T, T>(a + 8 * t, b + 8 * t, sa, sb, r01, r23);
        total = add_wide(total, hadamard4x4_wide(r01, r23));
      }
    }
  }
  return static_cast<int>(sum_wide(total));
}

#endif  // TAVO_SRC_METRIC_SATD_GLUE_H
