// Scanners of zero-terminated text: white space, words, lines and token splits.
//
// Every loop stops at the terminator before it looks further, so no byte after it is
// read, and every position handed back lies inside the text.
#include "tavo/util.h"
#include "util/chars.h"

using tavo::chars::is_break;
using tavo::chars::is_white;
using tavo::chars::or_null;

namespace {

// The split functions' common start: nothing found yet.
void clear(int *len, char **next) {
  *len = 0;
  if (next) *next = nullptr;
}

void set_next(char **next, const char *p) {
  if (next) *next = or_null(p);
}

// The end of 'tok' when 's' begins with it, else null. Stops at the first byte that
// differs, so it never passes the terminator of 's'.
const char *skip_prefix(const char *s, const char *tok) {
  for (; *tok; s++, tok++)
    if (*s != *tok) return nullptr;
  return s;
}

}  // namespace

extern "C" {

TAVO_API char *tavo_str_move_to_validw(const char *text) {
  if (!text) return nullptr;
  while (is_white(*text)) text++;
  return or_null(text);
}

TAVO_API char *tavo_str_move_to_nextw(const char *text) { return tavo_str_move_to_validw(text); }

TAVO_API char *tavo_str_move_to_eow(const char *text) {
  const char *w = tavo_str_move_to_validw(text);
  if (!w) return nullptr;
  // A word that runs to the end of the text ends at the text's last byte.
  while (w[1] && !is_white(w[1])) w++;
  return const_cast<char *>(w);
}

TAVO_API char *tavo_str_move_to_nextl(const char *text) {
  // Only bytes with a successor are examined: a break in the last byte has no next line.
  for (const char *p = text; p[0] && p[1]; p++) {
    if (p[0] == '\n') return const_cast<char *>(p);
    if (p[0] == '\r') return const_cast<char *>(p[1] == '\n' ? (p[2] ? p + 1 : nullptr) : p);
  }
  return nullptr;
}

TAVO_API int tavo_str_parse_by_ctok(const char *text, char tok, int *len, char **next) {
  clear(len, next);
  if (!*text) return -1;
  int i = 0;
  for (; text[i]; i++) {
    if (text[i] == tok || is_break(text[i])) {
      *len = i;
      set_next(next, text + i + 1);
      return 0;
    }
  }
  *len = i;
  return 0;
}

TAVO_API int tavo_str_parse_by_stok(const char *text, const char *tok, int *len, char **next) {
  clear(len, next);
  if (!*text) return -1;
  for (int i = 0; text[i]; i++) {
    if (const char *after = skip_prefix(text + i, tok)) {
      *len = i;
      set_next(next, after);
      return 0;
    }
    if (is_break(text[i])) {
      *len = i;
      set_next(next, text + i + 1);
      return 0;
    }
  }
  return -1;
}

TAVO_API int tavo_str_parse_one_line(const char *text, int *len, char **next) {
  clear(len, next);
  if (!*text) return -1;
  int i = 0;
  for (; text[i]; i++) {
    if (text[i] == '\n') {
      *len = i;
      set_next(next, text + i + 1);
      return 0;
    }
    if (text[i] == '\r') {
      if (text[i + 1] != '\n') return -1;  // a lone CR ends no line here
      *len = i;
      set_next(next, text + i + 2);
      return 0;
    }
  }
  *len = i;  // the last line, unterminated
  return -1;
}

}  // extern "C"
