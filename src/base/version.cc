// The build stamp, fixed when this file is compiled: one read-only text that every
// caller on every thread shares, with nothing written at run time. __DATE__ and
// __TIME__ follow SOURCE_DATE_EPOCH when the compiler honours it, so reproducible
// builds get a reproducible text.
#include "tavo/base.h"

namespace {
constexpr char kVersionText[] = __DATE__ " " __TIME__ "\n";
}

extern "C" TAVO_API const char *tavo_version(void) { return kVersionText; }
