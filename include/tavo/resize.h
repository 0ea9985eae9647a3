/* tavo: bilinear image resizer. */
#ifndef TAVO_RESIZE_H
#define TAVO_RESIZE_H

#include <stddef.h>
#include <stdint.h>

#include "tavo/base.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif /* TAVO_RESIZE_H */
