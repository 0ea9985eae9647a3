// YUV frames to packed RGB, the exported kernels (each runs the version built for this
// target) and the table the lookup searches.
#include "video/to_rgb_ref.h"
#if TAVO_HAVE_NEON
#include "video/to_rgb_neon.h"
#elif TAVO_X86_LEVEL >= 2
#include "video/to_rgb_x86.h"
#endif
#include "video/kernels.h"

namespace tavo::video {
namespace impl = TAVO_KERNELS;
}

namespace impl = tavo::video::impl;

extern "C" {

// Each line expands to a complete function definition with C linkage, which is why no semicolon
// follows it. The body hands its seven arguments unchanged to the kernel of the same pair in impl,
// the namespace TAVO_KERNELS names, so the version is fixed when the library is built and nothing
// is chosen per call. The wrapper tests neither sizes nor color; the check of the description sits
// in tavo_video_get_fn, and a direct call does not pass through it. A new pair needs a line here
// and a row in kToRgb, or the lookup will not find it.
TAVO_VIDEO_EXPORT(tavo_video_i420_to_rgba8888, impl::i420_to_rgba8888)
TAVO_VIDEO_EXPORT(tavo_video_i420_to_bgra8888, impl::i420_to_bgra8888)
TAVO_VIDEO_EXPORT(tavo_video_i420_to_argb8888, impl::i420_to_argb8888)
TAVO_VIDEO_EXPORT(tavo_video_i420_to_abgr8888, impl::i420_to_abgr8888)
TAVO_VIDEO_EXPORT(tavo_video_i420_to_rgb888, impl::i420_to_rgb888)
TAVO_VIDEO_EXPORT(tavo_video_i420_to_bgr888, impl::i420_to_bgr888)
TAVO_VIDEO_EXPORT(tavo_video_i420_to_rgb565, impl::i420_to_rgb565)
TAVO_VIDEO_EXPORT(tavo_video_i422_to_rgba8888, impl::i422_to_rgba8888)
TAVO_VIDEO_EXPORT(tavo_video_i422_to_bgra8888, impl::i422_to_bgra8888)
TAVO_VIDEO_EXPORT(tavo_video_i422_to_argb8888, impl::i422_to_argb8888)
TAVO_VIDEO_EXPORT(tavo_video_i422_to_abgr8888, impl::i422_to_abgr8888)
TAVO_VIDEO_EXPORT(tavo_video_i422_to_rgb888, impl::i422_to_rgb888)
TAVO_VIDEO_EXPORT(tavo_video_i422_to_bgr888, impl::i422_to_bgr888)
TAVO_VIDEO_EXPORT(tavo_video_i422_to_rgb565, impl::i422_to_rgb565)
TAVO_VIDEO_EXPORT(tavo_video_i444_to_rgba8888, impl::i444_to_rgba8888)
TAVO_VIDEO_EXPORT(tavo_video_i444_to_bgra8888, impl::i444_to_bgra8888)
TAVO_VIDEO_EXPORT(tavo_video_i444_to_argb8888, impl::i444_to_argb8888)
TAVO_VIDEO_EXPORT(tavo_video_i444_to_abgr8888, impl::i444_to_abgr8888)
TAVO_VIDEO_EXPORT(tavo_video_i444_to_rgb888, impl::i444_to_rgb888)
TAVO_VIDEO_EXPORT(tavo_video_i444_to_bgr888, impl::i444_to_bgr888)
TAVO_VIDEO_EXPORT(tavo_video_i444_to_rgb565, impl::i444_to_rgb565)
TAVO_VIDEO_EXPORT(tavo_video_i400_to_rgba8888, impl::i400_to_rgba8888)
TAVO_VIDEO_EXPORT(tavo_video_i400_to_bgra8888, impl::i400_to_bgra8888)
TAVO_VIDEO_EXPORT(tavo_video_i400_to_argb8888, impl::i400_to_argb8888)
TAVO_VIDEO_EXPORT(tavo_video_i400_to_abgr8888, impl::i400_to_abgr8888)
TAVO_VIDEO_EXPORT(tavo_video_i400_to_rgb888, impl::i400_to_rgb888)
TAVO_VIDEO_EXPORT(tavo_video_i400_to_bgr888, impl::i400_to_bgr888)
TAVO_VIDEO_EXPORT(tavo_video_i400_to_rgb565, impl::i400_to_rgb565)
TAVO_VIDEO_EXPORT(tavo_video_nv12_to_rgba8888, impl::nv12_to_rgba8888)
TAVO_VIDEO_EXPORT(tavo_video_nv12_to_bgra8888, impl::nv12_to_bgra8888)
TAVO_VIDEO_EXPORT(tavo_video_nv12_to_argb8888, impl::nv12_to_argb8888)
TAVO_VIDEO_EXPORT(tavo_video_nv12_to_abgr8888, impl::nv12_to_abgr8888)
TAVO_VIDEO_EXPORT(tavo_video_nv12_to_rgb888, impl::nv12_to_rgb888)
TAVO_VIDEO_EXPORT(tavo_video_nv12_to_bgr888, impl::nv12_to_bgr888)
TAVO_VIDEO_EXPORT(tavo_video_nv12_to_rgb565, impl::nv12_to_rgb565)
TAVO_VIDEO_EXPORT(tavo_video_nv21_to_rgba8888, impl::nv21_to_rgba8888)
TAVO_VIDEO_EXPORT(tavo_video_nv21_to_bgra8888, impl::nv21_to_bgra8888)
TAVO_VIDEO_EXPORT(tavo_video_nv21_to_argb8888, impl::nv21_to_argb8888)
TAVO_VIDEO_EXPORT(tavo_video_nv21_to_abgr8888, impl::nv21_to_abgr8888)
TAVO_VIDEO_EXPORT(tavo_video_nv21_to_rgb888, impl::nv21_to_rgb888)
TAVO_VIDEO_EXPORT(tavo_video_nv21_to_bgr888, impl::nv21_to_bgr888)
TAVO_VIDEO_EXPORT(tavo_video_nv21_to_rgb565, impl::nv21_to_rgb565)
TAVO_VIDEO_EXPORT(tavo_video_i010_to_rgba8888, impl::i010_to_rgba8888)
TAVO_VIDEO_EXPORT(tavo_video_i010_to_bgra8888, impl::i010_to_bgra8888)
TAVO_VIDEO_EXPORT(tavo_video_i010_to_argb8888, impl::i010_to_argb8888)
TAVO_VIDEO_EXPORT(tavo_video_i010_to_abgr8888, impl::i010_to_abgr8888)
TAVO_VIDEO_EXPORT(tavo_video_i010_to_rgb888, impl::i010_to_rgb888)
TAVO_VIDEO_EXPORT(tavo_video_i010_to_bgr888, impl::i010_to_bgr888)
TAVO_VIDEO_EXPORT(tavo_video_i010_to_rgb565, impl::i010_to_rgb565)
TAVO_VIDEO_EXPORT(tavo_video_i010_to_rgba1010102, impl::i010_to_rgba1010102)
TAVO_VIDEO_EXPORT(tavo_video_p010_to_rgba8888, impl::p010_to_rgba8888)
TAVO_VIDEO_EXPORT(tavo_video_p010_to_bgra8888, impl::p010_to_bgra8888)
TAVO_VIDEO_EXPORT(tavo_video_p010_to_argb8888, impl::p010_to_argb8888)
TAVO_VIDEO_EXPORT(tavo_video_p010_to_abgr8888, impl::p010_to_abgr8888)
TAVO_VIDEO_EXPORT(tavo_video_p010_to_rgb888, impl::p010_to_rgb888)
TAVO_VIDEO_EXPORT(tavo_video_p010_to_bgr888, impl::p010_to_bgr888)
TAVO_VIDEO_EXPORT(tavo_video_p010_to_rgb565, impl::p010_to_rgb565)
TAVO_VIDEO_EXPORT(tavo_video_p010_to_rgba1010102, impl::p010_to_rgba1010102)

}  // extern "C"

namespace tavo::video {

namespace {
// One row for each kernel exported above, 58 in all: six 8-bit sources with seven RGB layouts
// each, and I010 and P010 with those seven plus RGBA1010102. No pair occurs twice, so the order of
// the rows does not affect the result; with a duplicate, the earlier row would win. All kernels
// share the type tavo_fn_video, so the compiler accepts a row that names the kernel of another
// pair: the two layouts and the function name must be kept in step by hand. Function addresses are
// constant expressions, so the table needs no set-up at run time.
constexpr Entry kToRgb[] = {
    {TAVO_VL_I420, TAVO_VL_RGBA8888, tavo_video_i420_to_rgba8888},
    {TAVO_VL_I420, TAVO_VL_BGRA8888, tavo_video_i420_to_bgra8888},
    {TAVO_VL_I420, TAVO_VL_ARGB8888, tavo_video_i420_to_argb8888},
    {TAVO_VL_I420, TAVO_VL_ABGR8888, tavo_video_i420_to_abgr8888},
    {TAVO_VL_I420, TAVO_VL_RGB888, tavo_video_i420_to_rgb888},
    {TAVO_VL_I420, TAVO_VL_BGR888, tavo_video_i420_to_bgr888},
    {TAVO_VL_I420, TAVO_VL_RGB565, tavo_video_i420_to_rgb565},
    {TAVO_VL_I422, TAVO_VL_RGBA8888, tavo_video_i422_to_rgba8888},
    {TAVO_VL_I422, TAVO_VL_BGRA8888, tavo_video_i422_to_bgra8888},
    {TAVO_VL_I422, TAVO_VL_ARGB8888, tavo_video_i422_to_argb8888},
    {TAVO_VL_I422, TAVO_VL_ABGR8888, tavo_video_i422_to_abgr8888},
    {TAVO_VL_I422, TAVO_VL_RGB888, tavo_video_i422_to_rgb888},
    {TAVO_VL_I422, TAVO_VL_BGR888, tavo_video_i422_to_bgr888},
    {TAVO_VL_I422, TAVO_VL_RGB565, tavo_video_i422_to_rgb565},
    {TAVO_VL_I444, TAVO_VL_RGBA8888, tavo_video_i444_to_rgba8888},
    {TAVO_VL_I444, TAVO_VL_BGRA8888, tavo_video_i444_to_bgra8888},
    {TAVO_VL_I444, TAVO_VL_ARGB8888, tavo_video_i444_to_argb8888},
    {TAVO_VL_I444, TAVO_VL_ABGR8888, tavo_video_i444_to_abgr8888},
    {TAVO_VL_I444, TAVO_VL_RGB888, tavo_video_i444_to_rgb888},
    {TAVO_VL_I444, TAVO_VL_BGR888, tavo_video_i444_to_bgr888},
    {TAVO_VL_I444, TAVO_VL_RGB565, tavo_video_i444_to_rgb565},
    {TAVO_VL_I400, TAVO_VL_RGBA8888, tavo_video_i400_to_rgba8888},
    {TAVO_VL_I400, TAVO_VL_BGRA8888, tavo_video_i400_to_bgra8888},
    {TAVO_VL_I400, TAVO_VL_ARGB8888, tavo_video_i400_to_argb8888},
    {TAVO_VL_I400, TAVO_VL_ABGR8888, tavo_video_i400_to_abgr8888},
    {TAVO_VL_I400, TAVO_VL_RGB888, tavo_video_i400_to_rgb888},
    {TAVO_VL_I400, TAVO_VL_BGR888, tavo_video_i400_to_bgr888},
    {TAVO_VL_I400, TAVO_VL_RGB565, tavo_video_i400_to_rgb565},
    {TAVO_VL_NV12, TAVO_VL_RGBA8888, tavo_video_nv12_to_rgba8888},
    {TAVO_VL_NV12, TAVO_VL_BGRA8888, tavo_video_nv12_to_bgra8888},
    {TAVO_VL_NV12, TAVO_VL_ARGB8888, tavo_video_nv12_to_argb8888},
    {TAVO_VL_NV12, TAVO_VL_ABGR8888, tavo_video_nv12_to_abgr8888},
    {TAVO_VL_NV12, TAVO_VL_RGB888, tavo_video_nv12_to_rgb888},
    {TAVO_VL_NV12, TAVO_VL_BGR888, tavo_video_nv12_to_bgr888},
    {TAVO_VL_NV12, TAVO_VL_RGB565, tavo_video_nv12_to_rgb565},
    {TAVO_VL_NV21, TAVO_VL_RGBA8888, tavo_video_nv21_to_rgba8888},
    {TAVO_VL_NV21, TAVO_VL_BGRA8888, tavo_video_nv21_to_bgra8888},
    {TAVO_VL_NV21, TAVO_VL_ARGB8888, tavo_video_nv21_to_argb8888},
    {TAVO_VL_NV21, TAVO_VL_ABGR8888, tavo_video_nv21_to_abgr8888},
    {TAVO_VL_NV21, TAVO_VL_RGB888, tavo_video_nv21_to_rgb888},
    {TAVO_VL_NV21, TAVO_VL_BGR888, tavo_video_nv21_to_bgr888},
    {TAVO_VL_NV21, TAVO_VL_RGB565, tavo_video_nv21_to_rgb565},
    {TAVO_VL_I010, TAVO_VL_RGBA8888, tavo_video_i010_to_rgba8888},
    {TAVO_VL_I010, TAVO_VL_BGRA8888, tavo_video_i010_to_bgra8888},
    {TAVO_VL_I010, TAVO_VL_ARGB8888, tavo_video_i010_to_argb8888},
    {TAVO_VL_I010, TAVO_VL_ABGR8888, tavo_video_i010_to_abgr8888},
    {TAVO_VL_I010, TAVO_VL_RGB888, tavo_video_i010_to_rgb888},
    {TAVO_VL_I010, TAVO_VL_BGR888, tavo_video_i010_to_bgr888},
    {TAVO_VL_I010, TAVO_VL_RGB565, tavo_video_i010_to_rgb565},
    {TAVO_VL_I010, TAVO_VL_RGBA1010102, tavo_video_i010_to_rgba1010102},
    {TAVO_VL_P010, TAVO_VL_RGBA8888, tavo_video_p010_to_rgba8888},
    {TAVO_VL_P010, TAVO_VL_BGRA8888, tavo_video_p010_to_bgra8888},
    {TAVO_VL_P010, TAVO_VL_ARGB8888, tavo_video_p010_to_argb8888},
    {TAVO_VL_P010, TAVO_VL_ABGR8888, tavo_video_p010_to_abgr8888},
    {TAVO_VL_P010, TAVO_VL_RGB888, tavo_video_p010_to_rgb888},
    {TAVO_VL_P010, TAVO_VL_BGR888, tavo_video_p010_to_bgr888},
    {TAVO_VL_P010, TAVO_VL_RGB565, tavo_video_p010_to_rgb565},
    {TAVO_VL_P010, TAVO_VL_RGBA1010102, tavo_video_p010_to_rgba1010102},
};
}  // namespace

// Called by tavo_video_get_fn once the colour description has passed valid(), and before
// find_to_yuv. Null here is not yet an error: it sends the caller on to the other direction, and
// only when that gives null too is TAVO_ERR_UNSUPPORTED reported. The description is not a
// parameter because it plays no part in the choice: one kernel serves every accepted matrix, range
// and chroma setting and receives them in its color argument. It stands outside the unnamed
// namespace, unlike the table, since lookup.cc links to it through the declaration in kernels.h.
tavo_fn_video find_to_rgb(int src_layout, int dst_layout) {
  // find_in takes the array by reference and deduces its length, so rows can be added without a
  // count or an end marker to update. Both layouts must match, and the scan runs from the top:
  // I422 to RGB565 passes the seven I420 rows and six I422 rows and returns the kernel of the
  // 14th. I420 to RGBA1010102 matches the source in seven rows but the destination in none of
  // them, so the scan runs through all 58 and gives null. Layout values unknown to the table end
  // the same way, so they need no range check first.
  return find_in(kToRgb, src_layout, dst_layout);
}

}  // namespace tavo::video
