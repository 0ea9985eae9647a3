/* tavo: linked list, ring buffer and pool list. */
#ifndef TAVO_CONTAINER_H
#define TAVO_CONTAINER_H

#include <stddef.h>
#include <stdint.h>

#include "tavo/base.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif /* TAVO_CONTAINER_H */
