// The resizer's NEON kernels, with the names and parameters of the references.
#ifndef TAVO_SRC_RESIZE_IRSZ_NEON_H
#define TAVO_SRC_RESIZE_IRSZ_NEON_H

#include "resize/irsz_ref.h"

namespace tavo::resize {
TAVO_IRSZ_KERNELS(neon)
}  // namespace tavo::resize

#endif  // TAVO_SRC_RESIZE_IRSZ_NEON_H
