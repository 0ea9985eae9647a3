// Byte classes and the delimiter search shared by the string scanners and the URI
// functions.
#ifndef TAVO_SRC_UTIL_CHARS_H
#define TAVO_SRC_UTIL_CHARS_H

#include <limits.h>
#include <string.h>

#include "base/common.h"

namespace tavo::chars {

// Exactly these four bytes; no locale is consulted.
TAVO_INLINE bool is_white(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

// A line feed or carriage return: the first byte of every line break.
TAVO_INLINE bool is_break(char c) { return c == '\n' || c == '\r'; }

// The position p, or null when it holds the terminator: positions handed back are
// either inside the text or null.
TAVO_INLINE char *or_null(const char *p) { return *p ? const_cast<char *>(p) : nullptr; }

// The most a length handed back as an int can be. Texts may be longer: scanners
// measure in pointers and ptrdiff_t, and refuse what an int cannot count.
constexpr ptrdiff_t kMaxLength = INT_MAX;

// The end of 'tok' when 's' begins with it, else null. Stops at the first byte that
// differs, so it never passes the terminator of 's'.
TAVO_INLINE const char *skip_prefix(const char *s, const char *tok) {
  for (; *tok; s++, tok++)
    if (*s != *tok) return nullptr;
  return s;
}

// The first position of 'text' where 'tok' begins or a line break stands, whichever
// comes first (the token wins where both do), and in *after the byte that follows
// the token or the break's first byte; null when there is neither. An empty token
// matches at once. Runs that hold neither a break nor the token's first byte are
// passed with strcspn.
inline const char *find_split(const char *text, const char *tok, const char **after) {
  if (!*tok) {
    *after = text;
    return text;
  }
  const char stops[] = {'\n', '\r', tok[0], 0};
  for (const char *p = text;; p++) {
    if (*p != tok[0] && !is_break(*p)) p += strcspn(p, stops);
    if (!*p) return nullptr;
    if (const char *e = skip_prefix(p, tok)) {
      *after = e;
      return p;
    }
    if (is_break(*p)) {
      *after = p + 1;
      return p;
    }
  }
}

}  // namespace tavo::chars

#endif  // TAVO_SRC_UTIL_CHARS_H
