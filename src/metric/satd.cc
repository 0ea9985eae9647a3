// Exported Hadamard and SATD kernels: each one is its family template instantiated for its size
// and sample types, the version chosen at compile time, inlined
// into the exported function so that a call costs no second jump.
#include "metric/satd_ref.h"
#include "tavo/metric.h"
#if TAVO_HAVE_NEON
#include "metric/satd_neon.h"
#endif

namespace tavo::metric {
namespace impl = TAVO_KERNELS;
}  // namespace tavo::metric

using namespace tavo::metric;

extern "C" {

TAVO_API int tavo_hadamard4x4(const int16_t *blk) { return impl::hadamard4x4(blk); }

TAVO_API int tavo_satd(int w, int h, const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::satd_any<uint8_t>(w, h, src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_satd_16(int w, int h, const void *src1, const void *src2, int s_src1,
                          int s_src2) {
  return impl::satd_any<uint16_t>(w, h, src1, src2, s_src1, s_src2);
}

TAVO_API int tavo_satd4x4(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::satd4x4<uint8_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_satd4x4_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::satd4x4<uint16_t, uint16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_satd4x4_bi(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::satd4x4<int16_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_satd4x4_bi_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::satd4x4<uint16_t, uint16_t>(src1, src2, s_src1, s_src2);
}

TAVO_API int tavo_satd8x8(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::satd8x8<uint8_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_satd8x8_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::satd8x8<uint16_t, uint16_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_satd8x8_bi(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::satd8x8<int16_t, uint8_t>(src1, src2, s_src1, s_src2);
}
TAVO_API int tavo_satd8x8_bi_16(const void *src1, const void *src2, int s_src1, int s_src2) {
  return impl::satd8x8<int16_t, uint16_t>(src1, src2, s_src1, s_src2);
}

}  // extern "C"
