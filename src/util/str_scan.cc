// Scanners of zero-terminated text: white space, words, lines and token splits.
//
// Every scan stops at the terminator, so no byte after it is read, and every
// position handed back lies inside the text. Positions are pointers and lengths
// ptrdiff_t, so a text of any length is scanned safely; a length that *len cannot
// hold is refused.
#include <string.h>

#include "tavo/util.h"
#include "util/chars.h"

using tavo::chars::find_split;
using tavo::chars::is_white;
using tavo::chars::kMaxLength;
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
  // A 'tok' of 0 ends the set early: the line breaks alone.
  const char stops[] = {'\n', '\r', tok, 0};
  const size_t n = strcspn(text, stops);
  if (n > static_cast<size_t>(kMaxLength)) return -1;
  *len = static_cast<int>(n);
  if (text[n]) set_next(next, text + n + 1);
  return 0;
}

TAVO_API int tavo_str_parse_by_stok(const char *text, const char *tok, int *len, char **next) {
  clear(len, next);
  if (!*text) return -1;
  const char *after;
  const char *at = find_split(text, tok, &after);
  if (!at || at - text > kMaxLength) return -1;
  *len = static_cast<int>(at - text);
  set_next(next, after);
  return 0;
}

TAVO_API int tavo_str_parse_one_line(const char *text, int *len, char **next) {
  clear(len, next);
  if (!*text) return -1;
  const size_t n = strcspn(text, "\n\r");
  if (n > static_cast<size_t>(kMaxLength)) return -1;
  const char *e = text + n;
  if (e[0] == '\r' && e[1] != '\n') return -1;  // a lone CR ends no line here
  *len = static_cast<int>(n);
  if (!e[0]) return -1;  // the last line, unterminated
  set_next(next, e + (e[0] == '\r' ? 2 : 1));
  return 0;
}

}  // extern "C"
