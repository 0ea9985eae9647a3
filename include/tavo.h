/* tavo: building blocks for video and image codecs and media players.
 * The one header a caller needs. */
#ifndef TAVO_H
#define TAVO_H

#include "tavo/base.h"
#include "tavo/bitstream.h"
#include "tavo/buffer.h"
#include "tavo/container.h"
#include "tavo/csc.h"
#include "tavo/metric.h"
#include "tavo/resize.h"
#include "tavo/util.h"
#include "tavo/video.h"

#endif /* TAVO_H */
