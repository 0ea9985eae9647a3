// The conversion checks, for the tests and for 'tavo check'.
#include "common/checkasm.h"

namespace tavo::test {
namespace csc {
void register_yuv2rgb_checks(CheckRegistry &r);
void register_rgb2yuv_checks(CheckRegistry &r);
void register_repack_checks(CheckRegistry &r);
void register_highbd_checks(CheckRegistry &r);
void register_rsz_checks(CheckRegistry &r);
}  // namespace csc

void tavo_register_checks_csc(CheckRegistry &r) {
  csc::register_yuv2rgb_checks(r);
  csc::register_rgb2yuv_checks(r);
  csc::register_repack_checks(r);
  csc::register_highbd_checks(r);
  csc::register_rsz_checks(r);
}

}  // namespace tavo::test
