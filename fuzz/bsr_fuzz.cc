// The bitstream reader on a random buffer under a random sequence of operations,
// checked after each one against a bit-by-bit model: the value it returns, the number
// of bits consumed (8 * (cur - beg) - leftbits), and the word itself, whose unread bits
// must be the stream's next bits with zeros below them. Where the reader leaves a
// result open (Exp-Golomb and unary codes at the end of the data, runs that do not fit
// one refill) only the word's consistency is checked and the model takes the reader's
// position. The buffer ends where its allocation ends; a refill function of the
// caller's kind checks that the reader asks it for 1 to 4 bytes, and may report failure
// early, as a source that runs dry.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <fuzzer/FuzzedDataProvider.h>

#include "bitstream_model.h"
#include "fuzz_check.h"
#include "tavo/bitstream.h"

using tavo::fuzz::Bits;

namespace {

// A refill function of the caller's: it checks that the reader asks for 1 to 4 bytes
// and, where the input says so, reports failure from byte g_limit on, as a caller's
// source that runs dry would. The reader must then behave as on a stream of g_limit
// bytes, except that a peek may still look at the byte at 'cur' without loading it.
int64_t g_limit = INT64_MAX;

int checking_refill(tavo_bsr *bsr, int bytes) {
  FUZZ_CHECK(bytes >= 1 && bytes <= 4, "refill asked for %d bytes", bytes);
  const int64_t left = g_limit - (bsr->cur - bsr->beg);
  if (left <= 0) {
    bsr->code = 0;
    bsr->leftbits = 0;
    return 1;
  }
  return tavo_bsr_flush(bsr, left < bytes ? static_cast<int>(left) : bytes);
}

struct Reader {
  tavo_bsr bsr;
  Bits bits;
  int64_t pos = 0;  // bits consumed, as the model has it

  int64_t loaded() const { return bsr.cur - bsr.beg; }
  int64_t left() const { return 8 * loaded() - pos; }
  bool at_end() const { return loaded() == bits.size; }
  // The end of what the word holds plus one refill of 4 bytes.
  int64_t reach() const {
    const int64_t l = loaded() + 4;
    return 8 * (l < bits.size ? l : bits.size);
  }
  int64_t reader_pos() const { return 8 * loaded() - bsr.leftbits; }

  void check_word(const char *op) const {
    FUZZ_CHECK(loaded() >= 0 && loaded() <= bits.size, "%s: cur outside the buffer", op);
    FUZZ_CHECK(bsr.leftbits <= 32, "%s: leftbits %d", op, bsr.leftbits);
    const int n = bsr.leftbits;
    if (n <= 0) {
      FUZZ_CHECK(bsr.code == 0, "%s: word 0x%08x with leftbits %d", op, bsr.code, n);
      return;
    }
    const uint64_t want = bits.get(reader_pos(), n) << (32 - n);
    FUZZ_CHECK(bsr.code == want, "%s: word 0x%08x, want 0x%08llx (leftbits %d, pos %lld)", op,
               bsr.code, static_cast<unsigned long long>(want), n,
               static_cast<long long>(reader_pos()));
  }

  // After an operation whose position the model predicted.
  void check_pos(const char *op) const {
    FUZZ_CHECK(reader_pos() == pos, "%s: %lld bits consumed, want %lld", op,
               static_cast<long long>(reader_pos()), static_cast<long long>(pos));
  }
};

// The bits of an n-bit peek that the model knows: all of them, except that with a
// refill that runs dry early the byte at 'cur' may show through past its end.
uint64_t peek_mask(const Reader &r, int n) {
  if (g_limit == INT64_MAX) return ~uint64_t{0};
  int64_t known = 8 * r.bits.size - r.pos;
  known = known < 0 ? 0 : known > n ? n : known;
  return known == 0 ? 0 : ((uint64_t{1} << known) - 1) << (n - known);
}

void check_value(const char *op, uint64_t got, uint64_t want) {
  FUZZ_CHECK(got == want, "%s: got 0x%llx, want 0x%llx", op, static_cast<unsigned long long>(got),
             static_cast<unsigned long long>(want));
}

// Exp-Golomb codeword at the model's position: defined when it lies within the data and
// has at most 31 leading zeros. Returns false when it is not defined.
bool model_ue(const Reader &r, uint32_t *value, int64_t *length) {
  const int64_t stop = 8 * r.bits.size;
  if (r.left() < 0) return false;
  const int64_t z = r.bits.run(r.pos, 0, stop);
  if (z > 31 || r.pos + 2 * z + 1 > stop) return false;
  *value = static_cast<uint32_t>((uint64_t{1} << z) - 1 + r.bits.get(r.pos + z + 1, z));
  *length = 2 * z + 1;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int len = in.ConsumeIntegralInRange(0, 64);
  // Default, checking, running dry before the buffer ends.
  const int refill = in.ConsumeIntegralInRange(0, 2);
  const bool own_refill = refill > 0;
  uint8_t *buf = static_cast<uint8_t *>(malloc(len ? len : 1));
  for (int i = 0; i < len; i++) buf[i] = in.ConsumeIntegral<uint8_t>();

  g_limit = refill == 2 ? in.ConsumeIntegralInRange(0, len) : INT64_MAX;
  auto stream = [len](int from) {
    const int64_t n = len - from;
    return n < g_limit ? n : g_limit;
  };
  Reader r;
  r.bits = {buf, stream(0)};
  tavo_bsr_init(&r.bsr, buf, len, own_refill ? checking_refill : nullptr);
  FUZZ_CHECK(r.bsr.leftbits == 0 && r.bsr.code == 0 && r.bsr.cur == buf && r.bsr.beg == buf &&
                 r.bsr.end == buf + len - 1 && r.bsr.size == len,
             "init");

  while (in.remaining_bytes() > 0) {
    const int op = in.ConsumeIntegralInRange(0, 12);
    const char *name = "?";
    bool defined = true;
    switch (op) {
      case 0: {
        name = "read";
        const int n = in.ConsumeIntegralInRange(1, 32);
        uint64_t want;
        if (r.left() < n && r.at_end()) {
          want = 0xFFFFFFFFu;
          r.pos = 8 * r.loaded();  // the word is emptied, its bits lost
        } else {
          want = r.bits.get(r.pos, n);
          r.pos += n;
        }
        check_value(name, tavo_bsr_read(&r.bsr, n), want);
        break;
      }
      case 1: {
        name = "read1";
        int want = -1;
        if (!(r.left() == 0 && r.at_end())) want = r.bits.bit(r.pos++);
        check_value(name, static_cast<uint64_t>(tavo_bsr_read1(&r.bsr)),
                    static_cast<uint64_t>(want));
        break;
      }
      case 2: {
        name = "skip";
        const int n = in.ConsumeIntegralInRange(0, 32);
        if (r.left() < n && r.at_end()) {
          r.pos = 8 * r.loaded();
        } else {
          r.pos += n;
        }
        tavo_bsr_skip(&r.bsr, n);
        break;
      }
      case 3: {
        name = "peek";
        const int n = in.ConsumeIntegralInRange(1, 32);
        const uint64_t mask = peek_mask(r, n);
        check_value(name, tavo_bsr_peek(&r.bsr, n) & mask, r.bits.get(r.pos, n) & mask);
        break;
      }
      case 4: {
        name = "skip_peek";
        const int n = in.ConsumeIntegralInRange(0, 32), m = in.ConsumeIntegralInRange(1, 32);
        uint64_t want = 0, mask = ~uint64_t{0};
        if (r.left() < n && r.at_end()) {
          r.pos = 8 * r.loaded();
        } else {
          r.pos += n;
          want = r.bits.get(r.pos, m);
          mask = peek_mask(r, m);
        }
        check_value(name, tavo_bsr_skip_peek(&r.bsr, n, m) & mask, want & mask);
        break;
      }
      case 5: {
        name = "skip_align8";
        r.pos += r.left() & 7;
        tavo_bsr_skip_align8(&r.bsr);
        break;
      }
      case 6: {
        name = "read_align8";
        const int k = static_cast<int>(r.left() & 7);
        const uint64_t want = r.bits.get(r.pos, k);
        r.pos += k;
        int cnt = -1;
        check_value(name, static_cast<uint64_t>(tavo_bsr_read_align8(&r.bsr, &cnt)), want);
        FUZZ_CHECK(cnt == k, "read_align8: count %d, want %d", cnt, k);
        break;
      }
      case 7:
      case 8: {
        const bool se = op == 8;
        name = se ? "read_se" : "read_ue";
        uint32_t v;
        int64_t length;
        defined = model_ue(r, &v, &length);
        const uint32_t got =
            se ? static_cast<uint32_t>(tavo_bsr_read_se(&r.bsr)) : tavo_bsr_read_ue(&r.bsr);
        if (defined) {
          const int64_t s = v & 1 ? (int64_t{v} + 1) / 2 : -(int64_t{v} / 2);
          check_value(name, got, se ? static_cast<uint32_t>(s) : v);
          r.pos += length;
        }
        break;
      }
      case 9: {
        name = "read_te";
        const int range = in.ConsumeIntegralInRange(-1, 3);
        uint32_t v = 0;
        int64_t length = 0;
        if (range > 1) {
          defined = model_ue(r, &v, &length);
        } else if (range == 1) {
          const int bit = r.left() == 0 && r.at_end() ? -1 : r.bits.bit(r.pos);
          v = static_cast<uint32_t>(1 - bit);
          length = bit < 0 ? 0 : 1;
        }
        const uint32_t got = static_cast<uint32_t>(tavo_bsr_read_te(&r.bsr, range));
        if (defined) {
          check_value(name, got, v);
          r.pos += length;
        }
        break;
      }
      case 10: {
        name = "read_un";
        // The run's zero must lie within the word or the one refill that follows.
        const int64_t ones = r.bits.run(r.pos, 1, r.reach());
        const int64_t zero = r.pos + ones;
        defined = r.left() >= 0 && zero < r.reach();
        const int got = tavo_bsr_read_un(&r.bsr);
        if (defined) {
          check_value(name, static_cast<uint64_t>(got), static_cast<uint64_t>(ones));
          r.pos = zero + 1;
        }
        break;
      }
      case 11: {
        name = "read_tu";
        const int max = in.ConsumeIntegralInRange(1, 31);
        const int64_t ones = r.bits.run(r.pos, 1, r.pos + max);
        const int64_t need = ones < max ? r.pos + ones + 1 : r.pos + max;
        defined = r.left() >= 0 && need <= r.reach();
        const int got = tavo_bsr_read_tu(&r.bsr, max);
        if (defined) {
          check_value(name, static_cast<uint64_t>(got), static_cast<uint64_t>(ones));
          r.pos = ones < max ? r.pos + ones + 1 : r.pos + max;
        } else {
          FUZZ_CHECK(got >= 0 && got <= max, "read_tu(%d) gave %d", max, got);
        }
        break;
      }
      case 12: {
        name = "init";
        const int from = in.ConsumeIntegralInRange(0, len);
        tavo_bsr_init(&r.bsr, buf + from, len - from, own_refill ? checking_refill : nullptr);
        r.bits = {buf + from, stream(from)};
        r.pos = 0;
        break;
      }
    }
    r.check_word(name);
    if (defined) {
      r.check_pos(name);
    } else {
      r.pos = r.reader_pos();
    }
  }
  free(buf);
  return 0;
}
