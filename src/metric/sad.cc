// Exported SAD kernels: each one is its family template instantiated for its size
// and sample types (kernel_list.h), the version chosen at compile time, inlined into
// the exported function so that a call costs no second jump.
#include "metric/kernel_list.h"
#include "metric/sad_ref.h"
#include "tavo/metric.h"
#if TAVO_HAVE_NEON
#include "metric/sad_neon.h"
#elif TAVO_X86_LEVEL >= 2
#include "metric/sad_x86.h"
#endif

namespace tavo::metric {
namespace impl = TAVO_KERNELS;
}  // namespace tavo::metric

using namespace tavo::metric;

// The exported name is the list's first argument, whole.
#define TAVO_DEFINE_SAD_ANY(name, T)                                                            \
  TAVO_API int name(int w, int h, const void *src1, const void *src2, int s_src1, int s_src2) { \
    return impl::sad_any<T>(w, h, src1, src2, s_src1, s_src2);                                  \
  }
#define TAVO_DEFINE_SAD(name, W, H, T1, T2)                                       \
  TAVO_API int name(const void *src1, const void *src2, int s_src1, int s_src2) { \
    return impl::sad<W, H, T1, T2>(src1, src2, s_src1, s_src2);                   \
  }

extern "C" {
TAVO_METRIC_SAD_ANY(TAVO_DEFINE_SAD_ANY)
TAVO_METRIC_SAD_FIXED(TAVO_DEFINE_SAD)
}  // extern "C"
