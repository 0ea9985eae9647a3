// Exported Hadamard and SATD kernels: each one is its family template instantiated
// for its size and sample types (kernel_list.h), the version chosen at compile time,
// inlined into the exported function so that a call costs no second jump.
#include "metric/kernel_list.h"
#include "metric/satd_ref.h"
#include "tavo/metric.h"
#if TAVO_HAVE_NEON
#include "metric/satd_neon.h"
#elif TAVO_X86_LEVEL >= 2
#include "metric/satd_x86.h"
#endif

namespace tavo::metric {
namespace impl = TAVO_KERNELS;

// The fixed-size SATD of its size: 4x4 and 8x8 are different transforms.
template <int W, int H, typename T1, typename T2>
TAVO_INLINE int satd(const void *src1, const void *src2, int s_src1, int s_src2) {
  static_assert(W == H && (W == 4 || W == 8), "SATD blocks are 4x4 or 8x8");
  if constexpr (W == 4)
    return impl::satd4x4<T1, T2>(src1, src2, s_src1, s_src2);
  else
    return impl::satd8x8<T1, T2>(src1, src2, s_src1, s_src2);
}

}  // namespace tavo::metric

using namespace tavo::metric;

// The exported name is the list's first argument, whole.
#define TAVO_DEFINE_HADAMARD(name, W, H)                                 \
  static_assert(W == 4 && H == 4, "the Hadamard transform is of 4 x 4"); \
  TAVO_API int name(const int16_t *blk) { return impl::hadamard4x4(blk); }
#define TAVO_DEFINE_SATD_ANY(name, T)                                                           \
  TAVO_API int name(int w, int h, const void *src1, const void *src2, int s_src1, int s_src2) { \
    return impl::satd_any<T>(w, h, src1, src2, s_src1, s_src2);                                 \
  }
#define TAVO_DEFINE_SATD(name, W, H, T1, T2)                                      \
  TAVO_API int name(const void *src1, const void *src2, int s_src1, int s_src2) { \
    return satd<W, H, T1, T2>(src1, src2, s_src1, s_src2);                        \
  }

extern "C" {
TAVO_METRIC_HADAMARD(TAVO_DEFINE_HADAMARD)
TAVO_METRIC_SATD_ANY(TAVO_DEFINE_SATD_ANY)
TAVO_METRIC_SATD_FIXED(TAVO_DEFINE_SATD)
}  // extern "C"
