// Exported SSD kernels: the family template instantiated for the sample type
// (kernel_list.h), the version chosen at compile time, inlined into the exported
// function so that a call costs no second jump.
#include "metric/kernel_list.h"
#include "metric/ssd_ref.h"
#include "tavo/metric.h"
#if TAVO_HAVE_NEON
#include "metric/ssd_neon.h"
#elif TAVO_X86_LEVEL >= 2
#include "metric/ssd_x86.h"
#endif

namespace tavo::metric {
namespace impl = TAVO_KERNELS;
}  // namespace tavo::metric

using namespace tavo::metric;

// The exported name is the list's first argument, whole.
#define TAVO_DEFINE_SSD_ANY(name, T)                                                   \
  TAVO_API uint32_t name(int w, int h, const void *src1, const void *src2, int s_src1, \
                         int s_src2) {                                                 \
    return impl::ssd_any<T>(w, h, src1, src2, s_src1, s_src2);                         \
  }

extern "C" {
TAVO_METRIC_SSD_ANY(TAVO_DEFINE_SSD_ANY)
}  // extern "C"
