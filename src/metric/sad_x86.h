// The x86-64 kernels of this family, for level 2 (SSSE3, SSE4.1) and up. Until the
// family has vector versions the namespace takes every kernel from the reference.
#ifndef TAVO_SRC_METRIC_SAD_X86_H
#define TAVO_SRC_METRIC_SAD_X86_H

#include "metric/sad_ref.h"

namespace tavo::metric::x86 {
using namespace tavo::metric::ref;
}  // namespace tavo::metric::x86

#endif  // TAVO_SRC_METRIC_SAD_X86_H
