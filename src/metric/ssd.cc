// Exported SSD kernels: each one is its family template instantiated for its size
// and sample types, the version chosen at compile time, inlined
// into the exported function so that a call costs no second jump.
#include "metric/ssd_ref.h"
#include "tavo/metric.h"
#if TAVO_HAVE_NEON
#include "metric/ssd_neon.h"
#endif

namespace tavo::metric {
namespace impl = TAVO_KERNELS;
}  // namespace tavo::metric

using namespace tavo::metric;

extern "C" {

TAVO_API uint32_t tavo_ssd(int w, int h, const void *src1, const void *src2, int s_src1,
                           int s_src2) {
  return impl::ssd_any<uint8_t>(w, h, src1, src2, s_src1, s_src2);
}
TAVO_API uint32_t tavo_ssd_16(int w, int h, const void *src1, const void *src2, int s_src1,
                              int s_src2) {
  return impl::ssd_any<int16_t>(w, h, src1, src2, s_src1, s_src2);
}

}  // extern "C"
