// Random streams: writer and reader against the bit model, and the reader's inline
// refills against the refill function. Buffers end at an unmapped page, so a read or
// write of a byte outside them faults.
#include <string.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "bit_model.h"
#include "common/guarded.h"
#include "common/rng.h"
#include "reader_ops.h"
#include "tavo/bitstream.h"

namespace {

using tavo::test::BitString;
using tavo::test::BitView;
using tavo::test::Op;
using tavo::test::PageEndBuffer;
using tavo::test::Rng;
using tavo::test::Step;

int64_t consumed(const tavo_bsr &r) { return 8 * (r.cur - r.beg) - r.leftbits; }

// Behaves as the default refill, but being another function it keeps the reader off its
// inline refills: every refill goes through the function pointer.
int same_as_default(tavo_bsr *bsr, int bytes) { return tavo_bsr_flush(bsr, bytes); }

// Two readers on the same buffer, one with the default refill and one with
// same_as_default, must agree on every result and every field after every call.
class ReaderPair {
 public:
  ReaderPair(const uint8_t *buf, int size) {
    tavo_bsr_init(&fast_, buf, size, nullptr);
    tavo_bsr_init(&plain_, buf, size, same_as_default);
  }
  const tavo_bsr &state() const { return fast_; }

  int64_t run(const Step &s, int *count = nullptr) {
    int count2 = -1;
    const int64_t v = tavo::test::run_op(&fast_, s, count);
    const int64_t v2 = tavo::test::run_op(&plain_, s, &count2);
    EXPECT_EQ(v, v2) << describe(s);
    EXPECT_EQ(fast_.code, plain_.code) << describe(s);
    EXPECT_EQ(fast_.leftbits, plain_.leftbits) << describe(s);
    EXPECT_EQ(fast_.cur - fast_.beg, plain_.cur - plain_.beg) << describe(s);
    if (count) EXPECT_EQ(*count, count2) << describe(s);
    return v;
  }

  static std::string describe(const Step &s) {
    return "op " + std::to_string(static_cast<int>(s.op)) + " (" + std::to_string(s.a) + ", " +
           std::to_string(s.b) + ")";
  }

 private:
  tavo_bsr fast_, plain_;
};

// ---- Write, then read back ------------------------------------------------------

enum class Kind { kBits, kBit, kUe, kSe, kTe };
struct Field {
  Kind kind;
  int64_t value;
  int n;  // bits of kBits, range of kTe
};

Field random_field(Rng &rng) {
  switch (rng.range(0, 5)) {
    case 0: {
      const int n = rng.range(1, 32);
      return {Kind::kBits, static_cast<int64_t>(rng.bits(n)), n};
    }
    case 1: return {Kind::kBit, static_cast<int64_t>(rng.bits(1)), 1};
    case 2: {
      // Mostly the range of video syntax, sometimes codewords of up to 63 bits.
      uint64_t v = rng.bits(rng.range(0, 16));
      if (rng.range(0, 9) == 0) v = rng.bits(32) >> rng.range(0, 15);
      return {Kind::kUe, static_cast<int64_t>(std::min<uint64_t>(v, 0xFFFFFFFEu)), 0};
    }
    case 3: {
      const int64_t mag =
          rng.range(0, 9) == 0 ? static_cast<int64_t>(rng.bits(31)) : rng.range(0, 32767);
      return {Kind::kSe, rng.coin() ? mag : -mag, 0};
    }
    default: {
      const int range = rng.range(0, 4);
      return {Kind::kTe,
              range == 1 ? static_cast<int64_t>(rng.bits(1)) : static_cast<int64_t>(rng.bits(8)),
              range};
    }
  }
}

void model_put(BitString &m, const Field &f) {
  switch (f.kind) {
    case Kind::kBits: m.put(static_cast<uint64_t>(f.value), f.n); break;
    case Kind::kBit: m.put(static_cast<uint64_t>(f.value), 1); break;
    case Kind::kUe: m.put_ue(static_cast<uint64_t>(f.value)); break;
    case Kind::kSe: m.put_se(f.value); break;
    case Kind::kTe:
      if (f.n > 1) m.put_ue(static_cast<uint64_t>(f.value));
      if (f.n == 1) m.put(1 - f.value, 1);
      break;
  }
}

int writer_put(tavo_bsw *w, const Field &f, Rng &rng) {
  switch (f.kind) {
    case Kind::kBits:
      // Bits above the n written ones must not matter.
      return tavo_bsw_write(
          w, static_cast<int>(static_cast<uint32_t>(f.value) | (f.n < 32 ? rng.u32() << f.n : 0)),
          f.n);
    case Kind::kBit: return tavo_bsw_write1(w, static_cast<int>(f.value) | (rng.range(0, 3) << 1));
    case Kind::kUe: return tavo_bsw_write_ue(w, static_cast<uint32_t>(f.value));
    case Kind::kSe: return tavo_bsw_write_se(w, static_cast<int>(f.value));
    case Kind::kTe: return tavo_bsw_write_te(w, static_cast<int>(f.value), f.n);
  }
  return 0;
}

// Reads f back, through one of the operations that can take it.
int64_t reader_get(ReaderPair &r, const Field &f, Rng &rng) {
  switch (f.kind) {
    case Kind::kBits:
      if (rng.coin()) {
        const int64_t v = r.run({Op::kPeek, f.n, 0, 0, 0, 0});
        r.run({Op::kSkip, f.n, 0, 0, 0, 0});
        return v;
      }
      return r.run({Op::kRead, f.n, 0, 0, 0, 0});
    case Kind::kBit: return r.run({rng.coin() ? Op::kRead1 : Op::kRead, 1, 0, 0, 0, 0});
    case Kind::kUe: return static_cast<uint32_t>(r.run({Op::kUe, 0, 0, 0, 0, 0}));
    case Kind::kSe: return r.run({Op::kSe, 0, 0, 0, 0, 0});
    case Kind::kTe: return r.run({Op::kTe, f.n, 0, 0, 0, 0});
  }
  return 0;
}

// Mixed fields through writer and reader, after a prefix of every length from 0 to 63
// bits so that every field kind starts at every offset of the word and of the byte.
TEST(BitstreamRandom, WriteThenReadAtEveryBitOffset) {
  for (int offset = 0; offset < 64; offset++) {
    for (int trial = 0; trial < 3; trial++) {
      Rng rng(1000 * offset + trial);
      std::vector<Field> fields;
      for (int i = rng.range(1, 60); i > 0; i--) fields.push_back(random_field(rng));
      BitString model;
      // The prefix, written in pieces of 1 to 32 bits.
      std::vector<std::pair<uint32_t, int>> prefix;
      for (int done = 0; done < offset;) {
        const int n = std::min(offset - done, rng.range(1, 32));
        prefix.push_back({rng.u32(), n});
        model.put(prefix.back().first & (0xFFFFFFFFu >> (32 - n)), n);
        done += n;
      }
      std::vector<size_t> ends;  // model position after each field
      for (const Field &f : fields) {
        model_put(model, f);
        ends.push_back(model.size());
      }
      const std::vector<uint8_t> want = model.bytes();
      const size_t S = want.size();
      SCOPED_TRACE("offset " + std::to_string(offset) + " trial " + std::to_string(trial));

      // The writer, on exactly S + 1 bytes: every call succeeds and the last byte stays.
      for (int extra : {1, 0}) {
        PageEndBuffer out(S + extra);
        tavo_bsw w;
        tavo_bsw_init(&w, out.data(), static_cast<int>(S + extra), nullptr);
        Rng wr(offset * 7 + trial);
        bool failed = false;
        for (const auto &piece : prefix)
          failed |= tavo_bsw_write(&w, static_cast<int>(piece.first), piece.second) != 0;
        for (const Field &f : fields) failed |= writer_put(&w, f, wr) != 0;
        failed |= tavo_bsw_sink(&w) != 0;
        if (extra == 0) {
          // A stream of S bytes does not fit S bytes.
          EXPECT_TRUE(failed);
          continue;
        }
        ASSERT_FALSE(failed);
        ASSERT_EQ(static_cast<size_t>(w.cur - w.beg), S);
        ASSERT_EQ(memcmp(out.data(), want.data(), S), 0);
        EXPECT_EQ(out.data()[S], tavo::test::kGuardByte);
      }

      // The reader, on exactly the S bytes.
      PageEndBuffer in(S);
      if (S) memcpy(in.data(), want.data(), S);
      ReaderPair r(in.data(), static_cast<int>(S));
      for (int done = 0; done < offset;) {
        const int n = std::min(offset - done, 32);
        r.run({Op::kSkip, n, 0, 0, 0, 0});
        done += n;
      }
      ASSERT_EQ(consumed(r.state()), offset);
      for (size_t i = 0; i < fields.size(); i++) {
        const Field &f = fields[i];
        int64_t want_value = f.value;
        if (f.kind == Kind::kTe && f.n < 1) want_value = 0;
        ASSERT_EQ(reader_get(r, f, rng), want_value)
            << "field " << i << " kind " << static_cast<int>(f.kind);
        ASSERT_EQ(consumed(r.state()), static_cast<int64_t>(ends[i])) << "field " << i;
      }
      // On past the end: nothing outside the buffer may be touched.
      for (int i = 0; i < 8; i++) {
        r.run({Op::kUe, 0, 0, 0, 0, 0});
        r.run({Op::kRead, 32, 0, 0, 0, 0});
        r.run({Op::kPeek, 32, 0, 0, 0, 0});
        r.run({Op::kUn, 0, 0, 0, 0, 0});
      }
    }
  }
}

// ---- Random calls on random buffers, far past their end -------------------------

uint8_t random_byte(Rng &rng, int flavour) {
  // Flavour 1 gives long runs of zeros and ones: long codewords, unary runs across
  // words, empty refills.
  if (flavour == 1) {
    const int k = rng.range(0, 9);
    if (k < 3) return 0x00;
    if (k < 5) return 0xFF;
  }
  return static_cast<uint8_t>(rng.bits(8));
}

Step random_step(Rng &rng) {
  const Op op = static_cast<Op>(rng.range(0, tavo::test::kOps - 1));
  switch (op) {
    case Op::kRead:
    case Op::kPeek: return {op, rng.range(1, 32), 0, 0, 0, 0};
    case Op::kSkip: return {op, rng.range(0, 32), 0, 0, 0, 0};
    case Op::kSkipPeek: return {op, rng.range(0, 32), rng.range(1, 32), 0, 0, 0};
    case Op::kTe: return {op, rng.range(-1, 4), 0, 0, 0, 0};
    case Op::kTu: return {op, rng.range(1, 31), 0, 0, 0, 0};
    default: return {op, 0, 0, 0, 0, 0};
  }
}

// What the model says about a call at position p (bits consumed) with t unread bits in
// the word, where the result is defined: true and the value and the position after it.
bool model_step(const BitView &m, int64_t p, int t, const Step &s, int64_t *value, int64_t *after) {
  const int64_t total = static_cast<int64_t>(m.nbits());
  auto fits = [&](int64_t bits) { return p + bits <= total; };
  *after = p;
  switch (s.op) {
    case Op::kRead:
    case Op::kSkip:
      if (!fits(s.a)) return false;
      *value = s.op == Op::kRead ? static_cast<int64_t>(m.bits(p, s.a)) : 0;
      *after = p + s.a;
      return true;
    case Op::kRead1:
      if (!fits(1)) return false;
      *value = m.bit(p);
      *after = p + 1;
      return true;
    case Op::kPeek: *value = static_cast<int64_t>(m.bits(p, s.a)); return true;
    case Op::kSkipPeek:
      if (!fits(s.a)) return false;
      *value = static_cast<int64_t>(m.bits(p + s.a, s.b));
      *after = p + s.a;
      return true;
    case Op::kSkipAlign:
    case Op::kReadAlign: {
      if (t < 0) return false;
      const int r = static_cast<int>((8 - p % 8) % 8);
      *value = s.op == Op::kReadAlign ? static_cast<int64_t>(m.bits(p, r)) : 0;
      *after = p + r;
      return true;
    }
    case Op::kTe:
      if (s.a < 1) {
        *value = 0;
        return true;
      }
      if (s.a == 1) {
        if (!fits(1)) return false;
        *value = 1 - m.bit(p);
        *after = p + 1;
        return true;
      }
      [[fallthrough]];
    case Op::kUe:
    case Op::kSe: {
      const int64_t z = static_cast<int64_t>(m.run(p, 0));
      if (z > 31 || !fits(2 * z + 1)) return false;
      const uint64_t k = (uint64_t{1} << z) - 1 + m.bits(p + z + 1, static_cast<int>(z));
      *value = static_cast<int64_t>(k);
      if (s.op == Op::kTe) *value = static_cast<int32_t>(static_cast<uint32_t>(k));
      if (s.op == Op::kSe)
        *value = (k & 1) ? static_cast<int64_t>((k + 1) / 2) : -static_cast<int64_t>(k / 2);
      *after = p + 2 * z + 1;
      return true;
    }
    case Op::kUn: {
      const int64_t ones = static_cast<int64_t>(m.run(p, 1));
      // The zero must lie in the word or in the 32 bits of one refill.
      if (!fits(ones + 1) || (ones >= t && ones - std::max(t, 0) > 31)) return false;
      *value = ones;
      *after = p + ones + 1;
      return true;
    }
    case Op::kTu: {
      const int64_t ones = static_cast<int64_t>(m.run(p, 1));
      const int64_t v = std::min<int64_t>(ones, s.a);
      const int64_t len = v + (ones < s.a ? 1 : 0);
      if (!fits(len)) return false;
      *value = v;
      *after = p + len;
      return true;
    }
  }
  return false;
}

TEST(BitstreamRandom, ReaderCallsPastTheEndOfRandomBuffers) {
  Rng rng(77);
  for (int trial = 0; trial < 600; trial++) {
    const int size = rng.range(0, 48);
    const int flavour = trial % 2;
    PageEndBuffer buf(size);
    for (int i = 0; i < size; i++) buf.data()[i] = random_byte(rng, flavour);
    const BitView model(buf.data(), size);
    ReaderPair r(buf.data(), size);
    SCOPED_TRACE("trial " + std::to_string(trial) + " size " + std::to_string(size));
    for (int i = 0; i < 400 && consumed(r.state()) < 8 * size + 96; i++) {
      const Step s = random_step(rng);
      const int64_t p = consumed(r.state());
      const int t = r.state().leftbits;
      int count = -1;
      const int64_t v = r.run(s, &count);
      int64_t want, after;
      if (model_step(model, p, t, s, &want, &after)) {
        ASSERT_EQ(v, want) << ReaderPair::describe(s) << " at " << p;
        ASSERT_EQ(consumed(r.state()), after) << ReaderPair::describe(s) << " at " << p;
        if (s.op == Op::kReadAlign) ASSERT_EQ(count, after - p);
      }
      // The record's invariants, defined or not.
      const tavo_bsr &st = r.state();
      ASSERT_LE(st.leftbits, 32);
      ASSERT_GE(st.leftbits, -32);
      if (st.leftbits < 32)
        ASSERT_EQ(st.code & (0xFFFFFFFFu >> std::max(st.leftbits, 0)), 0u)
            << ReaderPair::describe(s);
      ASSERT_GE(st.cur, st.beg);
      ASSERT_LE(st.cur - st.beg, size);
      if (HasFailure()) return;
    }
  }
}

// Codewords far outside the range of video syntax still come back whole, at every
// position in the word.
TEST(BitstreamRandom, LongExpGolombCodewords) {
  const uint32_t kValues[] = {65535,      65536,       0x1FFFF,    0x12345678,
                              0x7FFFFFFF, 0x80000000u, 0xFFFFFFFEu};
  for (uint32_t v : kValues) {
    for (int offset = 0; offset < 64; offset++) {
      std::vector<uint8_t> buf(32, 0);
      tavo_bsw w;
      tavo_bsw_init(&w, buf.data(), 32, nullptr);
      for (int i = 0; i < offset; i++) tavo_bsw_write1(&w, 1);
      tavo_bsw_write_ue(&w, v);
      tavo_bsw_write(&w, 0x5, 3);
      tavo_bsw_sink(&w);
      for (int end : {static_cast<int>(w.cur - w.beg), 32}) {
        ReaderPair r(buf.data(), end);
        for (int i = 0; i < offset; i++) r.run({Op::kRead1, 0, 0, 0, 0, 0});
        ASSERT_EQ(static_cast<uint32_t>(r.run({Op::kUe, 0, 0, 0, 0, 0})), v) << offset;
        ASSERT_EQ(r.run({Op::kRead, 3, 0, 0, 0, 0}), 5) << offset;
      }
    }
  }
}

}  // namespace
