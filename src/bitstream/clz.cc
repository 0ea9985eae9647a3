// Leading-zero count of a cached word, for callers that decode codes of their own.
#include "base/bits.h"
#include "tavo/bitstream.h"

extern "C" TAVO_API int tavo_bsr_clz_in_code(uint32_t x) { return tavo::base::clz32(x); }
