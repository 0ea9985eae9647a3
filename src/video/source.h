// What each YUV source layout of tavo/video.h holds, for the reference and the vector
// versions alike: sample depth, chroma subsampling and where the chroma samples are.
#ifndef TAVO_SRC_VIDEO_SOURCE_H
#define TAVO_SRC_VIDEO_SOURCE_H

#include "tavo/video.h"

namespace tavo::video {

struct Source {
  int bits;          // 8 or 10
  int sub_x, sub_y;  // 1 where chroma is subsampled horizontally, vertically (a shift)
  bool gray;         // no chroma planes: chroma is neutral
  bool interleaved;  // one chroma plane, U and V alternating
  bool v_first;      // interleaved V, U (NV21)
  bool high_bits;    // 10 bits in bits 15..6 of each 16-bit word (P010)
};

constexpr Source source(int layout) {
  switch (layout) {
    case TAVO_VL_I420: return {8, 1, 1, false, false, false, false};
    case TAVO_VL_I422: return {8, 1, 0, false, false, false, false};
    case TAVO_VL_I444: return {8, 0, 0, false, false, false, false};
    case TAVO_VL_I400: return {8, 0, 0, true, false, false, false};
    case TAVO_VL_NV12: return {8, 1, 1, false, true, false, false};
    case TAVO_VL_NV21: return {8, 1, 1, false, true, true, false};
    case TAVO_VL_I010: return {10, 1, 1, false, false, false, false};
    default: return {10, 1, 1, false, true, false, true};  // TAVO_VL_P010
  }
}

}  // namespace tavo::video

#endif  // TAVO_SRC_VIDEO_SOURCE_H
