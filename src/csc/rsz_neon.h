// NEON scaled conversions, with the names and parameters of the references.
#ifndef TAVO_SRC_CSC_RSZ_NEON_H
#define TAVO_SRC_CSC_RSZ_NEON_H

#include "csc/rsz_ref.h"

TAVO_CSC_RSZ_KERNELS(neon)

#endif  // TAVO_SRC_CSC_RSZ_NEON_H
