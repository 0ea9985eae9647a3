// Every kernel of the YUV to packed RGB family, one line each: X(name, source layout,
// destination layout), the layouts without their TAVO_VL_ prefix. The references and
// the vector versions declare their kernels from it, and the versions whose kernels
// differ only by their layouts define them from it too; the exported functions
// (to_rgb.cc) stay spelled out, one per name.
#ifndef TAVO_SRC_VIDEO_TO_RGB_LIST_H
#define TAVO_SRC_VIDEO_TO_RGB_LIST_H

#define TAVO_VIDEO_TO_RGB_PAIRS(X)          \
  X(i420_to_rgba8888, I420, RGBA8888)       \
  X(i420_to_bgra8888, I420, BGRA8888)       \
  X(i420_to_argb8888, I420, ARGB8888)       \
  X(i420_to_abgr8888, I420, ABGR8888)       \
  X(i420_to_rgb888, I420, RGB888)           \
  X(i420_to_bgr888, I420, BGR888)           \
  X(i420_to_rgb565, I420, RGB565)           \
  X(i422_to_rgba8888, I422, RGBA8888)       \
  X(i422_to_bgra8888, I422, BGRA8888)       \
  X(i422_to_argb8888, I422, ARGB8888)       \
  X(i422_to_abgr8888, I422, ABGR8888)       \
  X(i422_to_rgb888, I422, RGB888)           \
  X(i422_to_bgr888, I422, BGR888)           \
  X(i422_to_rgb565, I422, RGB565)           \
  X(i444_to_rgba8888, I444, RGBA8888)       \
  X(i444_to_bgra8888, I444, BGRA8888)       \
  X(i444_to_argb8888, I444, ARGB8888)       \
  X(i444_to_abgr8888, I444, ABGR8888)       \
  X(i444_to_rgb888, I444, RGB888)           \
  X(i444_to_bgr888, I444, BGR888)           \
  X(i444_to_rgb565, I444, RGB565)           \
  X(i400_to_rgba8888, I400, RGBA8888)       \
  X(i400_to_bgra8888, I400, BGRA8888)       \
  X(i400_to_argb8888, I400, ARGB8888)       \
  X(i400_to_abgr8888, I400, ABGR8888)       \
  X(i400_to_rgb888, I400, RGB888)           \
  X(i400_to_bgr888, I400, BGR888)           \
  X(i400_to_rgb565, I400, RGB565)           \
  X(nv12_to_rgba8888, NV12, RGBA8888)       \
  X(nv12_to_bgra8888, NV12, BGRA8888)       \
  X(nv12_to_argb8888, NV12, ARGB8888)       \
  X(nv12_to_abgr8888, NV12, ABGR8888)       \
  X(nv12_to_rgb888, NV12, RGB888)           \
  X(nv12_to_bgr888, NV12, BGR888)           \
  X(nv12_to_rgb565, NV12, RGB565)           \
  X(nv21_to_rgba8888, NV21, RGBA8888)       \
  X(nv21_to_bgra8888, NV21, BGRA8888)       \
  X(nv21_to_argb8888, NV21, ARGB8888)       \
  X(nv21_to_abgr8888, NV21, ABGR8888)       \
  X(nv21_to_rgb888, NV21, RGB888)           \
  X(nv21_to_bgr888, NV21, BGR888)           \
  X(nv21_to_rgb565, NV21, RGB565)           \
  X(i010_to_rgba8888, I010, RGBA8888)       \
  X(i010_to_bgra8888, I010, BGRA8888)       \
  X(i010_to_argb8888, I010, ARGB8888)       \
  X(i010_to_abgr8888, I010, ABGR8888)       \
  X(i010_to_rgb888, I010, RGB888)           \
  X(i010_to_bgr888, I010, BGR888)           \
  X(i010_to_rgb565, I010, RGB565)           \
  X(i010_to_rgba1010102, I010, RGBA1010102) \
  X(p010_to_rgba8888, P010, RGBA8888)       \
  X(p010_to_bgra8888, P010, BGRA8888)       \
  X(p010_to_argb8888, P010, ARGB8888)       \
  X(p010_to_abgr8888, P010, ABGR8888)       \
  X(p010_to_rgb888, P010, RGB888)           \
  X(p010_to_bgr888, P010, BGR888)           \
  X(p010_to_rgb565, P010, RGB565)           \
  X(p010_to_rgba1010102, P010, RGBA1010102)

#endif  // TAVO_SRC_VIDEO_TO_RGB_LIST_H
