/* tavo: color conversion kernels and their lookup. */
#ifndef TAVO_CSC_H
#define TAVO_CSC_H

#include <stddef.h>
#include <stdint.h>

#include "tavo/base.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif /* TAVO_CSC_H */
