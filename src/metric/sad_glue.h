// What every vector version of the SAD kernels shares: the choice of kernel by
// sample types and the generic kernel's handling of the common block sizes and of
// empty ones. Included inside an ISA's namespace after that ISA's
//   sad_u8<W, H>(a, b, sa, sb)        a W x H block of 8-bit samples
//   sad_s16<W, H, T2>(a, b, sa, sb)   16-bit samples against T2 samples
//   sad_rows<T>(w, h, a, b, sa, sb)   any w x h > 0 block of T samples
// (blocks addressed in bytes, strides in bytes, sums modulo 2^32), so that an ISA
// adds its own blocks and rows and nothing of this.
#ifndef TAVO_SRC_METRIC_SAD_GLUE_H
#define TAVO_SRC_METRIC_SAD_GLUE_H

template <int W, int H, typename T1, typename T2>
TAVO_INLINE int sad(const void *src1, const void *src2, int s_src1, int s_src2) {
  const uint8_t *a = bytes_of(src1), *b = bytes_of(src2);
  if constexpr (std::is_same_v<T1, uint8_t>)
    return static_cast<int>(sad_u8<W, H>(a, b, s_src1, s_src2));
  else
    return static_cast<int>(
        sad_s16<W, H, T2>(a, b, stride_bytes<T1>(s_src1), stride_bytes<T2>(s_src2)));
}

// Generic SAD: 0 for an empty block, which is not read.
template <typename T>
TAVO_INLINE int sad_any(int w, int h, const void *src1, const void *src2, int s_src1, int s_src2) {
  // The common block sizes take the straight-line fixed-size kernels.
  if (w == 16) {
    if (h == 16) return sad<16, 16, T, T>(src1, src2, s_src1, s_src2);
    if (h == 8) return sad<16, 8, T, T>(src1, src2, s_src1, s_src2);
  } else if (w == 8) {
    if (h == 8) return sad<8, 8, T, T>(src1, src2, s_src1, s_src2);
    if (h == 16) return sad<8, 16, T, T>(src1, src2, s_src1, s_src2);
  }
  if (w <= 0 || h <= 0) return 0;
  const uint8_t *a = bytes_of(src1), *b = bytes_of(src2);
  const ptrdiff_t sa = stride_bytes<T>(s_src1), sb = stride_bytes<T>(s_src2);
  return static_cast<int>(sad_rows<T>(w, h, a, b, sa, sb));
}

#endif  // TAVO_SRC_METRIC_SAD_GLUE_H
