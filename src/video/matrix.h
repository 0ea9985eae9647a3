// The colour descriptions of the video conversions: each matrix's Kr and Kb, from which
// both directions derive their fixed-point coefficients, and whether a description is
// one the library converts.
#ifndef TAVO_SRC_VIDEO_MATRIX_H
#define TAVO_SRC_VIDEO_MATRIX_H

#include "tavo/video.h"

namespace tavo::video {

// Kr and Kb in units of 1/10000, exactly as the standards give them: Y = Kr R + (1 -
// Kr - Kb) G + Kb B, Cb = (B - Y) / (2 (1 - Kb)), Cr = (R - Y) / (2 (1 - Kr)).
struct Matrix {
  int kr, kb;
};
constexpr Matrix kMatrices[] = {
    {2990, 1140},  // TAVO_MATRIX_BT601
    {2126, 722},   // TAVO_MATRIX_BT709
    {2627, 593},   // TAVO_MATRIX_BT2020
};

constexpr bool valid(const tavo_vcolor &c) {
  return c.matrix >= TAVO_MATRIX_BT601 && c.matrix <= TAVO_MATRIX_BT2020 &&
         (c.range == TAVO_RANGE_LIMITED || c.range == TAVO_RANGE_FULL) &&
         (c.chroma == TAVO_CHROMA_NEAREST || c.chroma == TAVO_CHROMA_LINEAR);
}

}  // namespace tavo::video

#endif  // TAVO_SRC_VIDEO_MATRIX_H
