// The resizer's x86-64 kernels (level 2 and up), with the names and parameters of the
// references: every row and picture kernel of the five layouts.
#ifndef TAVO_SRC_RESIZE_IRSZ_X86_H
#define TAVO_SRC_RESIZE_IRSZ_X86_H

#include "resize/irsz_ref.h"

namespace tavo::resize {
TAVO_IRSZ_KERNELS(x86)
}  // namespace tavo::resize

#endif  // TAVO_SRC_RESIZE_IRSZ_X86_H
