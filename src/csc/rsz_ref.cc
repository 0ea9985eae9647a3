// Reference scaled conversions.
#include "csc/rsz_ref.h"

TAVO_CSC_RSZ_DEFINE(ref, RefRows)
