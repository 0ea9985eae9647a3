// Byte classes shared by the string scanners and the URI functions.
#ifndef TAVO_SRC_UTIL_CHARS_H
#define TAVO_SRC_UTIL_CHARS_H

#include "base/common.h"

namespace tavo::chars {

// Exactly these four bytes; no locale is consulted.
TAVO_INLINE bool is_white(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

// A line feed or carriage return: the first byte of every line break.
TAVO_INLINE bool is_break(char c) { return c == '\n' || c == '\r'; }

// The position p, or null when it holds the terminator: positions handed back are
// either inside the text or null.
TAVO_INLINE char *or_null(const char *p) { return *p ? const_cast<char *>(p) : nullptr; }

}  // namespace tavo::chars

#endif  // TAVO_SRC_UTIL_CHARS_H
