// Reference scaled conversions; on targets without NEON also the exported versions.
#include "csc/rsz_scaled.h"

TAVO_CSC_RSZ_DEFINE(ref, scaled::RefRows)
