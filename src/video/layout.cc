// The LP64 layout of the public record of the video conversions (part of the ABI).
#include <stddef.h>

#include "tavo/video.h"

static_assert(sizeof(tavo_vcolor) == 12, "tavo_vcolor");
static_assert(offsetof(tavo_vcolor, matrix) == 0, "tavo_vcolor.matrix");
static_assert(offsetof(tavo_vcolor, range) == 4, "tavo_vcolor.range");
static_assert(offsetof(tavo_vcolor, chroma) == 8, "tavo_vcolor.chroma");
