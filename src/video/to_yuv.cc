// Packed RGB to YUV, the exported kernels (each runs the version built for this
// target) and their list for the lookup.
#include "video/to_yuv_ref.h"
#if TAVO_HAVE_NEON
#include "video/to_yuv_neon.h"
#elif TAVO_X86_LEVEL >= 2
#include "video/to_yuv_x86.h"
#endif
#include "base/common.h"
#include "video/kernels.h"

namespace tavo::video {
namespace impl = TAVO_KERNELS;
}

// The definition of an exported kernel: 'exported' is the whole tavo_video_ name, so
// that a search for the name lands here, and 'kernel' the version it runs.
#define TAVO_TO_YUV_EXPORT(exported, kernel)                        \
  TAVO_API TAVO_TO_YUV_KERNEL(exported) {                           \
    tavo::video::impl::kernel(src, s_src, dst, s_dst, w, h, color); \
  }

extern "C" {

TAVO_TO_YUV_EXPORT(tavo_video_rgba8888_to_i420, rgba8888_to_i420)
TAVO_TO_YUV_EXPORT(tavo_video_rgba8888_to_nv12, rgba8888_to_nv12)
TAVO_TO_YUV_EXPORT(tavo_video_rgba8888_to_nv21, rgba8888_to_nv21)
TAVO_TO_YUV_EXPORT(tavo_video_rgba8888_to_i444, rgba8888_to_i444)
TAVO_TO_YUV_EXPORT(tavo_video_bgra8888_to_i420, bgra8888_to_i420)
TAVO_TO_YUV_EXPORT(tavo_video_bgra8888_to_nv12, bgra8888_to_nv12)
TAVO_TO_YUV_EXPORT(tavo_video_bgra8888_to_nv21, bgra8888_to_nv21)
TAVO_TO_YUV_EXPORT(tavo_video_bgra8888_to_i444, bgra8888_to_i444)
TAVO_TO_YUV_EXPORT(tavo_video_argb8888_to_i420, argb8888_to_i420)
TAVO_TO_YUV_EXPORT(tavo_video_argb8888_to_nv12, argb8888_to_nv12)
TAVO_TO_YUV_EXPORT(tavo_video_argb8888_to_nv21, argb8888_to_nv21)
TAVO_TO_YUV_EXPORT(tavo_video_argb8888_to_i444, argb8888_to_i444)
TAVO_TO_YUV_EXPORT(tavo_video_abgr8888_to_i420, abgr8888_to_i420)
TAVO_TO_YUV_EXPORT(tavo_video_abgr8888_to_nv12, abgr8888_to_nv12)
TAVO_TO_YUV_EXPORT(tavo_video_abgr8888_to_nv21, abgr8888_to_nv21)
TAVO_TO_YUV_EXPORT(tavo_video_abgr8888_to_i444, abgr8888_to_i444)
TAVO_TO_YUV_EXPORT(tavo_video_rgb888_to_i420, rgb888_to_i420)
TAVO_TO_YUV_EXPORT(tavo_video_rgb888_to_nv12, rgb888_to_nv12)
TAVO_TO_YUV_EXPORT(tavo_video_rgb888_to_nv21, rgb888_to_nv21)
TAVO_TO_YUV_EXPORT(tavo_video_rgb888_to_i444, rgb888_to_i444)
TAVO_TO_YUV_EXPORT(tavo_video_bgr888_to_i420, bgr888_to_i420)
TAVO_TO_YUV_EXPORT(tavo_video_bgr888_to_nv12, bgr888_to_nv12)
TAVO_TO_YUV_EXPORT(tavo_video_bgr888_to_nv21, bgr888_to_nv21)
TAVO_TO_YUV_EXPORT(tavo_video_bgr888_to_i444, bgr888_to_i444)
TAVO_TO_YUV_EXPORT(tavo_video_rgb565_to_i420, rgb565_to_i420)
TAVO_TO_YUV_EXPORT(tavo_video_rgb565_to_nv12, rgb565_to_nv12)
TAVO_TO_YUV_EXPORT(tavo_video_rgb565_to_nv21, rgb565_to_nv21)
TAVO_TO_YUV_EXPORT(tavo_video_rgb565_to_i444, rgb565_to_i444)

}  // extern "C"

namespace tavo::video {
namespace {

struct Entry {
  int src, dst;
  tavo_fn_video fn;
};
constexpr Entry kToYuv[] = {
    {TAVO_VL_RGBA8888, TAVO_VL_I420, tavo_video_rgba8888_to_i420},
    {TAVO_VL_RGBA8888, TAVO_VL_NV12, tavo_video_rgba8888_to_nv12},
    {TAVO_VL_RGBA8888, TAVO_VL_NV21, tavo_video_rgba8888_to_nv21},
    {TAVO_VL_RGBA8888, TAVO_VL_I444, tavo_video_rgba8888_to_i444},
    {TAVO_VL_BGRA8888, TAVO_VL_I420, tavo_video_bgra8888_to_i420},
    {TAVO_VL_BGRA8888, TAVO_VL_NV12, tavo_video_bgra8888_to_nv12},
    {TAVO_VL_BGRA8888, TAVO_VL_NV21, tavo_video_bgra8888_to_nv21},
    {TAVO_VL_BGRA8888, TAVO_VL_I444, tavo_video_bgra8888_to_i444},
    {TAVO_VL_ARGB8888, TAVO_VL_I420, tavo_video_argb8888_to_i420},
    {TAVO_VL_ARGB8888, TAVO_VL_NV12, tavo_video_argb8888_to_nv12},
    {TAVO_VL_ARGB8888, TAVO_VL_NV21, tavo_video_argb8888_to_nv21},
    {TAVO_VL_ARGB8888, TAVO_VL_I444, tavo_video_argb8888_to_i444},
    {TAVO_VL_ABGR8888, TAVO_VL_I420, tavo_video_abgr8888_to_i420},
    {TAVO_VL_ABGR8888, TAVO_VL_NV12, tavo_video_abgr8888_to_nv12},
    {TAVO_VL_ABGR8888, TAVO_VL_NV21, tavo_video_abgr8888_to_nv21},
    {TAVO_VL_ABGR8888, TAVO_VL_I444, tavo_video_abgr8888_to_i444},
    {TAVO_VL_RGB888, TAVO_VL_I420, tavo_video_rgb888_to_i420},
    {TAVO_VL_RGB888, TAVO_VL_NV12, tavo_video_rgb888_to_nv12},
    {TAVO_VL_RGB888, TAVO_VL_NV21, tavo_video_rgb888_to_nv21},
    {TAVO_VL_RGB888, TAVO_VL_I444, tavo_video_rgb888_to_i444},
    {TAVO_VL_BGR888, TAVO_VL_I420, tavo_video_bgr888_to_i420},
    {TAVO_VL_BGR888, TAVO_VL_NV12, tavo_video_bgr888_to_nv12},
    {TAVO_VL_BGR888, TAVO_VL_NV21, tavo_video_bgr888_to_nv21},
    {TAVO_VL_BGR888, TAVO_VL_I444, tavo_video_bgr888_to_i444},
    {TAVO_VL_RGB565, TAVO_VL_I420, tavo_video_rgb565_to_i420},
    {TAVO_VL_RGB565, TAVO_VL_NV12, tavo_video_rgb565_to_nv12},
    {TAVO_VL_RGB565, TAVO_VL_NV21, tavo_video_rgb565_to_nv21},
    {TAVO_VL_RGB565, TAVO_VL_I444, tavo_video_rgb565_to_i444},
};

}  // namespace

tavo_fn_video find_to_yuv(int src_layout, int dst_layout) {
  for (const Entry &e : kToYuv)
    if (e.src == src_layout && e.dst == dst_layout) return e.fn;
  return nullptr;
}

}  // namespace tavo::video
