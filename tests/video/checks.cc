// The video conversion checks, for the tests and for 'tavo check'.
#include "common/checkasm.h"

namespace tavo::test {
namespace video {
void register_to_rgb_checks(CheckRegistry &r);
void register_to_yuv_checks(CheckRegistry &r);
}  // namespace video

void tavo_register_checks_video(CheckRegistry &r) {
  video::register_to_rgb_checks(r);
  video::register_to_yuv_checks(r);
}

}  // namespace tavo::test
