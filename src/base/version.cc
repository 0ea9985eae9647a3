// The build stamp. __DATE__ and __TIME__ follow SOURCE_DATE_EPOCH when it is set,
// so reproducible builds get a reproducible text.
#include <stdio.h>

#include "tavo/base.h"

namespace {
char version_text[64];
}

extern "C" TAVO_API const char *tavo_version(void) {
  snprintf(version_text, sizeof version_text, "%s %s\n", __DATE__, __TIME__);
  return version_text;
}
