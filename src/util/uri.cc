// URIs: splitting scheme://host[:port][/path] and the blank escape "%20".
//
// Positions are pointers and lengths ptrdiff_t, so that a text of any length is
// split safely; the conversions, whose results are ints, refuse a result longer than
// INT_MAX bytes before they write it.
#include <string.h>

#include "tavo/util.h"
#include "util/chars.h"

using tavo::chars::find_split;
using tavo::chars::is_break;
using tavo::chars::kMaxLength;
using tavo::chars::or_null;

namespace {

// Writes the n bytes at src and a terminator.
void put(char *dst, const char *src, ptrdiff_t n) {
  memcpy(dst, src, static_cast<size_t>(n));
  dst[n] = 0;
}

// Where the line after the break at p begins (a CR LF pair is one break), or null.
char *after_break(const char *p) { return or_null(p + (p[0] == '\r' && p[1] == '\n' ? 2 : 1)); }

// The end of the run at p that holds neither 'stop' nor a line break.
const char *run_end(const char *p, char stop1, char stop2) {
  while (*p && *p != stop1 && *p != stop2 && !is_break(*p)) p++;
  return p;
}

// The length of the line at p; *next (when given) becomes the start of the line after
// it, or null.
ptrdiff_t line_at(const char *p, char **next) {
  const char *e = run_end(p, 0, 0);
  if (next) *next = *e ? after_break(e) : nullptr;
  return e - p;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

// Whether the escaped copy of 'text' (3 bytes per blank) has at most kMaxLength
// bytes. Only a text of more than kMaxLength / 3 bytes needs its blanks counted.
bool escaped_fits(const char *text) {
  const size_t len = strnlen(text, static_cast<size_t>(kMaxLength) + 1);
  if (len <= static_cast<size_t>(kMaxLength / 3)) return true;
  if (len > static_cast<size_t>(kMaxLength)) return false;
  size_t blanks = 0;
  for (size_t i = 0; i < len; i++) blanks += text[i] == ' ';
  return len + 2 * blanks <= static_cast<size_t>(kMaxLength);
}

// Whether the unescaped copy of 'text' has at most kMaxLength bytes: runs without
// a "%" count their bytes, each escape one byte.
bool unescaped_fits(const char *p) {
  ptrdiff_t n = 0;
  for (;;) {
    const size_t run = strcspn(p, "%");
    if (run > static_cast<size_t>(kMaxLength - n)) return false;
    n += static_cast<ptrdiff_t>(run);
    p += run;
    if (!*p) return true;
    if (++n > kMaxLength) return false;
    if (!p[1] || !p[2]) return true;
    p += 3;
  }
}

}  // namespace

extern "C" {

// The URI is the first line of the text (after leading white space); a break inside
// it ends the part it falls in, so text of the next line never becomes a host, port
// or path. A ":" is the port's delimiter only before the first "/".
TAVO_API int tavo_str_parse_uri(const char *text, char *scheme, char *host, char *port, char *path,
                                char **next) {
  scheme[0] = host[0] = port[0] = path[0] = 0;
  if (next) *next = nullptr;

  const char *s = tavo_str_move_to_validw(text);
  if (!s) return -1;
  const char *rest;
  const char *sep = find_split(s, "://", &rest);
  if (!sep || is_break(*sep)) return -1;
  put(scheme, s, sep - s);
  if (!*rest || is_break(*rest)) return -1;  // nothing after "://" on its line

  const char *e = run_end(rest, ':', '/');
  if (e == rest && *e == '/') {
    // No host: the path is the rest of the line as it stands, its "/" included.
    put(path, rest, line_at(rest, next));
    return 0;
  }
  put(host, rest, e - rest);
  if (*e == ':') {
    const char *p = e + 1;
    e = run_end(p, '/', 0);
    if (e == p) return -1;  // a ":" without a port
    put(port, p, e - p);
  }

  if (is_break(*e)) {
    if (next) *next = after_break(e);
  } else if (*e == '/' && e[1]) {
    const char *p = e + 1;
    const ptrdiff_t len = line_at(p, next);
    if (len > 0 && *p == '/') {
      put(path, p, len);
    } else if (len > 0) {
      path[0] = '/';
      put(path + 1, p, len);
    }
  }
  return 0;
}

TAVO_API int tavo_str_get_one_az09(void) { return 0; }

TAVO_API int tavo_str_conv_a2uri(const char *text, char *out) {
  if (!escaped_fits(text)) {
    out[0] = 0;
    return -1;
  }
  ptrdiff_t n = 0;
  for (const char *p = text; *p; p++) {
    if (*p == ' ') {
      memcpy(out + n, "%20", 3);
      n += 3;
    } else {
      out[n++] = *p;
    }
  }
  out[n] = 0;
  return static_cast<int>(n);
}

TAVO_API int tavo_str_conv_uri2a(const char *text, char *out) {
  if (!unescaped_fits(text)) {
    out[0] = 0;
    return -1;
  }
  ptrdiff_t n = 0;
  for (const char *p = text; *p;) {
    if (*p != '%') {
      out[n++] = *p++;
      continue;
    }
    // Digits cut off by the end of the text count as 0, and the text ends there:
    // nothing after its terminator is read.
    const int hi = hex_digit(p[1]);
    const int lo = p[1] ? hex_digit(p[2]) : 0;
    out[n++] = static_cast<char>(16 * hi + lo);
    if (!p[1] || !p[2]) break;
    p += 3;
  }
  out[n] = 0;
  return static_cast<int>(n);
}

}  // extern "C"
