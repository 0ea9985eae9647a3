/*
 * Runs the bit reader on streams whose results are known beforehand and checks the value, the bits
 * consumed and the unread bits after each call. The table cases go through run_op on one reader
 * per case, so every step starts from the state the step before it left. Apart from the table, the
 * default refill is called directly, a caller's refill function replaces it on a stream that
 * grows, and the leading-zero count and truncated unary decoding are compared with simple loops
 * over many inputs.
 */
#include <limits.h>
#include <stdint.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/rng.h"
#include "reader_ops.h"
#include "tavo/bitstream.h"

namespace {

using tavo::test::Op;
using tavo::test::run_op;
using tavo::test::Step;
// Two marks are needed because a step's value has 64 bits and its leftbits an int. The expected
// position has no such mark: it is compared in every step.
constexpr int kAny = tavo::test::kAny;
constexpr int64_t kAnyValue = tavo::test::kAnyValue;
// Positive 4294967295 and not -1, since run_op widens an unsigned 32-bit result. tavo_bsr_read1
// reports the same condition as -1.
constexpr int64_t kFail = 0xFFFFFFFF;  // tavo_bsr_read when no byte is left

// Bits fetched minus bits still unread. After 28 bits of a 5-byte buffer 4 bytes are fetched and 4
// bits unread: 32 - 4 = 28. A negative leftbits counts bits taken beyond the end, so 5 bytes and
// -4 give 44.
int consumed(const tavo_bsr &r) { return static_cast<int>(8 * (r.cur - r.beg) - r.leftbits); }

struct ReaderCase {
  const char *name;
  std::vector<uint8_t> bytes;
  std::vector<Step> steps;  // value, then bits consumed and leftbits after the step
};

// A step lists op, a, b, value, position, leftbits. In the first case the 16-bit read joins the 4
// unread bits (8), the byte 9A and 4 zero bits to 0x89A0 and stands at 40 + 4 = 44. The next read
// finds no byte and sets leftbits to 0, so the position falls back to 40. The ue and se cases
// share their bytes: codes 0, 1, 2, 3, 6 stand for 0, 1, -1, 2, -3.
const ReaderCase kReaderCases[] = {
    {"fields running past the end",
     {0x12, 0x34, 0x56, 0x78, 0x9A},
     {{Op::kRead, 28, 0, 0x1234567, 28, 4},
      // 4 bits of the word, the fifth byte, 4 zero bits beyond the end
      {Op::kRead, 16, 0, 0x89A0, 44, -4},
      {Op::kRead, 1, 0, kFail, 40, 0}}},
    {"unread bits lost when no byte is left",
     {0xA5, 0xFF},
     {{Op::kRead, 4, 0, 0xA, 4, 12},
      {Op::kRead, 8, 0, 0x5F, 12, 4},
      {Op::kRead, 8, 0, kFail, 16, 0}}},
    {"single bits to the end",
     {0xA5},
     {{Op::kRead, 4, 0, 0xA, 4, 4},
      {Op::kRead1, 0, 0, 0, 5, 3},
      {Op::kRead1, 0, 0, 1, 6, 2},
      {Op::kRead1, 0, 0, 0, 7, 1},
      {Op::kRead1, 0, 0, 1, 8, 0},
      {Op::kRead1, 0, 0, -1, 8, 0}}},
    {"empty buffer",
     {},
     {{Op::kRead, 1, 0, kFail, 0, 0},
      {Op::kPeek, 8, 0, 0, 0, 0},
      {Op::kRead1, 0, 0, -1, 0, 0},
      {Op::kUe, 0, 0, kAnyValue, 0, 0},
      {Op::kUn, 0, 0, kAnyValue, 0, 0},
      {Op::kSkipPeek, 1, 8, 0, 0, 0}}},
    {"whole words",
     {0x12, 0x34, 0x56, 0x78, 0x9A},
     {{Op::kRead, 32, 0, 0x12345678, 32, 0}, {Op::kRead, 8, 0, 0x9A, 40, 0}}},
    {"32 bits from the middle of the word",
     {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC},
     {{Op::kRead, 4, 0, 0x1, 4, 28}, {Op::kRead, 32, 0, 0x23456789, 36, 12}}},
    {"a 32-bit read after a short last refill goes 24 bits past the end",
     {0x12, 0x34, 0x56, 0x78, 0x9A},
     {{Op::kRead, 32, 0, 0x12345678, 32, 0}, {Op::kRead, 32, 0, 0x9A000000, 64, -24}}},
    {"a 32-bit read of a 1-byte buffer",
     {0xC3},
     {{Op::kRead, 32, 0, 0xC3000000, 32, -24},
      // no refill below 0 bits: zero bits until another operation refills
      {Op::kRead1, 0, 0, 0, 33, -25},
      {Op::kRead, 1, 0, kFail, 8, 0}}},
    {"a 32-bit skip of a 2-byte buffer",
     {0xC3, 0x3C},
     {{Op::kSkip, 32, 0, 0, 32, -16},
      {Op::kPeek, 8, 0, 0, 32, -16},
      {Op::kRead, 8, 0, kFail, 16, 0}}},
    {"peek takes the byte after a nearly full word",
     {0xAB, 0xCD, 0xEF, 0x01, 0x23},
     {{Op::kRead, 4, 0, 0xA, 4, 28},
      {Op::kPeek, 32, 0, 0xBCDEF012, 4, 28},
      {Op::kRead, 32, 0, 0xBCDEF012, 36, 4}}},
    {"peek tops the word up with whole bytes",
     {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x11},
     {{Op::kRead, 20, 0, 0x12345, 20, 12},
      {Op::kPeek, 24, 0, 0x6789AB, 20, 28},
      {Op::kPeek, 32, 0, 0x6789ABCD, 20, 28},
      {Op::kRead, 32, 0, 0x6789ABCD, 52, 20}}},
    {"peek past the end reads zeros",
     {0x12, 0x34, 0x56},
     {{Op::kRead, 4, 0, 0x1, 4, 20}, {Op::kPeek, 24, 0, 0x234560, 4, 20}}},
    {"skips and alignment",
     {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE},
     {{Op::kSkip, 4, 0, 0, 4, 28},
      {Op::kSkipPeek, 8, 12, 0x456, 12, 20},
      {Op::kSkipAlign, 0, 0, 0, 16, 16},
      {Op::kSkipAlign, 0, 0, 0, 16, 16},
      {Op::kSkip, 32, 0, 0, 48, 8},
      {Op::kRead, 8, 0, 0xDE, 56, 0},
      {Op::kSkipPeek, 1, 8, 0, 56, 0}}},
    {"read_align8",
     {0xB0},
     {{Op::kRead, 3, 0, 5, 3, 5},
      {Op::kReadAlign, 5, 0, 16, 8, 0},
      {Op::kReadAlign, 0, 0, 0, 8, 0}}},
    {"ue 0, 1, 2, 3, 6",
     {0xA6, 0x43, 0x80},
     {{Op::kUe, 0, 0, 0, 1, kAny},
      {Op::kUe, 0, 0, 1, 4, kAny},
      {Op::kUe, 0, 0, 2, 7, kAny},
      {Op::kUe, 0, 0, 3, 12, kAny},
      {Op::kUe, 0, 0, 6, 17, kAny}}},
    {"se 0, 1, -1, 2, -3",
     {0xA6, 0x43, 0x80},
     {{Op::kSe, 0, 0, 0, 1, kAny},
      {Op::kSe, 0, 0, 1, 4, kAny},
      {Op::kSe, 0, 0, -1, 7, kAny},
      {Op::kSe, 0, 0, 2, 12, kAny},
      {Op::kSe, 0, 0, -3, 17, kAny}}},
    {"31-bit codeword", {0x00, 0x01, 0xFF, 0xFE}, {{Op::kUe, 0, 0, 65534, 31, 1}}},
    {"leading zeros across a refill near the end",
     {0xFF, 0xFF, 0xFF, 0xF0, 0x08, 0x28},
     {{Op::kRead, 28, 0, 0xFFFFFFF, 28, 4}, {Op::kUe, 0, 0, 260, 45, 3}}},
    {"leading zeros across a refill",
     {0xFF, 0xFF, 0xFF, 0xF0, 0x08, 0x28, 0x00, 0x00},
     {{Op::kRead, 28, 0, 0xFFFFFFF, 28, 4}, {Op::kUe, 0, 0, 260, 45, 19}}},
    {"information bits across a refill",
     // bits 28 to 31 are 0001, the next byte begins with 011: ue 10
     {0x00, 0x00, 0x00, 0x01, 0x60, 0xE0, 0x00, 0x00},
     {{Op::kRead, 28, 0, 0, 28, 4}, {Op::kUe, 0, 0, 10, 35, 29}, {Op::kRead, 8, 0, 7, 43, 21}}},
    {"te",
     {0x60},
     {{Op::kTe, 1, 0, 1, 1, kAny},
      {Op::kTe, 1, 0, 0, 2, kAny},
      {Op::kTe, 0, 0, 0, 2, kAny},
      {Op::kTe, 5, 0, 0, 3, kAny}}},
    {"un", {0xE0}, {{Op::kUn, 0, 0, 3, 4, kAny}, {Op::kUn, 0, 0, 0, 5, kAny}}},
    {"un across the word",
     {0x00, 0x00, 0x00, 0x07, 0xC0},
     {{Op::kRead, 29, 0, 0, 29, 3}, {Op::kUn, 0, 0, 5, 35, 5}}},
    {"tu",
     {0xBC},
     {{Op::kTu, 3, 0, 1, 2, kAny},
      {Op::kTu, 3, 0, 3, 5, kAny},  // more than max ones: max of them consumed
      {Op::kRead1, 0, 0, 1, 6, kAny},
      {Op::kRead1, 0, 0, 0, 7, kAny}}},
    {"tu of exactly max ones leaves the zero after them",
     {0xE0},
     {{Op::kTu, 3, 0, 3, 3, kAny}, {Op::kRead1, 0, 0, 0, 4, kAny}}},
};

TEST(BitReader, ListedCases) {
  for (const ReaderCase &c : kReaderCases) {
    SCOPED_TRACE(c.name);
    tavo_bsr r;
    tavo_bsr_init(&r, c.bytes.data(), static_cast<int>(c.bytes.size()), nullptr);
    for (size_t i = 0; i < c.steps.size(); i++) {
      const Step &s = c.steps[i];
      // No valid count is -1, so a count that was never stored shows up in the check below.
      int count = -1;
      const int64_t v = run_op(&r, s, &count);
      SCOPED_TRACE("step " + std::to_string(i));
      if (s.value != kAnyValue) EXPECT_EQ(v, s.value);
      // For this operation a is an expectation and not an argument: run_op does not pass it to the
      // reader.
      if (s.op == Op::kReadAlign) EXPECT_EQ(count, s.a);
      EXPECT_EQ(consumed(r), s.pos);
      if (s.left != kAny) EXPECT_EQ(r.leftbits, s.left);
    }
  }
}

TEST(BitReader, InitAndDefaultRefill) {
  const uint8_t buf[6] = {1, 2, 3, 4, 5, 6};
  tavo_bsr r;
  tavo_bsr_init(&r, buf, 6, nullptr);
  EXPECT_EQ(r.code, 0u);
  EXPECT_EQ(r.leftbits, 0);
  EXPECT_EQ(r.beg, buf);
  EXPECT_EQ(r.cur, buf);
  // The end pointer addresses the last byte, not the place after it.
  EXPECT_EQ(r.end, buf + 5);
  EXPECT_EQ(r.size, 6);
  EXPECT_EQ(r.flush, &tavo_bsr_flush);

  // Replaces the word, never merges; fewer bytes than asked near the end; -1 at the end.
  r.code = 0xFFFFFFFF;
  // The word held all ones before, so old bits that survived the refill would show. The three
  // bytes sit at the top of the word with zeros below them.
  EXPECT_EQ(tavo_bsr_flush(&r, 3), 0);
  EXPECT_EQ(r.code, 0x01020300u);
  EXPECT_EQ(r.leftbits, 24);
  // Four bytes are asked for but three remain, so leftbits is 24 and the return value is still 0.
  // Only leftbits tells how much arrived.
  EXPECT_EQ(tavo_bsr_flush(&r, 4), 0);
  EXPECT_EQ(r.code, 0x04050600u);
  EXPECT_EQ(r.leftbits, 24);
  EXPECT_EQ(r.cur, buf + 6);
  // Failing also empties the word, which is why failed reads in the table end at 8 * size bits
  // with 0 left.
  EXPECT_EQ(tavo_bsr_flush(&r, 1), -1);
  EXPECT_EQ(r.code, 0u);
  EXPECT_EQ(r.leftbits, 0);

  // Starting over on another buffer.
  const uint8_t other[1] = {0x80};
  tavo_bsr_init(&r, other, 1, nullptr);
  EXPECT_EQ(tavo_bsr_read1(&r), 1);

  // A null buffer of length 0 is an empty stream.
  tavo_bsr_init(&r, nullptr, 0, nullptr);
  EXPECT_EQ(tavo_bsr_read(&r, 8), 0xFFFFFFFFu);
  // Peek has no failure value: missing bits come back as zeros, just like zeros in the data.
  EXPECT_EQ(tavo_bsr_peek(&r, 8), 0u);
}

// A caller's refill function: serves a stream that has 'avail' bytes so far, logs what
// it was asked for.
struct LoggedSource {
  tavo_bsr bsr;  // first, so that the refill finds its source
  // Counted from the start of the buffer, not from the read position. The test raises it to let
  // more data arrive.
  int avail;
  std::vector<int> asked;

  // Keeps the contract of the default refill: replace the word, set leftbits, advance cur and
  // return 0, or empty the word and return nonzero when there is nothing to give.
  static int refill(tavo_bsr *b, int bytes) {
    // The callback receives no user pointer, so the address of the reader is the only way to its
    // source.
    LoggedSource *s = reinterpret_cast<LoggedSource *>(b);
    s->asked.push_back(bytes);
    // Uses avail and not the reader's end pointer, because the reader is told the full 12 bytes
    // while only 8 can be served at first.
    const int left = static_cast<int>(s->bsr.beg + s->avail - s->bsr.cur);
    const int n = bytes < left ? bytes : left;
    if (n <= 0) {
      b->code = 0;
      b->leftbits = 0;
      // The default refill returns -1 here; the test expects the same end-of-data results with 1.
      return 1;
    }
    uint32_t code = 0;
    // The first byte goes to the top: 0x12, 0x34 give 0x12340000. The bits below the last byte
    // stay zero, as they do after the default refill.
    for (int i = 0; i < n; i++) code |= static_cast<uint32_t>(b->cur[i]) << (24 - 8 * i);
    b->code = code;
    b->leftbits = 8 * n;
    b->cur += n;
    return 0;
  }
};

TEST(BitReader, CallerRefillFunction) {
  const uint8_t buf[12] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0, 0, 0, 0};
  LoggedSource s;
  s.avail = 8;
  tavo_bsr_init(&s.bsr, buf, 12, LoggedSource::refill);
  EXPECT_EQ(s.bsr.flush, &LoggedSource::refill);
  EXPECT_EQ(tavo_bsr_read(&s.bsr, 12), 0x123u);
  EXPECT_EQ(tavo_bsr_peek(&s.bsr, 28), 0x456789Au);  // tops up (32 - 20) / 8 = 1 byte
  EXPECT_EQ(tavo_bsr_read_ue(&s.bsr), 1u);           // 010
  EXPECT_EQ(tavo_bsr_read(&s.bsr, 1), 0u);
  tavo_bsr_skip(&s.bsr, 24);
  EXPECT_EQ(tavo_bsr_read(&s.bsr, 8), 0xBCu);
  EXPECT_EQ(tavo_bsr_read(&s.bsr, 16), 0xDEF0u);
  // The last request was for 4 bytes, but 5 of the 8 were already taken, so it got 3. These cover
  // the reads of 8 and 16 bits without another call.
  EXPECT_EQ((std::vector<int>{4, 1, 4}), s.asked);
  // The source has nothing more for now: the reader sees the end of the data.
  EXPECT_EQ(tavo_bsr_read(&s.bsr, 1), 0xFFFFFFFFu);
  EXPECT_EQ(tavo_bsr_read1(&s.bsr), -1);
  EXPECT_EQ(s.bsr.code, 0u);
  EXPECT_EQ(s.bsr.leftbits, 0);
  EXPECT_EQ(tavo_bsr_skip_peek(&s.bsr, 1, 4), 0u);
  // Once more data arrives reading goes on where it stopped.
  s.avail = 12;
  // The four new bytes are zeros, so 0 is real data here and differs from the failure value.
  EXPECT_EQ(tavo_bsr_read(&s.bsr, 32), 0u);
  // All 12 bytes are consumed exactly: the calls that failed while the source was dry did not move
  // the position.
  EXPECT_EQ(consumed(s.bsr), 96);
}

TEST(BitReader, ClzInCode) {
  struct {
    uint32_t x;
    int want;
  } const kCases[] = {{0, 32},         {1, 31},         {0x00010000, 15}, {0x80000000u, 0},
                      {0x0FFFFFFF, 4}, {0x00800000, 8}, {0x7FFFFFFF, 1}};
  for (const auto &c : kCases) EXPECT_EQ(tavo_bsr_clz_in_code(c.x), c.want) << std::hex << c.x;
  tavo::test::Rng rng(3);
  for (int i = 0; i < 2000; i++) {
    // The random shift spreads the leading zeros over all lengths; unshifted words would seldom
    // have more than a few.
    const uint32_t x = rng.u32() >> rng.range(0, 31);
    // Testing want < 32 first ends the loop for x = 0 and keeps the shift below the width of the
    // operand.
    int want = 0;
    while (want < 32 && !(x & (0x80000000u >> want))) want++;
    ASSERT_EQ(tavo_bsr_clz_in_code(x), want) << std::hex << x;
  }
}

// Truncated unary decoding must not depend on where the word boundary falls: runs of
// fewer than, exactly and more than max ones at every position of the word.
TEST(BitReader, TruncatedUnaryWhereverTheWordEnds) {
  for (int max = 1; max <= 31; max++) {
    for (int run : {0, max - 1, max, max + 1}) {
      if (run < 0) continue;
      for (int offset = 0; offset < 40; offset++) {
        // offset zero bits, the run of ones, a zero, then ones
        std::vector<uint8_t> buf(16, 0xFF);
        // Bit i of the stream is 0x80 >> (i % 8) of byte i / 8. The loop also clears the bit just
        // after the run; the ones beyond it would lengthen the result if decoding ran on.
        for (int i = 0; i < offset + run + 1; i++) {
          const bool one = i >= offset && i < offset + run;
          if (!one) buf[i / 8] &= static_cast<uint8_t>(~(0x80 >> (i % 8)));
        }
        tavo_bsr r;
        tavo_bsr_init(&r, buf.data(), 16, nullptr);
        // Offsets reach 39, more than a word holds, so the skip is split: 39 becomes 19 and 20.
        tavo_bsr_skip(&r, offset / 2);
        tavo_bsr_skip(&r, offset - offset / 2);
        const int want = run < max ? run : max;
        ASSERT_EQ(tavo_bsr_read_tu(&r, max), want) << max << " " << run << " " << offset;
        // The closing zero is consumed only when the run is shorter than max. With max 3, a run of
        // 2 takes 2 + 1 bits, and runs of 3 or 4 take 3.
        ASSERT_EQ(consumed(r), offset + want + (run < max ? 1 : 0))
            << max << " " << run << " " << offset;
      }
    }
  }
}

}  // namespace
