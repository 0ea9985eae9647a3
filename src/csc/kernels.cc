// The exported kernels: each forwards to the version built for this target.
#include "csc/kernels.h"
#include "tavo/csc.h"

namespace tavo::csc {
namespace impl = TAVO_KERNELS;
}

// Token pasting builds the exported name and the bare name selects the kernel: p010_to_yuv420
// would give tavo_csc_p010_to_yuv420 calling impl::p010_to_yuv420. The alias impl is fixed at
// compile time, so nothing is dispatched at run time.
#define TAVO_CSC_EXPORT(name)                                                                  \
  TAVO_API void tavo_csc_##name(void *const src[4], int w_src, int h_src, const int s_src[4],  \
                                int cs_src, void *const dst[4], int w_dst, int h_dst,          \
                                const int s_dst[4], int cs_dst) {                              \
    tavo::csc::impl::name(src, w_src, h_src, s_src, cs_src, dst, w_dst, h_dst, s_dst, cs_dst); \
  }

extern "C" {
TAVO_CSC_FOR_EACH_KERNEL(TAVO_CSC_EXPORT)
}
