// tavo_str_parse_uri and the escape conversions on arbitrary text. Every output buffer
// has exactly the room that the header promises to be enough, at the end of its own
// allocation; the parts must be pieces of the text that fit the documented form, and
// the next position must point into the text just after a line break.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "fuzz_check.h"
#include "tavo/util.h"

namespace {

bool brk(char c) { return c == '\n' || c == '\r'; }
bool white(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

bool has_any(const char *s, const char *set) { return strpbrk(s, set) != nullptr; }

// A zero-terminated part that lies within its buffer of 'room' bytes.
void check_terminated(const char *name, const char *part, size_t room) {
  FUZZ_CHECK(memchr(part, 0, room) != nullptr, "%s is not terminated within %zu bytes", name, room);
}

bool starts(const char *s, const char *prefix) { return strncmp(s, prefix, strlen(prefix)) == 0; }

void check_uri(const char *text, int n) {
  const size_t room = static_cast<size_t>(n) + 1;
  char *scheme = static_cast<char *>(malloc(room));
  char *host = static_cast<char *>(malloc(room));
  char *port = static_cast<char *>(malloc(room));
  char *path = static_cast<char *>(malloc(room + 1));
  char *next = const_cast<char *>(text);
  const int ret = tavo_str_parse_uri(text, scheme, host, port, path, &next);
  FUZZ_CHECK(ret == 0 || ret == -1, "result %d", ret);
  check_terminated("scheme", scheme, room);
  check_terminated("host", host, room);
  check_terminated("port", port, room);
  check_terminated("path", path, room + 1);

  // No part crosses a line break; host and port stop at their delimiters.
  FUZZ_CHECK(!has_any(scheme, "\r\n") && !has_any(host, "\r\n:/") && !has_any(port, "\r\n/") &&
                 !has_any(path, "\r\n"),
             "a part holds a delimiter: '%s' '%s' '%s' '%s'", scheme, host, port, path);

  if (ret == 0) {
    // The text reads back as  [white space] scheme "://" host [":" port] rest,  and the
    // path is taken from the rest.
    const char *s = text;
    while (white(*s)) s++;
    FUZZ_CHECK(starts(s, scheme) && starts(s + strlen(scheme), "://"), "scheme '%s'", scheme);
    const char *r = s + strlen(scheme) + 3;
    FUZZ_CHECK(starts(r, host), "host '%s'", host);
    r += strlen(host);
    if (port[0]) {
      FUZZ_CHECK(r[0] == ':' && starts(r + 1, port), "port '%s'", port);
      r += 1 + strlen(port);
    }
    if (path[0]) {
      FUZZ_CHECK(path[0] == '/', "path '%s' without its leading /", path);
      if (!host[0] && !port[0]) {
        FUZZ_CHECK(starts(r, path), "hostless path '%s'", path);
      } else {
        FUZZ_CHECK(r[0] == '/' && (starts(r + 1, path) || starts(r + 1, path + 1)),
                   "path '%s' after '%s'", path, r);
      }
    }
    FUZZ_CHECK(next == nullptr || (next > text && next < text + n && brk(next[-1])),
               "next at offset %ld", static_cast<long>(next - text));
  } else {
    FUZZ_CHECK(next == nullptr, "next set on failure");
  }
  free(scheme);
  free(host);
  free(port);
  free(path);
}

int hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

void check_conversions(const char *text, int n) {
  char *uri = static_cast<char *>(malloc(3 * static_cast<size_t>(n) + 1));
  const int m = tavo_str_conv_a2uri(text, uri);
  std::string want;
  for (const char *p = text; *p; p++) want += *p == ' ' ? std::string("%20") : std::string(1, *p);
  FUZZ_CHECK(m == static_cast<int>(want.size()) && memcmp(uri, want.c_str(), m + 1) == 0,
             "a2uri: %d bytes, want %zu", m, want.size());

  char *plain = static_cast<char *>(malloc(static_cast<size_t>(n) + 1));
  const int k = tavo_str_conv_uri2a(text, plain);
  std::string back;
  for (int i = 0; i < n;) {
    if (text[i] != '%') {
      back += text[i++];
      continue;
    }
    const int hi = i + 1 < n ? hex(text[i + 1]) : 0;
    const int lo = i + 2 < n ? hex(text[i + 2]) : 0;
    back += static_cast<char>(16 * hi + lo);
    i += 3;
  }
  FUZZ_CHECK(
      k == static_cast<int>(back.size()) && memcmp(plain, back.data(), k) == 0 && plain[k] == 0,
      "uri2a: %d bytes, want %zu", k, back.size());

  // Without a "%" in the text, the escape is undone exactly.
  if (!strchr(text, '%')) {
    char *round = static_cast<char *>(malloc(static_cast<size_t>(m) + 1));
    const int r = tavo_str_conv_uri2a(uri, round);
    FUZZ_CHECK(r == n && memcmp(round, text, n + 1) == 0, "round trip gave %d bytes", r);
    free(round);
  }
  free(plain);
  free(uri);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const size_t n = strnlen(reinterpret_cast<const char *>(data), size);
  char *text = static_cast<char *>(malloc(n + 1));
  memcpy(text, data, n);
  text[n] = 0;
  check_uri(text, static_cast<int>(n));
  check_conversions(text, static_cast<int>(n));
  free(text);
  return 0;
}
