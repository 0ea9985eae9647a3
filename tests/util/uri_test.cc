#include <limits.h>
#include <string.h>

#include <string>

#include <gtest/gtest.h>

#include "common/rng.h"
#include "tavo/util.h"
#include "util/end_text.h"
#include "util/long_text.h"

namespace {

using tavo::test::EndRoom;
using tavo::test::EndText;
using tavo::test::kOverIntMax;
using tavo::test::LongText;

struct Parts {
  int ret = -9;
  std::string scheme, host, port, path;
  long next = -2;  // offset in the text, -1 for null
};

// Parses a copy of 'text' at the end of a page into buffers that end at a page too,
// each exactly as large as the room the interface promises to need.
Parts parse(const std::string &text) {
  static EndText t;
  static EndRoom scheme, host, port, path;
  const size_t room = text.size() + 1;
  char *s = scheme.room(room), *h = host.room(room), *o = port.room(room), *a = path.room(room + 1);
  char *next = t.place(text) - 1;
  Parts p;
  p.ret = tavo_str_parse_uri(t.c_str(), s, h, o, a, &next);
  p.scheme = s;
  p.host = h;
  p.port = o;
  p.path = a;
  p.next = t.offset(next);
  return p;
}

struct UriCase {
  const char *text;
  int ret;
  const char *scheme, *host, *port, *path;
  long next;
};

const UriCase kUris[] = {
    {"xs://srv:554/live/ch1", 0, "xs", "srv", "554", "/live/ch1", -1},
    {"  xs://h:80/a/b\r\nnext line", 0, "xs", "h", "80", "/a/b", 17},
    {"xs://srv/path", 0, "xs", "srv", "", "/path", -1},
    {"xs://srv", 0, "xs", "srv", "", "", -1},
    {"xs://srv/", 0, "xs", "srv", "", "", -1},
    {"file:///tmp/a.ts", 0, "file", "", "", "/tmp/a.ts", -1},
    {"xs://h:80//x", 0, "xs", "h", "80", "/x", -1},
    {"xs://", -1, "xs", "", "", "", -1},
    {"xs://h:/x", -1, "xs", "h", "", "", -1},
    {"no scheme here", -1, "", "", "", "", -1},
    {"   ", -1, "", "", "", "", -1},
    {"", -1, "", "", "", "", -1},
    // A URI without a port, followed by the next line.
    {"xs://srv/path\r\nnext", 0, "xs", "srv", "", "/path", 15},
    {"xs://srv/p\nq", 0, "xs", "srv", "", "/p", 11},
    {"xs://srv\r\nnext", 0, "xs", "srv", "", "", 10},
    {"xs://srv\nnext", 0, "xs", "srv", "", "", 9},
    {"xs://srv/\r\nnext", 0, "xs", "srv", "", "", 11},
    {"xs://h:80\nnext", 0, "xs", "h", "80", "", 10},
    {"xs://h:80\r\n", 0, "xs", "h", "80", "", -1},
    {"xs://h:80/a/b\r\n", 0, "xs", "h", "80", "/a/b", -1},
    {"file:///tmp/a.ts\r\nnext", 0, "file", "", "", "/tmp/a.ts", 18},
    // "://" on a later line makes no URI of the first.
    {"abc\r\ndef", -1, "", "", "", "", -1},
    {"abc\nxs://h", -1, "", "", "", "", -1},
    {"xs://\r\nhost", -1, "xs", "", "", "", -1},
    // A ":" after the first "/" belongs to the path.
    {"xs://h/x:1", 0, "xs", "h", "", "/x:1", -1},
    {"xs://h:80/a:b", 0, "xs", "h", "80", "/a:b", -1},
    // A ":" followed by no port.
    {"xs://h:", -1, "xs", "h", "", "", -1},
    {"xs://h:\r\nnext", -1, "xs", "h", "", "", -1},
    // A lone CR ends the URI like any line break.
    {"xs://h/a\rb", 0, "xs", "h", "", "/a", 9},
    {"xs://h:80\rb", 0, "xs", "h", "80", "", 10},
    {"\t xs://h:1", 0, "xs", "h", "1", "", -1},
    {"xs://:80/x", 0, "xs", "", "80", "/x", -1},
    {"://h", 0, "", "h", "", "", -1},
    {"xs:///", 0, "xs", "", "", "/", -1},
    {"xs://h/a b", 0, "xs", "h", "", "/a b", -1},
};

TEST(Uri, ListedCases) {
  for (const UriCase &c : kUris) {
    const Parts p = parse(c.text);
    SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
    EXPECT_EQ(p.ret, c.ret);
    EXPECT_EQ(p.scheme, c.scheme);
    EXPECT_EQ(p.host, c.host);
    EXPECT_EQ(p.port, c.port);
    EXPECT_EQ(p.path, c.path);
    EXPECT_EQ(p.next, c.next);
  }
}

TEST(Uri, NextIsOptional) {
  char scheme[32], host[32], port[32], path[32];
  EXPECT_EQ(tavo_str_parse_uri("xs://h:80/a\nb", scheme, host, port, path, nullptr), 0);
  EXPECT_STREQ(path, "/a");
  EXPECT_EQ(tavo_str_parse_uri("xs://h\nb", scheme, host, port, path, nullptr), 0);
  EXPECT_STREQ(host, "h");
}

// A first line longer than INT_MAX bytes without "://" is no URI, however long: -1,
// every part empty, and nothing read past the terminator.
TEST(Uri, LineLongerThanIntMax) {
  const LongText t(kOverIntMax, 'a', ":/\nxs://h");
  if (!t.ok()) GTEST_SKIP() << "the system refuses a 2 GiB mapping";
  EndRoom rooms[4];
  char *parts[4];
  for (int i = 0; i < 4; i++) parts[i] = rooms[i].room(16);
  char *next = parts[0];
  EXPECT_EQ(tavo_str_parse_uri(t.c_str(), parts[0], parts[1], parts[2], parts[3], &next), -1);
  for (char *part : parts) EXPECT_EQ(std::string(part, 16), std::string("\0###############", 16));
  EXPECT_EQ(next, nullptr);
}

// Random texts made of URI pieces: the parts never exceed their room (the buffers end
// at a page), lie on the first line, and put back together give that line again, up
// to the one "/" that the path may gain or lose.
TEST(Uri, RandomTextsKeepEveryByte) {
  static const char *const kPieces[] = {"xs",   "://", ":",  "/", "h",  "80", "a",
                                        "\r\n", "\n",  "\r", " ", "\t", "//", "b.c"};
  tavo::test::Rng rng(23);
  int accepted = 0;
  for (int iter = 0; iter < 6000; iter++) {
    std::string s;
    for (int k = rng.range(0, 9); k > 0; k--) s += kPieces[rng.range(0, 13)];
    SCOPED_TRACE(::testing::PrintToString(s));
    const Parts p = parse(s);
    ASSERT_TRUE(p.ret == 0 || p.ret == -1);
    for (const std::string *part : {&p.scheme, &p.host, &p.port, &p.path})
      ASSERT_EQ(part->find_first_of("\r\n"), std::string::npos);

    const size_t start = s.find_first_not_of(" \t\r\n");
    const std::string trimmed = start == std::string::npos ? "" : s.substr(start);
    const size_t br = trimmed.find_first_of("\r\n");
    const std::string line = trimmed.substr(0, br);
    // The next position is the start of the line after the URI's, when there is one.
    if (p.ret == 0) {
      long want = -1;
      if (br != std::string::npos) {
        const size_t after = start + br + (trimmed.compare(br, 2, "\r\n") == 0 ? 2 : 1);
        if (after < s.size()) want = static_cast<long>(after);
      }
      ASSERT_EQ(p.next, want);
    } else {
      ASSERT_EQ(p.next, -1);
    }
    // The line is a URI unless it lacks "://", ends there, or has a ":" before its first
    // "/" that no port follows.
    const size_t sep = line.find("://");
    bool uri = sep != std::string::npos && sep + 3 < line.size();
    if (uri) {
      const std::string authority = line.substr(sep + 3);
      const size_t colon = authority.find_first_of(":/");
      if (colon != std::string::npos && authority[colon] == ':' &&
          (colon + 1 == authority.size() || authority[colon + 1] == '/'))
        uri = false;
    }
    ASSERT_EQ(p.ret, uri ? 0 : -1);
    if (!uri) continue;
    accepted++;
    std::string head = p.scheme + "://" + p.host;
    if (!p.port.empty()) head += ":" + p.port;
    ASSERT_EQ(line.compare(0, head.size(), head), 0);
    const std::string rest = line.substr(head.size());
    if (p.path.empty())
      ASSERT_TRUE(rest.empty() || rest == "/") << "rest " << rest;
    else
      ASSERT_TRUE(rest == p.path || rest == "/" + p.path) << "rest " << rest;
  }
  EXPECT_GT(accepted, 500);
}

TEST(UriEscape, ListedCases) {
  struct {
    const char *text;
    std::string out;
    bool to_uri;
  } const kCases[] = {
      {"a b c", "a%20b%20c", true},
      {"", "", true},
      {"  ", "%20%20", true},
      {"a%20\t", "a%20\t", true},  // only blanks are escaped
      {"a%20b%2Fc", "a b/c", false},
      {"%41%3a", "A:", false},
      {"a%", std::string("a\0", 2), false},
      {"%4", "@", false},
      {"%zz%g1x", std::string("\0\1x", 3), false},  // other bytes count as 0
      {"%00a", std::string("\0a", 2), false},
      {"%%41",
       "\x04"
       "1",
       false},
      {"", "", false},
      {"100%", std::string("100\0", 4), false},
  };
  for (const auto &c : kCases) {
    const size_t n = strlen(c.text);
    const size_t room = c.to_uri ? 3 * n + 1 : n + 1;
    EndText t(c.text);
    EndRoom end;
    char *out = end.room(room);
    const int r =
        c.to_uri ? tavo_str_conv_a2uri(t.c_str(), out) : tavo_str_conv_uri2a(t.c_str(), out);
    ASSERT_EQ(r, static_cast<int>(c.out.size())) << c.text;
    EXPECT_EQ(std::string(out, static_cast<size_t>(r)), c.out) << c.text;
    EXPECT_EQ(out[r], 0) << c.text;
  }
}

// Results longer than INT_MAX bytes, which the int result cannot count: both
// conversions refuse them with -1 and write the empty string, and nothing more.
TEST(UriEscape, RefusesResultsLongerThanIntMax) {
  // Blanks that escape to 3 * (INT_MAX / 3 + 1) = 2^31 + 1 bytes.
  const LongText blanks(size_t{INT_MAX} / 3 + 1, ' ');
  if (!blanks.ok()) GTEST_SKIP() << "the system refuses a large mapping";
  EndRoom end;
  char *out = end.room(16);
  EXPECT_EQ(tavo_str_conv_a2uri(blanks.c_str(), out), -1);
  EXPECT_EQ(std::string(out, 16), std::string("\0###############", 16));

  const LongText text(kOverIntMax, 'a');
  if (!text.ok()) GTEST_SKIP() << "the system refuses a 2 GiB mapping";
  out = end.room(16);
  EXPECT_EQ(tavo_str_conv_uri2a(text.c_str(), out), -1);
  EXPECT_EQ(std::string(out, 16), std::string("\0###############", 16));
}

// Escaping and unescaping undo each other for text without "%", and neither passes
// the room it is given (3n + 1 and n + 1 bytes at the end of a page).
TEST(UriEscape, RoundTripWithinRoom) {
  tavo::test::Rng rng(5);
  EndText text;
  EndRoom uri_room, back_room;
  for (int iter = 0; iter < 2000; iter++) {
    std::string s(static_cast<size_t>(rng.range(0, 20)), ' ');
    for (char &ch : s) ch = rng.coin() ? ' ' : static_cast<char>(rng.range(1, 255));
    for (char &ch : s)
      if (ch == '%') ch = '+';
    char *uri = uri_room.room(3 * s.size() + 1);
    const int n = tavo_str_conv_a2uri(text.place(s), uri);
    ASSERT_EQ(n, static_cast<int>(strlen(uri)));
    char *back = back_room.room(static_cast<size_t>(n) + 1);
    ASSERT_EQ(tavo_str_conv_uri2a(text.place(uri), back), static_cast<int>(s.size()));
    ASSERT_EQ(std::string(back), s);
  }
  EXPECT_EQ(tavo_str_get_one_az09(), 0);
}

}  // namespace
