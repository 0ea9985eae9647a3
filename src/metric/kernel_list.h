// Every exported metric kernel, one line each with its exported name spelled out: the
// exported functions (sad.cc, diff.cc, ssd.cc, satd.cc), the kernel checks
// (tests/metric) and the instruction-count driver (bench/metric) are all made from
// these lists, so a kernel is added by adding its line here, its declaration to
// tavo/metric.h and its name to abi/metric.sym, which the tests compare with the lists.
//
// The sample types are those of the first and the second block. The name suffix
// says which: none, 8-bit against 8-bit; _16, 16-bit against 16-bit; _bi, signed
// 16-bit against 8-bit; _bi_16, 16-bit against 16-bit. Whether 16-bit samples are
// signed is each family's definition (see tavo/metric.h).
#ifndef TAVO_SRC_METRIC_KERNEL_LIST_H
#define TAVO_SRC_METRIC_KERNEL_LIST_H

// The kernels of any size: X(name, T), both blocks of T samples.
#define TAVO_METRIC_SAD_ANY(X) \
  X(tavo_sad, uint8_t)         \
  X(tavo_sad_16, int16_t)
#define TAVO_METRIC_DIFF_ANY(X) \
  X(tavo_diff, uint8_t)         \
  X(tavo_diff_16, uint16_t)
#define TAVO_METRIC_SSD_ANY(X) \
  X(tavo_ssd, uint8_t)         \
  X(tavo_ssd_16, int16_t)
#define TAVO_METRIC_SATD_ANY(X) \
  X(tavo_satd, uint8_t)         \
  X(tavo_satd_16, uint16_t)

// The fixed-size kernels: X(name, W, H, T1, T2), a block of W x H samples of type T1
// against one of type T2.
#define TAVO_METRIC_SAD_FIXED(X)                   \
  X(tavo_sad2x2, 2, 2, uint8_t, uint8_t)           \
  X(tavo_sad2x4, 2, 4, uint8_t, uint8_t)           \
  X(tavo_sad4x2, 4, 2, uint8_t, uint8_t)           \
  X(tavo_sad4x4, 4, 4, uint8_t, uint8_t)           \
  X(tavo_sad4x8, 4, 8, uint8_t, uint8_t)           \
  X(tavo_sad8x4, 8, 4, uint8_t, uint8_t)           \
  X(tavo_sad8x8, 8, 8, uint8_t, uint8_t)           \
  X(tavo_sad8x16, 8, 16, uint8_t, uint8_t)         \
  X(tavo_sad16x8, 16, 8, uint8_t, uint8_t)         \
  X(tavo_sad16x16, 16, 16, uint8_t, uint8_t)       \
  X(tavo_sad16x32, 16, 32, uint8_t, uint8_t)       \
  X(tavo_sad32x16, 32, 16, uint8_t, uint8_t)       \
  X(tavo_sad32x32, 32, 32, uint8_t, uint8_t)       \
  X(tavo_sad32x64, 32, 64, uint8_t, uint8_t)       \
  X(tavo_sad64x32, 64, 32, uint8_t, uint8_t)       \
  X(tavo_sad64x64, 64, 64, uint8_t, uint8_t)       \
  X(tavo_sad2x2_16, 2, 2, int16_t, int16_t)        \
  X(tavo_sad2x4_16, 2, 4, int16_t, int16_t)        \
  X(tavo_sad4x2_16, 4, 2, int16_t, int16_t)        \
  X(tavo_sad4x4_16, 4, 4, int16_t, int16_t)        \
  X(tavo_sad4x8_16, 4, 8, int16_t, int16_t)        \
  X(tavo_sad8x4_16, 8, 4, int16_t, int16_t)        \
  X(tavo_sad8x8_16, 8, 8, int16_t, int16_t)        \
  X(tavo_sad8x16_16, 8, 16, int16_t, int16_t)      \
  X(tavo_sad16x8_16, 16, 8, int16_t, int16_t)      \
  X(tavo_sad16x16_16, 16, 16, int16_t, int16_t)    \
  X(tavo_sad16x32_16, 16, 32, int16_t, int16_t)    \
  X(tavo_sad32x16_16, 32, 16, int16_t, int16_t)    \
  X(tavo_sad32x32_16, 32, 32, int16_t, int16_t)    \
  X(tavo_sad32x64_16, 32, 64, int16_t, int16_t)    \
  X(tavo_sad64x32_16, 64, 32, int16_t, int16_t)    \
  X(tavo_sad64x64_16, 64, 64, int16_t, int16_t)    \
  X(tavo_sad4x8_bi, 4, 8, int16_t, uint8_t)        \
  X(tavo_sad8x4_bi, 8, 4, int16_t, uint8_t)        \
  X(tavo_sad8x8_bi, 8, 8, int16_t, uint8_t)        \
  X(tavo_sad8x16_bi, 8, 16, int16_t, uint8_t)      \
  X(tavo_sad16x8_bi, 16, 8, int16_t, uint8_t)      \
  X(tavo_sad16x16_bi, 16, 16, int16_t, uint8_t)    \
  X(tavo_sad16x32_bi, 16, 32, int16_t, uint8_t)    \
  X(tavo_sad32x16_bi, 32, 16, int16_t, uint8_t)    \
  X(tavo_sad32x32_bi, 32, 32, int16_t, uint8_t)    \
  X(tavo_sad32x64_bi, 32, 64, int16_t, uint8_t)    \
  X(tavo_sad64x32_bi, 64, 32, int16_t, uint8_t)    \
  X(tavo_sad64x64_bi, 64, 64, int16_t, uint8_t)    \
  X(tavo_sad4x8_bi_16, 4, 8, int16_t, int16_t)     \
  X(tavo_sad8x4_bi_16, 8, 4, int16_t, int16_t)     \
  X(tavo_sad8x8_bi_16, 8, 8, int16_t, int16_t)     \
  X(tavo_sad8x16_bi_16, 8, 16, int16_t, int16_t)   \
  X(tavo_sad16x8_bi_16, 16, 8, int16_t, int16_t)   \
  X(tavo_sad16x16_bi_16, 16, 16, int16_t, int16_t) \
  X(tavo_sad16x32_bi_16, 16, 32, int16_t, int16_t) \
  X(tavo_sad32x16_bi_16, 32, 16, int16_t, int16_t) \
  X(tavo_sad32x32_bi_16, 32, 32, int16_t, int16_t) \
  X(tavo_sad32x64_bi_16, 32, 64, int16_t, int16_t) \
  X(tavo_sad64x32_bi_16, 64, 32, int16_t, int16_t) \
  X(tavo_sad64x64_bi_16, 64, 64, int16_t, int16_t)

#define TAVO_METRIC_DIFF_FIXED(X)                  \
  X(tavo_diff2x2, 2, 2, uint8_t, uint8_t)          \
  X(tavo_diff2x4, 2, 4, uint8_t, uint8_t)          \
  X(tavo_diff4x2, 4, 2, uint8_t, uint8_t)          \
  X(tavo_diff4x4, 4, 4, uint8_t, uint8_t)          \
  X(tavo_diff4x8, 4, 8, uint8_t, uint8_t)          \
  X(tavo_diff8x4, 8, 4, uint8_t, uint8_t)          \
  X(tavo_diff8x8, 8, 8, uint8_t, uint8_t)          \
  X(tavo_diff8x16, 8, 16, uint8_t, uint8_t)        \
  X(tavo_diff16x8, 16, 8, uint8_t, uint8_t)        \
  X(tavo_diff16x16, 16, 16, uint8_t, uint8_t)      \
  X(tavo_diff16x32, 16, 32, uint8_t, uint8_t)      \
  X(tavo_diff32x16, 32, 16, uint8_t, uint8_t)      \
  X(tavo_diff32x32, 32, 32, uint8_t, uint8_t)      \
  X(tavo_diff32x64, 32, 64, uint8_t, uint8_t)      \
  X(tavo_diff64x32, 64, 32, uint8_t, uint8_t)      \
  X(tavo_diff64x64, 64, 64, uint8_t, uint8_t)      \
  X(tavo_diff2x2_16, 2, 2, uint16_t, uint16_t)     \
  X(tavo_diff2x4_16, 2, 4, uint16_t, uint16_t)     \
  X(tavo_diff2x8_16, 2, 8, uint16_t, uint16_t)     \
  X(tavo_diff4x2_16, 4, 2, uint16_t, uint16_t)     \
  X(tavo_diff4x4_16, 4, 4, uint16_t, uint16_t)     \
  X(tavo_diff4x8_16, 4, 8, uint16_t, uint16_t)     \
  X(tavo_diff4x16_16, 4, 16, uint16_t, uint16_t)   \
  X(tavo_diff8x4_16, 8, 4, uint16_t, uint16_t)     \
  X(tavo_diff8x8_16, 8, 8, uint16_t, uint16_t)     \
  X(tavo_diff8x16_16, 8, 16, uint16_t, uint16_t)   \
  X(tavo_diff8x32_16, 8, 32, uint16_t, uint16_t)   \
  X(tavo_diff16x8_16, 16, 8, uint16_t, uint16_t)   \
  X(tavo_diff16x16_16, 16, 16, uint16_t, uint16_t) \
  X(tavo_diff16x32_16, 16, 32, uint16_t, uint16_t) \
  X(tavo_diff16x64_16, 16, 64, uint16_t, uint16_t) \
  X(tavo_diff32x16_16, 32, 16, uint16_t, uint16_t) \
  X(tavo_diff32x32_16, 32, 32, uint16_t, uint16_t) \
  X(tavo_diff32x64_16, 32, 64, uint16_t, uint16_t) \
  X(tavo_diff64x32_16, 64, 32, uint16_t, uint16_t) \
  X(tavo_diff64x64_16, 64, 64, uint16_t, uint16_t) \
  X(tavo_diff4x4_bi, 4, 4, int16_t, uint8_t)       \
  X(tavo_diff4x4_bi_16, 4, 4, uint16_t, uint16_t)

#define TAVO_METRIC_SATD_FIXED(X)                 \
  X(tavo_satd4x4, 4, 4, uint8_t, uint8_t)         \
  X(tavo_satd4x4_16, 4, 4, uint16_t, uint16_t)    \
  X(tavo_satd4x4_bi, 4, 4, int16_t, uint8_t)      \
  X(tavo_satd4x4_bi_16, 4, 4, uint16_t, uint16_t) \
  X(tavo_satd8x8, 8, 8, uint8_t, uint8_t)         \
  X(tavo_satd8x8_16, 8, 8, uint16_t, uint16_t)    \
  X(tavo_satd8x8_bi, 8, 8, int16_t, uint8_t)      \
  X(tavo_satd8x8_bi_16, 8, 8, int16_t, uint16_t)

// The transform alone: X(name, W, H) of a W x H block of signed 16-bit values.
#define TAVO_METRIC_HADAMARD(X) X(tavo_hadamard4x4, 4, 4)

#endif  // TAVO_SRC_METRIC_KERNEL_LIST_H
