// The packed RGB to YUV kernels under test, with their references, and the planes of
// their layouts, for the checks and the accuracy tests.
#ifndef TAVO_TESTS_VIDEO_TO_YUV_KERNELS_H
#define TAVO_TESTS_VIDEO_TO_YUV_KERNELS_H

#include <vector>

#include "tavo/video.h"

namespace tavo::test::video {

struct ToYuvKernel {
  const char *name;
  tavo_fn_video tested, reference;
  int src, dst;  // TAVO_VL_...
};
// Every exported kernel of the family, once.
const std::vector<ToYuvKernel> &to_yuv_kernels();

// Bytes per pixel of a packed RGB source.
int to_yuv_source_bytes(int layout);

// The planes of a YUV destination of w x h pixels: how many, and each one's width in
// bytes and height.
struct ToYuvPlanes {
  int count;
  int size[3][2];
};
ToYuvPlanes to_yuv_planes(int layout, int w, int h);

}  // namespace tavo::test::video

#endif  // TAVO_TESTS_VIDEO_TO_YUV_KERNELS_H
