// Exported SAD kernels: each one is its family template instantiated for its size
// and sample types, the version chosen at compile time, inlined
// into the exported function so that a call costs no second jump.
#include "metric/sad_ref.h"
#include "tavo/metric.h"
#if TAVO_HAVE_NEON
#include "metric/sad_neon.h"
#endif

namespace tavo::metric {
namespace impl = TAVO_KERNELS;
}  // namespace tavo::metric

using namespace tavo::metric;

extern "C" {

TAVO_API int tavo_sad(int w, int h, const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad_any<uint8_t>(w, h, src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad_16(int w, int h, const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad_any<int16_t>(w, h, src1, src2, s_src1, s_src2);
}

TAVO_API int tavo_sad2x2(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<2, 2, uint8_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad2x4(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<2, 4, uint8_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad4x2(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<4, 2, uint8_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad4x4(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<4, 4, uint8_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad4x8(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<4, 8, uint8_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad8x4(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<8, 4, uint8_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad8x8(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<8, 8, uint8_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad8x16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<8, 16, uint8_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad16x8(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<16, 8, uint8_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad16x16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<16, 16, uint8_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad16x32(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<16, 32, uint8_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad32x16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<32, 16, uint8_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad32x32(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<32, 32, uint8_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad32x64(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<32, 64, uint8_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad64x32(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<64, 32, uint8_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad64x64(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<64, 64, uint8_t, uint8_t>(src1, src2, s_src1, s_src2);
}

TAVO_API int tavo_sad2x2_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<2, 2, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad2x4_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<2, 4, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad4x2_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<4, 2, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad4x4_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<4, 4, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad4x8_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<4, 8, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad8x4_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<8, 4, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad8x8_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<8, 8, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad8x16_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<8, 16, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad16x8_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<16, 8, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad16x16_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<16, 16, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad16x32_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<16, 32, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad32x16_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<32, 16, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad32x32_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<32, 32, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad32x64_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<32, 64, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad64x32_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<64, 32, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad64x64_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<64, 64, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}

TAVO_API int tavo_sad4x8_bi(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<4, 8, int16_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad8x4_bi(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<8, 4, int16_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad8x8_bi(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<8, 8, int16_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad8x16_bi(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<8, 16, int16_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad16x8_bi(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<16, 8, int16_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad16x16_bi(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<16, 16, int16_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad16x32_bi(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<16, 32, int16_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad32x16_bi(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<32, 16, int16_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad32x32_bi(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<32, 32, int16_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad32x64_bi(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<32, 64, int16_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad64x32_bi(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<64, 32, int16_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad64x64_bi(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<64, 64, int16_t, uint8_t>(src1, src2, s_src1, s_src2);
}

TAVO_API int tavo_sad4x8_bi_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<4, 8, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad8x4_bi_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<8, 4, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad8x8_bi_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<8, 8, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad8x16_bi_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<8, 16, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad16x8_bi_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<16, 8, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad16x16_bi_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<16, 16, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad16x32_bi_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<16, 32, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad32x16_bi_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<32, 16, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad32x32_bi_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<32, 32, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad32x64_bi_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<32, 64, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad64x32_bi_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<64, 32, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_sad64x64_bi_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::sad<64, 64, int16_t, int16_t>(src1, src2, s_src1, s_src2);
}

}  // extern "C"
