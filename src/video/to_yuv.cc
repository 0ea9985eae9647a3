// The exported conversions to YUV and their list.
#include "video/kernels.h"

namespace tavo::video {

tavo_fn_video find_to_yuv(int, int) { return nullptr; }

}  // namespace tavo::video
