/* tavo: block distortion metrics (SAD, SATD, SSD, residuals). */
#ifndef TAVO_METRIC_H
#define TAVO_METRIC_H

#include <stddef.h>
#include <stdint.h>

#include "tavo/base.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif /* TAVO_METRIC_H */
