/*
 * Runs the bit writer through listed calls and checks each status, the free bits in the word and
 * the bytes that reach the buffer. Bits gather in a 32-bit word that is stored when it fills up;
 * sink stores the rest padded to a byte and starts a new word, while deinit stores it and leaves
 * leftbits as it was. Further tests put a caller's store function in place of the default one and
 * compare Exp-Golomb codewords and their computed sizes with fixed numbers and with the bit model.
 */
#include <limits.h>
#include <stdint.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bit_model.h"
#include "common/rng.h"
#include "tavo/bitstream.h"

namespace {

constexpr int kAny = INT_MIN;
// Fills the buffers beforehand so that stray stores show. No byte expected in the table has this
// value, so a stored byte cannot pass for an untouched one.
constexpr uint8_t kUnwritten = 0xEE;

enum class W { kWrite, kWrite1, kUe, kSe, kTe, kSink, kDeinit };

// The argument a has 64 bits so that it can hold both negative values and the whole unsigned range
// of ue. The argument b is the bit count of kWrite and the range of kTe; the other operations
// ignore it.
struct WStep {
  W op;
  int64_t a;
  int b;
  int ret;
  int left = kAny;  // 'leftbits' afterwards
};

// Narrows a to the type each call takes, so -1 written with 32 bits is a word of ones.
int run(tavo_bsw *w, const WStep &s) {
  switch (s.op) {
    case W::kWrite: return tavo_bsw_write(w, static_cast<int>(s.a), s.b);
    case W::kWrite1: return tavo_bsw_write1(w, static_cast<int>(s.a));
    case W::kUe: return tavo_bsw_write_ue(w, static_cast<uint32_t>(s.a));
    case W::kSe: return tavo_bsw_write_se(w, static_cast<int>(s.a));
    case W::kTe: return tavo_bsw_write_te(w, static_cast<int>(s.a), s.b);
    case W::kSink: return tavo_bsw_sink(w);
    case W::kDeinit: return tavo_bsw_deinit(w);
  }
  return 0;
}

struct WriterCase {
  const char *name;
  // The size the writer is told; the memory behind it is larger.
  int size;  // of the buffer
  std::vector<WStep> steps;
  std::vector<uint8_t> want;  // the bytes stored, cur - beg of them
};

// The room rule: bytes are stored only if more than that many remain, so 5 bytes take a word and 4
// do not. A multi-bit write that fails leaves leftbits as it was (22 in the 10-bit case), but a
// single bit that completes the word leaves it at 0, and later writes, sink and deinit then fail
// too. In the first case 101 and the code 00101 of ue 4 join to 0xA5.
const WriterCase kWriterCases[] = {
    {"bits and a ue code",
     8,
     {{W::kWrite, 5, 3, 0}, {W::kUe, 4, 0, 0}, {W::kSink, 0, 0, 0, 32}},
     {0xA5}},
    {"ue 0, 1, 2, 3, 6",
     8,
     {{W::kUe, 0, 0, 0},
      {W::kUe, 1, 0, 0},
      {W::kUe, 2, 0, 0},
      {W::kUe, 3, 0, 0},
      {W::kUe, 6, 0, 0, 15},
      {W::kSink, 0, 0, 0}},
     {0xA6, 0x43, 0x80}},
    {"se 0, 1, -1, 2, -3",
     8,
     {{W::kSe, 0, 0, 0},
      {W::kSe, 1, 0, 0},
      {W::kSe, -1, 0, 0},
      {W::kSe, 2, 0, 0},
      {W::kSe, -3, 0, 0},
      {W::kSink, 0, 0, 0}},
     {0xA6, 0x43, 0x80}},
    {"longest ue code of the range",
     5,
     {{W::kUe, 65534, 0, 0, 1}, {W::kSink, 0, 0, 0}},
     {0x00, 0x01, 0xFF, 0xFE}},
    {"two whole words",
     9,
     {{W::kWrite, static_cast<int>(0xAABBCCDDu), 32, 0, 32},
      {W::kWrite, 0x11223344, 32, 0, 32},
      {W::kSink, 0, 0, 0}},
     {0xAA, 0xBB, 0xCC, 0xDD, 0x11, 0x22, 0x33, 0x44}},
    {"8 bytes take 7",
     8,
     {{W::kWrite, 0, 32, 0}, {W::kWrite, 0, 24, 0}, {W::kSink, 0, 0, 0}},
     {0, 0, 0, 0, 0, 0, 0}},
    {"8 bytes do not take 8",
     8,
     // the stream keeps the bits written before the write that failed
     {{W::kWrite, 1, 32, 0}, {W::kWrite, 2, 32, -1, 32}, {W::kSink, 0, 0, 0}},
     {0, 0, 0, 1}},
    {"4 bytes do not take a word", 4, {{W::kWrite, -1, 32, -1}, {W::kSink, 0, 0, 0}}, {}},
    {"5 bytes take a word",
     5,
     {{W::kWrite, -1, 32, 0}, {W::kSink, 0, 0, 0}},
     {0xFF, 0xFF, 0xFF, 0xFF}},
    {"single bits, only the lowest counts",
     8,
     {{W::kWrite1, 1, 0, 0}, {W::kWrite1, 0, 0, 0}, {W::kWrite1, 3, 0, 0, 29}, {W::kSink, 0, 0, 0}},
     {0xA0}},
    {"higher bits of a value drop out", 8, {{W::kWrite, 0x1F5, 4, 0}, {W::kSink, 0, 0, 0}}, {0x50}},
    {"sink of an empty word", 8, {{W::kSink, 0, 0, 0, 32}, {W::kSink, 0, 0, 0, 32}}, {}},
    {"te",
     8,
     {{W::kTe, 0, 1, 0},
      {W::kTe, 5, 0, 0, 31},
      {W::kTe, 1, 1, 0},
      {W::kTe, 2, 2, 0},
      {W::kSink, 0, 0, 0}},
     {0x98}},
    {"a word completed by one bit, then none fits",
     4,
     {{W::kWrite, 0, 31, 0, 1},
      {W::kWrite1, 1, 0, -1, 0},
      {W::kWrite1, 1, 0, -1, 0},
      {W::kWrite, 1, 1, -1, 0},
      {W::kUe, 0, 0, -1, 0},
      {W::kSink, 0, 0, -1},
      {W::kDeinit, 0, 0, -1}},
     {}},
    {"a failed write keeps the count of bits before it",
     4,
     {{W::kWrite, 0x3FF, 10, 0, 22}, {W::kWrite, 0xFFFFFF, 24, -1, 22}},
     {}},
    {"sink pads and starts the next word afresh",
     8,
     {{W::kWrite, 1, 1, 0}, {W::kSink, 0, 0, 0, 32}, {W::kWrite, 3, 2, 0}, {W::kSink, 0, 0, 0}},
     {0x80, 0xC0}},
    {"deinit stores without resetting the word",
     8,
     {{W::kWrite, 0x1234, 16, 0, 16}, {W::kDeinit, 0, 0, 0, 16}},
     {0x12, 0x34}},
    {"deinit refuses what does not fit",
     2,
     {{W::kWrite, 0x1234, 16, 0}, {W::kDeinit, 0, 0, -1}},
     {}},
};

TEST(BitWriter, ListedCases) {
  for (const WriterCase &c : kWriterCases) {
    SCOPED_TRACE(c.name);
    // The 16 spare bytes catch stores past the stated size inside memory the test owns.
    std::vector<uint8_t> buf(c.size + 16, kUnwritten);
    tavo_bsw w;
    tavo_bsw_init(&w, buf.data(), c.size, nullptr);
    for (size_t i = 0; i < c.steps.size(); i++) {
      SCOPED_TRACE("step " + std::to_string(i));
      EXPECT_EQ(run(&w, c.steps[i]), c.steps[i].ret);
      if (c.steps[i].left != kAny) EXPECT_EQ(w.leftbits, c.steps[i].left);
    }
    ASSERT_EQ(static_cast<size_t>(w.cur - w.beg), c.want.size());
    // Covers the whole allocation, so bytes after cur must be untouched as well, within the stated
    // size or beyond it.
    for (size_t i = 0; i < buf.size(); i++)
      EXPECT_EQ(buf[i], i < c.want.size() ? c.want[i] : kUnwritten) << "byte " << i;
  }
}

TEST(BitWriter, Init) {
  unsigned char buf[10];
  tavo_bsw w;
  tavo_bsw_init(&w, buf, 10, nullptr);
  EXPECT_EQ(w.code, 0u);
  EXPECT_EQ(w.leftbits, 32);
  EXPECT_EQ(w.beg, buf);
  EXPECT_EQ(w.cur, buf);
  EXPECT_EQ(w.end, buf + 9);
  EXPECT_EQ(w.size, 10);
  EXPECT_NE(w.flush, nullptr);
  // Nothing fits a buffer of 0 bytes, not even an empty stream by the room rule.
  tavo_bsw_init(&w, nullptr, 0, nullptr);
  // One bit only enters the word, so the missing room goes unnoticed until sink has a byte to
  // store.
  EXPECT_EQ(tavo_bsw_write1(&w, 1), 0);
  EXPECT_EQ(tavo_bsw_sink(&w), -1);
}

// A caller's store function that does the default's work and logs its calls.
struct LoggedSink {
  tavo_bsw bsw;               // first, so that the store function finds the log
  std::vector<int> leftbits;  // at each call
  // Returned by every store call; a nonzero value reveals which writer functions pass it on.
  int status = 0;

  // Does not check for room itself: the writer refuses a word that does not fit before calling it.
  static int store(tavo_bsw *b) {
    LoggedSink *s = reinterpret_cast<LoggedSink *>(b);
    s->leftbits.push_back(b->leftbits);
    // Used bits rounded up to bytes, (32 - leftbits + 7) / 8: leftbits 0 gives 4 bytes, 21 gives 2
    // and 32 gives none.
    for (int k = (39 - b->leftbits) / 8; k > 0; k--) {
      *b->cur++ = static_cast<unsigned char>(b->code >> 24);
      // Brings the next byte to the top and drops the one just stored.
      b->code <<= 8;
    }
    return s->status;
  }
};

TEST(BitWriter, CallerStoreFunction) {
  std::vector<uint8_t> buf(12, kUnwritten);
  LoggedSink s;
  s.status = 7;
  tavo_bsw_init(&s.bsw, buf.data(), 10, LoggedSink::store);
  EXPECT_EQ(s.bsw.flush, &LoggedSink::store);
  EXPECT_EQ(tavo_bsw_write(&s.bsw, 0x123456, 24), 0);
  EXPECT_EQ(tavo_bsw_write(&s.bsw, 0x789A, 16), 0);  // completes a word
  EXPECT_EQ(tavo_bsw_write_ue(&s.bsw, 2), 0);        // 011
  EXPECT_EQ(tavo_bsw_sink(&s.bsw), 0);               // the status is not looked at
  EXPECT_EQ(tavo_bsw_write(&s.bsw, 0xF, 4), 0);
  EXPECT_EQ(tavo_bsw_write(&s.bsw, -1, 32), -1);  // 6 + 4 bytes do not fit 10
  // The 16-bit write fills the word with 0x78 and stores it at leftbits 0; 0x9A and the 3 bits of
  // the ue code then leave 32 - 11 = 21 for sink. The refused write adds no entry.
  EXPECT_EQ((std::vector<int>{0, 21}), s.leftbits);
  // The seventh byte is still untouched because the four bits written after sink never left the
  // word.
  const std::vector<uint8_t> want = {0x12, 0x34, 0x56, 0x78, 0x9A, 0x60, kUnwritten};
  EXPECT_EQ(std::vector<uint8_t>(buf.begin(), buf.begin() + 7), want);

  // deinit passes the store function's status on.
  tavo_bsw_init(&s.bsw, buf.data(), 10, LoggedSink::store);
  tavo_bsw_write(&s.bsw, 1, 8);
  EXPECT_EQ(tavo_bsw_deinit(&s.bsw), 7);
  EXPECT_EQ(buf[0], 1);
}

TEST(BitWriter, CodewordSizes) {
  struct {
    uint32_t v;
    int size;
  } const kUe[] = {{0, 1},
                   {1, 3},
                   {2, 3},
                   {3, 5},
                   {6, 5},
                   {7, 7},
                   {254, 15},
                   {255, 17},
                   {65534, 31},
                   {65535, 33},
                   {0xFFFFFFFEu, 63},
                   {0xFFFFFFFFu, 65}};
  // A code for v has 2 * z + 1 bits, z being the position of the top bit of v + 1: 254 gives 255,
  // z = 7 and 15 bits, 255 gives 256, z = 8 and 17 bits. For 0xFFFFFFFF the sum is 2^32, which
  // needs more than 32 bits.
  for (const auto &c : kUe) EXPECT_EQ(tavo_bsw_size_ue(c.v), c.size) << c.v;
  struct {
    int v;
    int size;
  } const kSe[] = {{0, 1},      {1, 3},       {-1, 3},       {2, 5},         {-2, 5},
                   {32767, 31}, {-32767, 31}, {INT_MAX, 63}, {-INT_MAX, 63}, {INT_MIN, 65}};
  // Positive v is coded as 2v - 1, others as -2v. INT_MIN thus becomes 2^32, one step beyond the
  // unsigned range, and takes 65 bits.
  for (const auto &c : kSe) EXPECT_EQ(tavo_bsw_size_se(c.v), c.size) << c.v;
}

// The sizes agree with the bits written, and the bits written with the codeword's
// definition, for values across the whole 32-bit range.
TEST(BitWriter, ExpGolombAgainstModel) {
  tavo::test::Rng rng(11);
  std::vector<uint32_t> values;
  for (int z = 0; z <= 32; z++) {
    // The smallest value with z leading zeros in its code; the one below it is the largest with z
    // - 1. Each length is thus tested at both ends. The 64-bit shift is needed for z = 32.
    const uint64_t lo = (uint64_t{1} << z) - 1;
    values.push_back(static_cast<uint32_t>(lo));
    // For z = 0 there is no value below, and the subtraction would wrap around.
    if (lo > 0) values.push_back(static_cast<uint32_t>(lo - 1));
  }
  for (int i = 0; i < 300; i++) values.push_back(static_cast<uint32_t>(rng.bits(rng.range(0, 32))));
  for (uint32_t v : values) {
    for (int se = 0; se < 2; se++) {
      // The same 32 bits taken as signed, so 0x80000000 also tests INT_MIN.
      const int sv = static_cast<int>(v);
      std::vector<uint8_t> buf(20, 0);
      tavo_bsw w;
      tavo_bsw_init(&w, buf.data(), 20, nullptr);
      tavo_bsw_write(&w, 1, 3);  // off the word boundary
      ASSERT_EQ(se ? tavo_bsw_write_se(&w, sv) : tavo_bsw_write_ue(&w, v), 0);
      // Stored bytes plus the used part of the word, less the 3 bits of the prefix. For v = 0
      // nothing is stored and 28 bits are free: 32 - 28 - 3 = 1.
      const int bits = static_cast<int>(8 * (w.cur - w.beg)) + 32 - w.leftbits - 3;
      ASSERT_EQ(bits, se ? tavo_bsw_size_se(sv) : tavo_bsw_size_ue(v)) << v;
      // Has to follow the count, because sink pads to a whole byte and sets leftbits back to 32,
      // which loses the length of the codeword.
      ASSERT_EQ(tavo_bsw_sink(&w), 0);
      tavo::test::BitString model;
      model.put(1, 3);
      if (se)
        model.put_se(sv);
      else
        model.put_ue(v);
      const std::vector<uint8_t> want = model.bytes();
      ASSERT_EQ(std::vector<uint8_t>(buf.begin(), buf.begin() + want.size()), want) << v;
    }
  }
}

}  // namespace
