// The exported conversions to packed RGB and their list.
#include "video/kernels.h"

namespace tavo::video {

tavo_fn_video find_to_rgb(int, int) { return nullptr; }

}  // namespace tavo::video
