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

namespace impl = tavo::video::impl;

extern "C" {

// Gives each packed RGB to YUV conversion a C-linkage name and binds it to the kernel of the same
// pair in impl, the namespace that TAVO_KERNELS names. That choice is made while building, so
// nothing here tests the processor at run time. Seven source layouts times four destinations make
// 28 exports, and kToYuv then lists the same 28 functions by layout pair for find_to_yuv to
// search. A new pair therefore needs a line in TAVO_VIDEO_TO_YUV_PAIRS, a kernel in each version
// that spells its kernels out, an export and a table row.
TAVO_VIDEO_EXPORT(tavo_video_rgba8888_to_i420, impl::rgba8888_to_i420)
TAVO_VIDEO_EXPORT(tavo_video_rgba8888_to_nv12, impl::rgba8888_to_nv12)
TAVO_VIDEO_EXPORT(tavo_video_rgba8888_to_nv21, impl::rgba8888_to_nv21)
TAVO_VIDEO_EXPORT(tavo_video_rgba8888_to_i444, impl::rgba8888_to_i444)
TAVO_VIDEO_EXPORT(tavo_video_bgra8888_to_i420, impl::bgra8888_to_i420)
TAVO_VIDEO_EXPORT(tavo_video_bgra8888_to_nv12, impl::bgra8888_to_nv12)
TAVO_VIDEO_EXPORT(tavo_video_bgra8888_to_nv21, impl::bgra8888_to_nv21)
TAVO_VIDEO_EXPORT(tavo_video_bgra8888_to_i444, impl::bgra8888_to_i444)
TAVO_VIDEO_EXPORT(tavo_video_argb8888_to_i420, impl::argb8888_to_i420)
TAVO_VIDEO_EXPORT(tavo_video_argb8888_to_nv12, impl::argb8888_to_nv12)
TAVO_VIDEO_EXPORT(tavo_video_argb8888_to_nv21, impl::argb8888_to_nv21)
TAVO_VIDEO_EXPORT(tavo_video_argb8888_to_i444, impl::argb8888_to_i444)
TAVO_VIDEO_EXPORT(tavo_video_abgr8888_to_i420, impl::abgr8888_to_i420)
TAVO_VIDEO_EXPORT(tavo_video_abgr8888_to_nv12, impl::abgr8888_to_nv12)
TAVO_VIDEO_EXPORT(tavo_video_abgr8888_to_nv21, impl::abgr8888_to_nv21)
TAVO_VIDEO_EXPORT(tavo_video_abgr8888_to_i444, impl::abgr8888_to_i444)
TAVO_VIDEO_EXPORT(tavo_video_rgb888_to_i420, impl::rgb888_to_i420)
TAVO_VIDEO_EXPORT(tavo_video_rgb888_to_nv12, impl::rgb888_to_nv12)
TAVO_VIDEO_EXPORT(tavo_video_rgb888_to_nv21, impl::rgb888_to_nv21)
TAVO_VIDEO_EXPORT(tavo_video_rgb888_to_i444, impl::rgb888_to_i444)
TAVO_VIDEO_EXPORT(tavo_video_bgr888_to_i420, impl::bgr888_to_i420)
TAVO_VIDEO_EXPORT(tavo_video_bgr888_to_nv12, impl::bgr888_to_nv12)
TAVO_VIDEO_EXPORT(tavo_video_bgr888_to_nv21, impl::bgr888_to_nv21)
TAVO_VIDEO_EXPORT(tavo_video_bgr888_to_i444, impl::bgr888_to_i444)
TAVO_VIDEO_EXPORT(tavo_video_rgb565_to_i420, impl::rgb565_to_i420)
TAVO_VIDEO_EXPORT(tavo_video_rgb565_to_nv12, impl::rgb565_to_nv12)
TAVO_VIDEO_EXPORT(tavo_video_rgb565_to_nv21, impl::rgb565_to_nv21)
TAVO_VIDEO_EXPORT(tavo_video_rgb565_to_i444, impl::rgb565_to_i444)

}  // extern "C"

namespace tavo::video {
namespace {

// Rows point at the exported functions, not at impl directly, so a lookup yields the same function
// that a caller reaches by name; the exports must come first in the file for that. The kernels
// share one signature, so the compiler accepts a row whose function belongs to another pair:
// swapping the NV12 and NV21 functions would build and exchange U and V in the output. Check the
// three parts of a row against each other when editing.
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

// The pair is ordered, source first: RGBA8888 with I420 matches the first row, while I420 with
// RGBA8888 has no row here, since every source in this table is packed RGB and every destination
// is YUV.
tavo_fn_video find_to_yuv(int src_layout, int dst_layout) {
  // No pair occurs twice in kToYuv, so the order of its rows does not affect which function
  // belongs to a pair, and rows can be regrouped freely.
  return find_in(kToYuv, src_layout, dst_layout);
}

}  // namespace tavo::video
