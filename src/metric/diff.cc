// Exported residual kernels: each one is its family template instantiated for its size
// and sample types, the version chosen at compile time, inlined
// into the exported function so that a call costs no second jump.
#include "metric/diff_ref.h"
#include "tavo/metric.h"
#if TAVO_HAVE_NEON
#include "metric/diff_neon.h"
#endif

namespace tavo::metric {
namespace impl = TAVO_KERNELS;
}  // namespace tavo::metric

using namespace tavo::metric;

extern "C" {

// Gives C callers plain entry points to the residual templates, which write 16-bit differences of
// two sample blocks to diff. Two functions take the block size at run time; the others fix it as
// template arguments, so the size in a name and the arguments below it must agree. Everything goes
// through the impl alias, so whichever namespace it stands for must make both diff_any and diff
// visible, or the build fails. No function here keeps state or checks its arguments, and they can
// be called in any order.
TAVO_API void tavo_diff(int w, int h, const void *src1, const void *src2, int s_src1, int s_src2,
                        int s_diff, int16_t *diff) {
  // Only the sample type is a template argument here; w and h stay run-time values, so this form
  // also serves sizes without a function of their own.
  impl::diff_any<uint8_t>(w, h, src1, src2, s_src1, s_src2, s_diff, diff);
}
// The sources are untyped pointers, so the compiler cannot notice 8-bit blocks passed here. They
// would be read as two bytes per sample, twice the width they have.
TAVO_API void tavo_diff_16(int w, int h, const void *src1, const void *src2, int s_src1, int s_src2,
                           int s_diff, int16_t *diff) {
  // Two uint16_t samples can differ by up to 65535, more than int16_t holds. The residual is
  // certain to fit when both samples are at most 32767, which covers 10-bit and 12-bit video.
  impl::diff_any<uint16_t>(w, h, src1, src2, s_src1, s_src2, s_diff, diff);
}

// In the 8-bit functions a difference lies in -255..255, so int16_t holds it exactly. The three
// strides are neighbouring ints in the order src1, src2, diff, and swapping two of them compiles
// without a warning.
TAVO_API void tavo_diff2x2(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                           int16_t *diff) {
  impl::diff<2, 2, uint8_t, uint8_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
// 2x4 and 4x2 both yield 8 residuals but walk different rows, so a mix-up corrupts the result
// without changing its size.
TAVO_API void tavo_diff2x4(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                           int16_t *diff) {
  impl::diff<2, 4, uint8_t, uint8_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
TAVO_API void tavo_diff4x2(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                           int16_t *diff) {
  impl::diff<4, 2, uint8_t, uint8_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
// A row of 4 source bytes becomes 4 residuals of 2 bytes each: the output row is 8 bytes wide,
// twice the source row.
TAVO_API void tavo_diff4x4(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                           int16_t *diff) {
  impl::diff<4, 4, uint8_t, uint8_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
TAVO_API void tavo_diff4x8(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                           int16_t *diff) {
  impl::diff<4, 8, uint8_t, uint8_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
TAVO_API void tavo_diff8x4(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                           int16_t *diff) {
  impl::diff<8, 4, uint8_t, uint8_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
TAVO_API void tavo_diff8x8(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                           int16_t *diff) {
  impl::diff<8, 8, uint8_t, uint8_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
// From here the larger sizes follow the same pattern, each shape being a separate instantiation. A
// new size needs both its own function here and a matching declaration for callers.
TAVO_API void tavo_diff8x16(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                            int16_t *diff) {
  impl::diff<8, 16, uint8_t, uint8_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
TAVO_API void tavo_diff16x8(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                            int16_t *diff) {
  impl::diff<16, 8, uint8_t, uint8_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
// 256 residuals are written, 512 bytes of diff when the rows are adjacent.
TAVO_API void tavo_diff16x16(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                             int16_t *diff) {
  impl::diff<16, 16, uint8_t, uint8_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
TAVO_API void tavo_diff16x32(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                             int16_t *diff) {
  impl::diff<16, 32, uint8_t, uint8_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
TAVO_API void tavo_diff32x16(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                             int16_t *diff) {
  impl::diff<32, 16, uint8_t, uint8_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
TAVO_API void tavo_diff32x32(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                             int16_t *diff) {
  impl::diff<32, 32, uint8_t, uint8_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
// The 8-bit set has only shapes whose sides are equal or differ by a factor of two; the narrower
// 1:4 shapes appear only among the 16-bit functions.
TAVO_API void tavo_diff32x64(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                             int16_t *diff) {
  impl::diff<32, 64, uint8_t, uint8_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
TAVO_API void tavo_diff64x32(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                             int16_t *diff) {
  impl::diff<64, 32, uint8_t, uint8_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
// The largest fixed size: 4096 residuals, so diff needs 8192 bytes even when its rows are
// adjacent.
TAVO_API void tavo_diff64x64(const void *src1, const void *src2, int s_src1, int s_src2, int s_diff,
                             int16_t *diff) {
  impl::diff<64, 64, uint8_t, uint8_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}

// C linkage rules out overloading, so the _16 suffix alone tells these functions from the 8-bit
// ones of the same size. Both sources are uint16_t, and a sample above 32767 can give a difference
// outside int16_t.
TAVO_API void tavo_diff2x2_16(const void *src1, const void *src2, int s_src1, int s_src2,
                              int s_diff, int16_t *diff) {
  impl::diff<2, 2, uint16_t, uint16_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
TAVO_API void tavo_diff2x4_16(const void *src1, const void *src2, int s_src1, int s_src2,
                              int s_diff, int16_t *diff) {
  impl::diff<2, 4, uint16_t, uint16_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
// The first of four shapes without an 8-bit function of the same size; the others are 4x16, 8x32
// and 16x64.
TAVO_API void tavo_diff2x8_16(const void *src1, const void *src2, int s_src1, int s_src2,
                              int s_diff, int16_t *diff) {
  impl::diff<2, 8, uint16_t, uint16_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
TAVO_API void tavo_diff4x2_16(const void *src1, const void *src2, int s_src1, int s_src2,
                              int s_diff, int16_t *diff) {
  impl::diff<4, 2, uint16_t, uint16_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
TAVO_API void tavo_diff4x4_16(const void *src1, const void *src2, int s_src1, int s_src2,
                              int s_diff, int16_t *diff) {
  impl::diff<4, 4, uint16_t, uint16_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
TAVO_API void tavo_diff4x8_16(const void *src1, const void *src2, int s_src1, int s_src2,
                              int s_diff, int16_t *diff) {
  impl::diff<4, 8, uint16_t, uint16_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
TAVO_API void tavo_diff4x16_16(const void *src1, const void *src2, int s_src1, int s_src2,
                               int s_diff, int16_t *diff) {
  impl::diff<4, 16, uint16_t, uint16_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
TAVO_API void tavo_diff8x4_16(const void *src1, const void *src2, int s_src1, int s_src2,
                              int s_diff, int16_t *diff) {
  impl::diff<8, 4, uint16_t, uint16_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
// Source and residual rows have equal width here, 16 bytes for 8 samples, unlike in the 8-bit
// functions.
TAVO_API void tavo_diff8x8_16(const void *src1, const void *src2, int s_src1, int s_src2,
                              int s_diff, int16_t *diff) {
  impl::diff<8, 8, uint16_t, uint16_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
TAVO_API void tavo_diff8x16_16(const void *src1, const void *src2, int s_src1, int s_src2,
                               int s_diff, int16_t *diff) {
  impl::diff<8, 16, uint16_t, uint16_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
TAVO_API void tavo_diff8x32_16(const void *src1, const void *src2, int s_src1, int s_src2,
                               int s_diff, int16_t *diff) {
  impl::diff<8, 32, uint16_t, uint16_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
TAVO_API void tavo_diff16x8_16(const void *src1, const void *src2, int s_src1, int s_src2,
                               int s_diff, int16_t *diff) {
  impl::diff<16, 8, uint16_t, uint16_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
TAVO_API void tavo_diff16x16_16(const void *src1, const void *src2, int s_src1, int s_src2,
                                int s_diff, int16_t *diff) {
  impl::diff<16, 16, uint16_t, uint16_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
TAVO_API void tavo_diff16x32_16(const void *src1, const void *src2, int s_src1, int s_src2,
                                int s_diff, int16_t *diff) {
  impl::diff<16, 32, uint16_t, uint16_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
// The tallest of the 1:4 shapes: 64 rows of 16 samples, 1024 residuals.
TAVO_API void tavo_diff16x64_16(const void *src1, const void *src2, int s_src1, int s_src2,
                                int s_diff, int16_t *diff) {
  impl::diff<16, 64, uint16_t, uint16_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
TAVO_API void tavo_diff32x16_16(const void *src1, const void *src2, int s_src1, int s_src2,
                                int s_diff, int16_t *diff) {
  impl::diff<32, 16, uint16_t, uint16_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
TAVO_API void tavo_diff32x32_16(const void *src1, const void *src2, int s_src1, int s_src2,
                                int s_diff, int16_t *diff) {
  impl::diff<32, 32, uint16_t, uint16_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
TAVO_API void tavo_diff32x64_16(const void *src1, const void *src2, int s_src1, int s_src2,
                                int s_diff, int16_t *diff) {
  impl::diff<32, 64, uint16_t, uint16_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
TAVO_API void tavo_diff64x32_16(const void *src1, const void *src2, int s_src1, int s_src2,
                                int s_diff, int16_t *diff) {
  impl::diff<64, 32, uint16_t, uint16_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
// Each source block spans 8192 bytes of samples, as does the residual block.
TAVO_API void tavo_diff64x64_16(const void *src1, const void *src2, int s_src1, int s_src2,
                                int s_diff, int16_t *diff) {
  impl::diff<64, 64, uint16_t, uint16_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}

// The two sources differ in type: src1 holds int16_t samples and src2 uint8_t ones. A row of src1
// is therefore 8 bytes and a row of src2 4 bytes, and the two pointers cannot be exchanged.
TAVO_API void tavo_diff4x4_bi(const void *src1, const void *src2, int s_src1, int s_src2,
                              int s_diff, int16_t *diff) {
  // The result fits int16_t while the src1 sample lies in -32512..32767: at the lower end, its
  // distance to a src2 sample of 255 is 32767.
  impl::diff<4, 4, int16_t, uint8_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}
// Here both sources have the same type again, and src1 is unsigned, not signed as in the 8-bit
// form above.
TAVO_API void tavo_diff4x4_bi_16(const void *src1, const void *src2, int s_src1, int s_src2,
                                 int s_diff, int16_t *diff) {
  // This is the very instantiation tavo_diff4x4_16 uses, so the two functions give equal results
  // and a change to that template affects both.
  impl::diff<4, 4, uint16_t, uint16_t>(src1, src2, s_src1, s_src2, s_diff, diff);
}

}  // extern "C"
