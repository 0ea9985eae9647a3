// Leading-zero count of the reader's cached word, shared with the logarithms.
#include "bitstream/reader.h"
#include "tavo/bitstream.h"

extern "C" TAVO_API int tavo_bsr_clz_in_code(uint32_t x) { return tavo::bsr::clz32(x); }
