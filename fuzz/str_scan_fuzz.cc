// The string scanners on arbitrary text, each compared with a plain model of its
// documented result. The text (and the token) sit at the very end of their own
// allocations, so a read past a terminator is a heap overflow.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "fuzz_check.h"
#include "tavo/util.h"

namespace {

bool white(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }
bool brk(char c) { return c == '\n' || c == '\r'; }

// A zero-terminated copy that ends exactly at the end of its allocation.
char *exact_copy(const std::string &s) {
  // The copy stops at the first zero byte, so random text with a zero inside becomes a shorter
  // string with nothing behind its terminator.
  const size_t n = strlen(s.c_str());
  char *p = static_cast<char *>(malloc(n + 1));
  memcpy(p, s.c_str(), n + 1);
  return p;
}

const char *model_validw(const char *t) {
  while (white(*t)) t++;
  return *t ? t : nullptr;
}

// The result is the last character of the first word, not the place after it: "  ab c" gives
// offset 3.
const char *model_eow(const char *t) {
  const char *w = model_validw(t);
  if (!w) return nullptr;
  while (w[1] && !white(w[1])) w++;
  return w;
}

// Gives the last byte of the first line break, and null when no text follows it. "a\r\nb" gives
// offset 2, "a\rb" gives 1, and "a\r\n" gives null.
const char *model_nextl(const char *t, int n) {
  for (int i = 0; i + 1 < n; i++) {
    if (t[i] == '\n') return t + i;
    if (t[i] == '\r') {
      if (t[i + 1] != '\n') return t + i;
      return i + 2 < n ? t + i + 1 : nullptr;
    }
  }
  return nullptr;
}

// The result of a split: return value, length and next position.
struct Split {
  int ret, len;
  const char *next;
};

// A next position at the end of the text is null, not a pointer to the terminator: splitting "ab,"
// at the comma leaves no next.
const char *after(const char *t, int n, int i) { return i < n ? t + i : nullptr; }

// The token or a line break ends the piece, whichever comes first, and text with neither is one
// whole piece. Only one byte is skipped, so after "a\r\nb" the next position is the LF.
Split model_ctok(const char *t, int n, char tok) {
  if (n == 0) return {-1, 0, nullptr};
  for (int i = 0; i < n; i++)
    if (t[i] == tok || brk(t[i])) return {0, i, after(t, n, i + 1)};
  return {0, n, nullptr};
}

// Unlike the single-character split, finding neither token nor break is a failure with length 0.
// The token is tried before the break at each position, so a token that starts with CR or LF wins.
// "ab::c" split at "::" gives length 2 and next offset 4.
Split model_stok(const char *t, int n, const char *tok) {
  if (n == 0) return {-1, 0, nullptr};
  const int k = static_cast<int>(strlen(tok));
  for (int i = 0; i < n; i++) {
    if (i + k <= n && memcmp(t + i, tok, k) == 0) return {0, i, after(t, n, i + k)};
    if (brk(t[i])) return {0, i, after(t, n, i + 1)};
  }
  return {-1, 0, nullptr};
}

// A line ends in LF or CR LF. A CR without LF fails with length 0, while text with no break at all
// fails with its full length: "ab" gives -1 and 2.
Split model_line(const char *t, int n) {
  if (n == 0) return {-1, 0, nullptr};
  for (int i = 0; i < n; i++) {
    if (t[i] == '\n') return {0, i, after(t, n, i + 1)};
    if (t[i] == '\r') {
      if (i + 1 < n && t[i + 1] == '\n') return {0, i, after(t, n, i + 2)};
      return {-1, 0, nullptr};
    }
  }
  return {-1, n, nullptr};
}

long off(const char *p, const char *t) { return p ? static_cast<long>(p - t) : -1; }

void check_pos(const char *name, const char *got, const char *want, const char *t) {
  FUZZ_CHECK(got == want, "%s: got offset %ld, want %ld", name, off(got, t), off(want, t));
}

void check_split(const char *name, int ret, int len, const char *next, Split want, const char *t) {
  FUZZ_CHECK(ret == want.ret && len == want.len && next == want.next,
             "%s: got %d, len %d, next %ld; want %d, len %d, next %ld", name, ret, len,
             off(next, t), want.ret, want.len, off(want.next, t));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  const char ctok = in.ConsumeIntegral<char>();
  const std::string stok_s = in.ConsumeRandomLengthString(6);
  const std::string text_s = in.ConsumeRemainingBytesAsString();
  char *text = exact_copy(text_s);
  char *stok = exact_copy(stok_s);
  // Measured on the copy, since text_s may be longer when it holds a zero byte.
  const int n = static_cast<int>(strlen(text));

  check_pos("validw", tavo_str_move_to_validw(text), model_validw(text), text);
  // Held to the same model as validw: on "ab cd" it must stay at offset 0 and not move on to the
  // second word.
  check_pos("nextw", tavo_str_move_to_nextw(text), model_validw(text), text);
  check_pos("eow", tavo_str_move_to_eow(text), model_eow(text), text);
  check_pos("nextl", tavo_str_move_to_nextl(text), model_nextl(text, n), text);

  // No model gives a length of -7 or a next position at the start of the text, so an output the
  // first call leaves unwritten shows up as a mismatch.
  int len = -7;
  char *next = text;
  int ret = tavo_str_parse_by_ctok(text, ctok, &len, &next);
  check_split("ctok", ret, len, next, model_ctok(text, n, ctok), text);
  // The next pointer is optional, and leaving it out must not change the return value.
  ret = tavo_str_parse_by_ctok(text, ctok, &len, nullptr);
  FUZZ_CHECK(ret == model_ctok(text, n, ctok).ret, "ctok without next");

  // An empty token would match before the first byte; its result is not documented.
  if (stok[0]) {
    ret = tavo_str_parse_by_stok(text, stok, &len, &next);
    check_split("stok", ret, len, next, model_stok(text, n, stok), text);
    ret = tavo_str_parse_by_stok(text, stok, &len, nullptr);
    FUZZ_CHECK(ret == model_stok(text, n, stok).ret, "stok without next");
  }

  ret = tavo_str_parse_one_line(text, &len, &next);
  check_split("one_line", ret, len, next, model_line(text, n), text);

  free(stok);
  free(text);
  return 0;
}
