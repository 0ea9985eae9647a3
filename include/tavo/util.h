/* tavo: media types, key-frame detection, string scanning and URIs. */
#ifndef TAVO_UTIL_H
#define TAVO_UTIL_H

#include <stddef.h>
#include <stdint.h>

#include "tavo/base.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif /* TAVO_UTIL_H */
