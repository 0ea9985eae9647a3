// Every kernel of the packed RGB to YUV family, one line each: X(name, source layout,
// destination layout), the layouts without their TAVO_VL_ prefix. The references and
// the vector versions declare their kernels from it, and the versions whose kernels
// differ only by their layouts define them from it too; the exported functions
// (to_yuv.cc) stay spelled out, one per name.
#ifndef TAVO_SRC_VIDEO_TO_YUV_LIST_H
#define TAVO_SRC_VIDEO_TO_YUV_LIST_H

#define TAVO_VIDEO_TO_YUV_PAIRS(X)    \
  X(rgba8888_to_i420, RGBA8888, I420) \
  X(rgba8888_to_nv12, RGBA8888, NV12) \
  X(rgba8888_to_nv21, RGBA8888, NV21) \
  X(rgba8888_to_i444, RGBA8888, I444) \
  X(bgra8888_to_i420, BGRA8888, I420) \
  X(bgra8888_to_nv12, BGRA8888, NV12) \
  X(bgra8888_to_nv21, BGRA8888, NV21) \
  X(bgra8888_to_i444, BGRA8888, I444) \
  X(argb8888_to_i420, ARGB8888, I420) \
  X(argb8888_to_nv12, ARGB8888, NV12) \
  X(argb8888_to_nv21, ARGB8888, NV21) \
  X(argb8888_to_i444, ARGB8888, I444) \
  X(abgr8888_to_i420, ABGR8888, I420) \
  X(abgr8888_to_nv12, ABGR8888, NV12) \
  X(abgr8888_to_nv21, ABGR8888, NV21) \
  X(abgr8888_to_i444, ABGR8888, I444) \
  X(rgb888_to_i420, RGB888, I420)     \
  X(rgb888_to_nv12, RGB888, NV12)     \
  X(rgb888_to_nv21, RGB888, NV21)     \
  X(rgb888_to_i444, RGB888, I444)     \
  X(bgr888_to_i420, BGR888, I420)     \
  X(bgr888_to_nv12, BGR888, NV12)     \
  X(bgr888_to_nv21, BGR888, NV21)     \
  X(bgr888_to_i444, BGR888, I444)     \
  X(rgb565_to_i420, RGB565, I420)     \
  X(rgb565_to_nv12, RGB565, NV12)     \
  X(rgb565_to_nv21, RGB565, NV21)     \
  X(rgb565_to_i444, RGB565, I444)

#endif  // TAVO_SRC_VIDEO_TO_YUV_LIST_H
