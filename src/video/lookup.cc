// The lookup of the video conversions: a pair of layouts in a description.
#include "tavo/video.h"
#include "video/kernels.h"
#include "video/matrix.h"

extern "C" {

TAVO_API tavo_fn_video tavo_video_get_fn(int src_layout, int dst_layout, const tavo_vcolor *color,
                                         int *err) {
  using namespace tavo::video;
  tavo_fn_video fn = nullptr;
  if (color && valid(*color)) {
    fn = find_to_rgb(src_layout, dst_layout);
    if (!fn) fn = find_to_yuv(src_layout, dst_layout);
  }
  if (!fn && err) *err = TAVO_ERR_UNSUPPORTED;
  return fn;
}

}  // extern "C"
