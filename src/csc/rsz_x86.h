// x86-64 scaled conversions (level 2 and up), with the names and parameters of the
// references.
#ifndef TAVO_SRC_CSC_RSZ_X86_H
#define TAVO_SRC_CSC_RSZ_X86_H

#include "csc/rsz_ref.h"

TAVO_CSC_RSZ_KERNELS(x86)

#endif  // TAVO_SRC_CSC_RSZ_X86_H
