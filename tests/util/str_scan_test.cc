#include <string.h>

#include <string>

#include <gtest/gtest.h>

#include "common/rng.h"
#include "tavo/util.h"
#include "util/end_text.h"
#include "util/long_text.h"

namespace {

using tavo::test::EndText;
using tavo::test::kOverIntMax;
using tavo::test::LongText;

using Scan = char *(*)(const char *);

struct ScanCase {
  const char *name;
  Scan scan;
  const char *text;
  long at;  // offset of the result, -1 for null
};

const ScanCase kScans[] = {
    {"validw", tavo_str_move_to_validw, "   ", -1},
    {"validw", tavo_str_move_to_validw, "", -1},
    {"validw", tavo_str_move_to_validw, "\t\r\n x", 4},
    {"validw", tavo_str_move_to_validw, "x ", 0},
    {"nextw", tavo_str_move_to_nextw, " b", 1},
    {"nextw", tavo_str_move_to_nextw, "\n\t", -1},
    {"nextw", tavo_str_move_to_nextw, "", -1},
    {"eow", tavo_str_move_to_eow, "ab cd", 1},
    {"eow", tavo_str_move_to_eow, "  ab\tcd", 3},
    {"eow", tavo_str_move_to_eow, "ab ", 1},
    {"eow", tavo_str_move_to_eow, "x\n", 0},
    {"eow", tavo_str_move_to_eow, "a", 0},
    {"eow", tavo_str_move_to_eow, "abc", 2},  // the word runs to the end of the text
    {"eow", tavo_str_move_to_eow, " \tabc", 4},
    {"eow", tavo_str_move_to_eow, " ", -1},
    {"eow", tavo_str_move_to_eow, " \r\n", -1},
    {"eow", tavo_str_move_to_eow, "", -1},
    {"nextl", tavo_str_move_to_nextl, "ab\ncd", 2},
    {"nextl", tavo_str_move_to_nextl, "ab\r\ncd", 3},
    {"nextl", tavo_str_move_to_nextl, "ab\rcd", 2},
    {"nextl", tavo_str_move_to_nextl, "ab\n", -1},
    {"nextl", tavo_str_move_to_nextl, "ab\r\n", -1},
    {"nextl", tavo_str_move_to_nextl, "ab\r", -1},
    {"nextl", tavo_str_move_to_nextl, "abc", -1},
    {"nextl", tavo_str_move_to_nextl, "", -1},
    {"nextl", tavo_str_move_to_nextl, "\n\n", 0},
    {"nextl", tavo_str_move_to_nextl, "\rx", 0},
    {"nextl", tavo_str_move_to_nextl, "a\r\n\r\nb", 2},
};

TEST(StrScan, ListedPositions) {
  for (const ScanCase &c : kScans) {
    EndText t(c.text);
    EXPECT_EQ(t.offset(c.scan(t.c_str())), c.at) << c.name << " of \"" << c.text << "\"";
  }
  EXPECT_EQ(tavo_str_move_to_validw(nullptr), nullptr);
}

enum Split { kCtok, kStok, kLine };

struct SplitCase {
  Split split;
  const char *text;
  const char *tok;  // the byte of ctok is tok[0]
  int ret, len;
  long next;  // offset, -1 for null
};

const SplitCase kSplits[] = {
    {kCtok, "host:554", ":", 0, 4, 5},
    {kCtok, "host", ":", 0, 4, -1},
    {kCtok, "abc:", ":", 0, 3, -1},
    {kCtok, "", ":", -1, 0, -1},
    {kCtok, ":x", ":", 0, 0, 1},
    {kCtok, "ab\ncd:e", ":", 0, 2, 3},
    {kCtok, "ab\rcd", ":", 0, 2, 3},
    {kCtok, "ab\r\ncd", ":", 0, 2, 3},
    {kCtok, "abc", "", 0, 3, -1},  // the terminator is no delimiter
    {kStok, "xs://srv", "://", 0, 2, 5},
    {kStok, "no token", "://", -1, 0, -1},
    {kStok, "ab\r\ncd", "://", 0, 2, 3},
    {kStok, "ab\ncd", "://", 0, 2, 3},
    {kStok, "", "://", -1, 0, -1},
    {kStok, "ab://", "://", 0, 2, -1},
    {kStok, "a:/", "://", -1, 0, -1},  // the token cut off by the end of the text
    {kStok, "a:/b://", "://", 0, 4, -1},
    {kStok, "x\n://", "://", 0, 1, 2},
    {kStok, "a\r\nb", "\r\n", 0, 1, 3},  // a token that is itself a line break
    {kLine, "line one\r\nline two", nullptr, 0, 8, 10},
    {kLine, "abc", nullptr, -1, 3, -1},
    {kLine, "ab\rc", nullptr, -1, 0, -1},
    {kLine, "ab\r", nullptr, -1, 0, -1},
    {kLine, "", nullptr, -1, 0, -1},
    {kLine, "ab\n", nullptr, 0, 2, -1},
    {kLine, "ab\r\n", nullptr, 0, 2, -1},
    {kLine, "\nx", nullptr, 0, 0, 1},
    {kLine, "a\n\nb", nullptr, 0, 1, 2},
};

int run_split(const SplitCase &c, const char *text, int *len, char **next) {
  switch (c.split) {
    case kCtok: return tavo_str_parse_by_ctok(text, c.tok[0], len, next);
    case kStok: return tavo_str_parse_by_stok(text, c.tok, len, next);
    case kLine: return tavo_str_parse_one_line(text, len, next);
  }
  return -2;
}

TEST(StrScan, ListedSplits) {
  static const char *const kNames[] = {"ctok", "stok", "one_line"};
  for (const SplitCase &c : kSplits) {
    EndText t(c.text);
    int len = 99;
    char *next = t.c_str() - 1;
    EXPECT_EQ(run_split(c, t.c_str(), &len, &next), c.ret)
        << kNames[c.split] << " of \"" << c.text << "\"";
    EXPECT_EQ(len, c.len) << kNames[c.split] << " of \"" << c.text << "\"";
    EXPECT_EQ(t.offset(next), c.next) << kNames[c.split] << " of \"" << c.text << "\"";
    // The next position is optional.
    len = 99;
    EXPECT_EQ(run_split(c, t.c_str(), &len, nullptr), c.ret);
    EXPECT_EQ(len, c.len);
  }
}

// A first piece longer than INT_MAX bytes, which *len cannot count: each split
// refuses it with its failure result -1, *len 0 and no next position, and reads
// nothing past the terminator (unmapped memory follows it).
TEST(StrScan, SplitsRefusePiecesLongerThanIntMax) {
  const LongText t(kOverIntMax, 'a', ":/\nb");
  if (!t.ok()) GTEST_SKIP() << "the system refuses a 2 GiB mapping";
  for (const Split split : {kCtok, kStok, kLine}) {
    const SplitCase c = {split, nullptr, "://", -1, 0, -1};
    int len = 99;
    char *next = const_cast<char *>(t.c_str());
    EXPECT_EQ(run_split(c, t.c_str(), &len, &next), -1) << split;
    EXPECT_EQ(len, 0) << split;
    EXPECT_EQ(next, nullptr) << split;
  }
}

// Random texts at the end of a page, against plain statements of each scan in terms of
// std::string searches. A read past the terminator faults; every position is checked
// to lie inside the text.
TEST(StrScan, RandomTextsAgainstSearches) {
  static const char kAlphabet[] = "ab: /\t\r\n\r\n";
  const std::string ws = " \t\r\n";
  tavo::test::Rng rng(3);
  EndText t;
  for (int iter = 0; iter < 4000; iter++) {
    std::string s(static_cast<size_t>(rng.range(0, 12)), ' ');
    for (char &ch : s) ch = kAlphabet[rng.range(0, sizeof kAlphabet - 2)];
    const char *c = t.place(s);
    const long n = static_cast<long>(s.size());
    SCOPED_TRACE(::testing::PrintToString(s));

    const size_t first = s.find_first_not_of(ws);
    const long word = first == std::string::npos ? -1 : static_cast<long>(first);
    ASSERT_EQ(t.offset(tavo_str_move_to_validw(c)), word);
    ASSERT_EQ(t.offset(tavo_str_move_to_nextw(c)), word);
    long eow = -1;
    if (word >= 0) {
      const size_t end = s.find_first_of(ws, first);
      eow = (end == std::string::npos ? n : static_cast<long>(end)) - 1;
    }
    ASSERT_EQ(t.offset(tavo_str_move_to_eow(c)), eow);

    // The line break ends at the LF of CR LF; nothing after it means no next line.
    const size_t br = s.find_first_of("\r\n");
    long nextl = -1;
    if (br != std::string::npos) {
      const long last = static_cast<long>(br) + (s.compare(br, 2, "\r\n") == 0 ? 1 : 0);
      if (last + 1 < n) nextl = last;
    }
    ASSERT_EQ(t.offset(tavo_str_move_to_nextl(c)), nextl);

    int len = -5;
    char *next = nullptr;
    const int r = tavo_str_parse_by_ctok(c, ':', &len, &next);
    const size_t d = s.find_first_of(":\r\n");
    ASSERT_EQ(r, n ? 0 : -1);
    ASSERT_EQ(len, d == std::string::npos ? n : static_cast<long>(d));
    ASSERT_EQ(t.offset(next), d != std::string::npos && static_cast<long>(d) + 1 < n
                                  ? static_cast<long>(d) + 1
                                  : -1);

    const size_t tok = s.find(":/");
    const size_t stop = std::min(tok, br);
    ASSERT_EQ(tavo_str_parse_by_stok(c, ":/", &len, &next),
              n && stop != std::string::npos ? 0 : -1);
    if (n && stop != std::string::npos) {
      const long after = static_cast<long>(stop) + (stop == tok ? 2 : 1);
      ASSERT_EQ(len, static_cast<long>(stop));
      ASSERT_EQ(t.offset(next), after < n ? after : -1);
    } else {
      ASSERT_EQ(len, 0);
      ASSERT_EQ(next, nullptr);
    }

    const int lr = tavo_str_parse_one_line(c, &len, &next);
    if (n == 0) {
      ASSERT_EQ(lr, -1);
    } else if (br == std::string::npos) {
      ASSERT_EQ(lr, -1);
      ASSERT_EQ(len, n);
    } else if (s[br] == '\r' && s.compare(br, 2, "\r\n") != 0) {
      ASSERT_EQ(lr, -1);
      ASSERT_EQ(len, 0);
    } else {
      const long after = static_cast<long>(br) + (s[br] == '\r' ? 2 : 1);
      ASSERT_EQ(lr, 0);
      ASSERT_EQ(len, static_cast<long>(br));
      ASSERT_EQ(t.offset(next), after < n ? after : -1);
    }
  }
}

}  // namespace
