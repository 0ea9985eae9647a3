#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavo/container.h"

namespace {

struct RingDeleter {
  void operator()(tavo_rbuf *rb) const { tavo_rbuf_delete(rb); }
};
using Ring = std::unique_ptr<tavo_rbuf, RingDeleter>;

// A ring of 'size' bytes whose head and tail both stand at 'pos'.
Ring ring_at(int size, int pos) {
  Ring rb(tavo_rbuf_create(size));
  std::vector<uint8_t> fill(static_cast<size_t>(pos), 'x');
  if (rb && pos) {
    EXPECT_EQ(tavo_rbuf_put(rb.get(), fill.data(), pos), pos);
    EXPECT_EQ(tavo_rbuf_get(rb.get(), fill.data(), pos), pos);
  }
  return rb;
}

int put(tavo_rbuf *rb, const std::string &s) {
  return tavo_rbuf_put(rb, s.data(), static_cast<int>(s.size()));
}

std::string get(tavo_rbuf *rb, int len) {
  std::string s(static_cast<size_t>(len), '?');
  s.resize(static_cast<size_t>(tavo_rbuf_get(rb, &s[0], len)));
  return s;
}

TEST(Rbuf, CreateSizes) {
  tavo_rbuf_delete(nullptr);
  // Below 2 the ring could hold nothing (size 1) or would have no storage at all.
  for (int size : {1, 0, -1, INT32_MIN}) EXPECT_EQ(tavo_rbuf_create(size), nullptr) << size;
  Ring rb(tavo_rbuf_create(2));
  ASSERT_TRUE(rb);
  EXPECT_EQ(tavo_rbuf_get_tot_len(rb.get()), 1);
  EXPECT_EQ(put(rb.get(), "a"), 1);
  EXPECT_TRUE(tavo_rbuf_is_full(rb.get()));
  EXPECT_EQ(put(rb.get(), "b"), 0);
  EXPECT_EQ(get(rb.get(), 5), "a");
}

TEST(Rbuf, PutIsAllOrNothingAndWraps) {
  Ring fresh(tavo_rbuf_create(8));
  ASSERT_TRUE(fresh);
  EXPECT_EQ(tavo_rbuf_get_tot_len(fresh.get()), 7);
  EXPECT_EQ(put(fresh.get(), "12345678"), 0);  // more than the total length
  EXPECT_TRUE(tavo_rbuf_is_empty(fresh.get()));

  Ring rb(tavo_rbuf_create(8));
  tavo_rbuf *r = rb.get();
  EXPECT_EQ(put(r, "abcdefg"), 7);
  EXPECT_TRUE(tavo_rbuf_is_full(r));
  EXPECT_EQ(tavo_rbuf_get_fill_len(r), 7);
  EXPECT_EQ(tavo_rbuf_get_free_len(r), 0);
  EXPECT_EQ(put(r, "h"), 0);
  EXPECT_EQ(get(r, 3), "abc");
  EXPECT_EQ(put(r, "hij"), 3);
  EXPECT_EQ(r->head, 2);
  EXPECT_TRUE(tavo_rbuf_is_full(r));
  EXPECT_EQ(get(r, 100), "defghij");
  EXPECT_TRUE(tavo_rbuf_is_empty(r));

  // With the tail at 0 a put cannot wrap, even one as long as the bytes left before
  // the end of the storage: the last byte has to stay free.
  Ring t0(tavo_rbuf_create(8));
  EXPECT_EQ(put(t0.get(), "abc"), 3);
  EXPECT_EQ(put(t0.get(), "defgh"), 0);
  EXPECT_EQ(t0->head, 3);
  EXPECT_EQ(put(t0.get(), "defg"), 4);
  EXPECT_TRUE(tavo_rbuf_is_full(t0.get()));
}

TEST(Rbuf, LengthsAtHeadEqualsTailSix) {
  Ring rb = ring_at(8, 6);
  tavo_rbuf *r = rb.get();
  EXPECT_EQ(tavo_rbuf_get_freec_len(r), 2);
  EXPECT_EQ(tavo_rbuf_get_free_len(r), 7);
  EXPECT_EQ(tavo_rbuf_get_fillc_len(r), 0);
  EXPECT_EQ(put(r, "uvwxyz"), 6);
  EXPECT_EQ(tavo_rbuf_get_fillc_len(r), 2);
  EXPECT_EQ(tavo_rbuf_get_fill_len(r), 6);
  EXPECT_EQ(tavo_rbuf_get_freec_len(r), 1);  // index 4; index 5 stays free
  EXPECT_EQ(get(r, 6), "uvwxyz");
}

TEST(Rbuf, InPlaceRegionsAndSkips) {
  Ring rb(tavo_rbuf_create(8));
  tavo_rbuf *r = rb.get();
  void *region = r;
  int len = -1;
  EXPECT_EQ(tavo_rbuf_get_tail(r, &region, &len), 0);
  EXPECT_EQ(region, nullptr);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(tavo_rbuf_skip_tail(r, 3), 0);

  EXPECT_EQ(tavo_rbuf_get_head(r, &region, &len), 0);
  EXPECT_EQ(region, r->data);
  EXPECT_EQ(len, 7);
  memcpy(region, "ABCDEFG", 7);
  EXPECT_EQ(tavo_rbuf_skip_head(r, 10), 7);  // no further than the free length
  EXPECT_TRUE(tavo_rbuf_is_full(r));
  EXPECT_EQ(tavo_rbuf_skip_head(r, 1), 0);
  region = r;
  len = -1;
  EXPECT_EQ(tavo_rbuf_get_head(r, &region, &len), 0);
  EXPECT_EQ(region, nullptr);
  EXPECT_EQ(len, 0);

  EXPECT_EQ(tavo_rbuf_get_tail(r, &region, &len), 0);
  EXPECT_EQ(region, r->data);
  EXPECT_EQ(len, 7);
  EXPECT_EQ(tavo_rbuf_skip_tail(r, 5), 5);
  // Head 7, tail 5: the head region runs to the end of the storage, the next one
  // starts at 0 and stops short of the tail.
  EXPECT_EQ(tavo_rbuf_get_head(r, &region, &len), 0);
  EXPECT_EQ(region, r->data + 7);
  EXPECT_EQ(len, 1);
  EXPECT_EQ(tavo_rbuf_skip_head(r, 1), 1);
  EXPECT_EQ(tavo_rbuf_get_head(r, &region, &len), 0);
  EXPECT_EQ(region, r->data);
  EXPECT_EQ(len, 4);
  EXPECT_EQ(tavo_rbuf_skip_head(r, 9), 4);  // stops right before the tail
  EXPECT_EQ(r->head, 4);
  EXPECT_EQ(tavo_rbuf_skip_tail(r, 100), 7);  // across the end: 3 then 4
  EXPECT_EQ(r->tail, 4);
  EXPECT_TRUE(tavo_rbuf_is_empty(r));
}

TEST(Rbuf, NegativeLengthsDoNothing) {
  Ring rb = ring_at(8, 3);
  tavo_rbuf *r = rb.get();
  EXPECT_EQ(put(r, "abcd"), 4);
  char out[8] = {};
  EXPECT_EQ(tavo_rbuf_put(r, "x", -1), 0);
  EXPECT_EQ(tavo_rbuf_get(r, out, -5), 0);
  EXPECT_EQ(tavo_rbuf_skip_head(r, -2), 0);
  EXPECT_EQ(tavo_rbuf_skip_tail(r, INT32_MIN), 0);
  EXPECT_EQ(tavo_rbuf_get_one_line(r, out, -1), 0);
  EXPECT_EQ(r->head, 7);
  EXPECT_EQ(r->tail, 3);
  EXPECT_EQ(get(r, 8), "abcd");
}

TEST(Rbuf, EmptyDiscardsContent) {
  Ring rb = ring_at(8, 5);
  tavo_rbuf *r = rb.get();
  EXPECT_EQ(put(r, "abcdef"), 6);
  tavo_rbuf_empty(r);
  EXPECT_TRUE(tavo_rbuf_is_empty(r));
  EXPECT_EQ(r->head, 3);
  EXPECT_EQ(tavo_rbuf_get_free_len(r), 7);
  EXPECT_EQ(get(r, 8), "");
}

// Lines taken one after another from a ring of size 8 whose content starts at 'start',
// until the reader answers 0.
struct LineCase {
  int start;
  std::string content;
  int buf_len;
  std::vector<std::string> lines;
  int tail_after;
};

TEST(Rbuf, LineReader) {
  const LineCase kCases[] = {
      {0, std::string("ab\ncd\r\n"), 64, {"ab\r\n", "cd\r\n"}, 7},
      {6, std::string("gh\r\n"), 64, {"gh\r\n"}, 2},  // CR LF at indices 0 and 1
      {5, std::string("fg\r\n"), 64, {"fg\r\n"}, 1},  // CR last, LF first: counted once
      {7, std::string("\r\n"), 64, {"\r\n"}, 1},
      {6, std::string("gh\n"), 64, {"gh\r\n"}, 1},
      {7, std::string("\n\n"), 64, {"\r\n", "\r\n"}, 1},
      {0, std::string("a\rb\n"), 64, {"a\rb\r\n"}, 4},  // a CR inside is kept
      {0, std::string("\r\r\n"), 64, {"\r\r\n"}, 3},
      {0, std::string("ab\n\0c", 5), 64, {"ab\r\n"}, 3},  // a zero after the LF is data
      {0, std::string("abc\n"), 5, {}, 0},                // needs 6 with its zero byte
      {0, std::string("abc\n"), 6, {"abc\r\n"}, 4},
      {0, std::string("abc\r\n"), 5, {}, 0},
      {0, std::string("abc\r\n"), 6, {"abc\r\n"}, 5},
      {0, std::string("\n"), 2, {}, 0},
      {0, std::string("\n"), 3, {"\r\n"}, 1},
      {0, std::string("abc"), 64, {}, 0},  // no LF yet
      {4, std::string("a\0b\n", 4), 64, {}, 4},
      {0, std::string(""), 64, {}, 0},
  };
  for (const LineCase &c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.content) + " from " + std::to_string(c.start));
    Ring rb = ring_at(8, c.start);
    tavo_rbuf *r = rb.get();
    ASSERT_EQ(put(r, c.content), static_cast<int>(c.content.size()));
    std::vector<char> buf(static_cast<size_t>(c.buf_len), '#');
    for (const std::string &want : c.lines) {
      ASSERT_EQ(tavo_rbuf_get_one_line(r, buf.data(), c.buf_len), static_cast<int>(want.size()));
      EXPECT_EQ(std::string(buf.data(), want.size()), want);
      EXPECT_EQ(buf[want.size()], '\0');
    }
    EXPECT_EQ(r->tail, c.tail_after);
    // The answer 0 consumes nothing and leaves the buffer alone.
    const int head = r->head;
    std::fill(buf.begin(), buf.end(), '#');
    EXPECT_EQ(tavo_rbuf_get_one_line(r, buf.data(), c.buf_len), 0);
    EXPECT_EQ(r->tail, c.tail_after);
    EXPECT_EQ(r->head, head);
    EXPECT_EQ(std::string(buf.begin(), buf.end()), std::string(buf.size(), '#'));
  }
}

TEST(Rbuf, LineAfterInsertedCrStartsAtItsOwnByte) {
  Ring rb(tavo_rbuf_create(16));
  tavo_rbuf *r = rb.get();
  EXPECT_EQ(put(r, "ab\nXY\n"), 6);
  char buf[16];
  EXPECT_EQ(tavo_rbuf_get_one_line(r, buf, sizeof buf), 4);
  EXPECT_EQ(tavo_rbuf_get_fill_len(r), 3);
  EXPECT_EQ(tavo_rbuf_get_one_line(r, buf, sizeof buf), 4);
  EXPECT_STREQ(buf, "XY\r\n");
}

TEST(Rbuf, ZeroByteBlocksLinesUntilRemoved) {
  Ring rb(tavo_rbuf_create(16));
  tavo_rbuf *r = rb.get();
  EXPECT_EQ(tavo_rbuf_put(r, "a\0b\nc\n", 6), 6);
  char buf[16];
  for (int i = 0; i < 3; i++) EXPECT_EQ(tavo_rbuf_get_one_line(r, buf, sizeof buf), 0);
  EXPECT_EQ(tavo_rbuf_get_fill_len(r), 6);
  EXPECT_EQ(tavo_rbuf_skip_tail(r, 2), 2);
  EXPECT_EQ(tavo_rbuf_get_one_line(r, buf, sizeof buf), 3);
  EXPECT_STREQ(buf, "b\r\n");
  EXPECT_EQ(tavo_rbuf_get_one_line(r, buf, sizeof buf), 3);
  EXPECT_STREQ(buf, "c\r\n");
}

}  // namespace
