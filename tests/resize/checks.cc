// The resize subsystem's kernel checks.
#include "common/checkasm.h"

namespace tavo::test {

void check_irsz_line(Checker &chk);
void check_irsz_full(Checker &chk);
void check_rsz(Checker &chk);
void check_rsz_colour(Checker &chk);

void tavo_register_checks_resize(CheckRegistry &r) {
  r.add("irsz_line", check_irsz_line);
  r.add("irsz_full", check_irsz_full);
  r.add("csc_rsz", check_rsz);
#if TAVO_HAVE_NEON
  r.add("csc_rsz_colour", check_rsz_colour);
#else
  (void)check_rsz_colour;
#endif
}

}  // namespace tavo::test
