// Leading-zero count of the reader's cached word, shared with the logarithms.
#include "tavo/bitstream.h"

extern "C" TAVO_API int tavo_bsr_clz_in_code(uint32_t x) { return x ? __builtin_clz(x) : 32; }
