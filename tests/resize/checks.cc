// The resize subsystem's kernel checks.
#include "common/checkasm.h"

namespace tavo::test {

void check_irsz_line(Checker &chk);
void check_irsz_full(Checker &chk);

void tavo_register_checks_resize(CheckRegistry &r) {
  r.add("irsz_line", check_irsz_line);
  r.add("irsz_full", check_irsz_full);
}

}  // namespace tavo::test
