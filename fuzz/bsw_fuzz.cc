// The bitstream writer under a random sequence of writes into a buffer of random size,
// against a model of the bits written and of the room rule (a word is stored only while
// more than 4 bytes are free, so the last byte is never written). What it produced is
// then read back with the reader, value by value. The buffer ends where its allocation
// ends; a store function of the caller's kind checks the room before each call.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <limits>
#include <vector>

#include "bitstream_model.h"
#include "fuzz_check.h"
#include "tavo/bitstream.h"

using tavo::fuzz::ue_length;

namespace {

constexpr uint8_t kUnwritten = 0xA5;

int g_store_status = 0;  // what the caller's store function reports

int checking_store(tavo_bsw *bsw) {
  const int k = (39 - bsw->leftbits) / 8;
  FUZZ_CHECK(k >= 0 && k <= 4, "store with leftbits %d", bsw->leftbits);
  FUZZ_CHECK(bsw->end - bsw->cur >= k, "store of %d bytes with %d free", k,
             static_cast<int>(bsw->end - bsw->cur + 1));
  for (int i = 0; i < k; i++) {
    *bsw->cur++ = static_cast<unsigned char>(bsw->code >> 24);
    bsw->code <<= 8;
  }
  return g_store_status;
}

enum Kind { kBit, kBits, kUe, kSe, kTe, kAlign };

// One write as the reader must give it back.
struct Item {
  Kind kind;
  uint32_t value;
  int n;  // bits for kBits, range for kTe
};

// The writer's stream as the model has it.
struct Model {
  std::vector<int> bits;
  int size;         // buffer bytes
  int stored = 0;   // bytes stored
  int pending = 0;  // bits in the word
  bool failed = false;

  // Appends one bit; false when the word it completes does not fit.
  bool put(int b) {
    bits.push_back(b);
    if (++pending < 32) return true;
    if (size - 1 - stored < 4) return false;
    stored += 4;
    pending = 0;
    return true;
  }
  bool put(uint64_t v, int n) {
    for (int i = n - 1; i >= 0; i--)
      if (!put(static_cast<int>(v >> i & 1))) return false;
    return true;
  }
  bool put_ue(uint64_t v) {
    const int length = ue_length(v);
    return put(0, length / 2) && put(v + 1, length / 2 + 1);
  }
};

uint64_t se_code(int v) { return v > 0 ? 2 * uint64_t(v) - 1 : 2 * -int64_t(v); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int len = in.ConsumeIntegralInRange(0, 48);
  const bool own_store = in.ConsumeBool();
  g_store_status = own_store ? in.ConsumeIntegralInRange(-3, 3) : 0;
  uint8_t *buf = static_cast<uint8_t *>(malloc(len ? len : 1));
  memset(buf, kUnwritten, len);

  tavo_bsw bsw;
  tavo_bsw_init(&bsw, buf, len, own_store ? checking_store : nullptr);
  Model m;
  m.size = len;
  std::vector<Item> items;

  while (in.remaining_bytes() > 0 && !m.failed) {
    int ret = 0;
    bool ok = true;
    switch (in.ConsumeIntegralInRange(0, 5)) {
      case 0: {
        const int b = in.ConsumeIntegral<int>();
        ret = tavo_bsw_write1(&bsw, b);
        ok = m.put(b & 1);
        items.push_back({kBit, uint32_t(b & 1), 1});
        break;
      }
      case 1: {
        const int n = in.ConsumeIntegralInRange(1, 32);
        const int v = in.ConsumeIntegral<int>();
        ret = tavo_bsw_write(&bsw, v, n);
        const uint32_t low = n == 32 ? uint32_t(v) : uint32_t(v) & ((1u << n) - 1);
        ok = m.put(low, n);
        items.push_back({kBits, low, n});
        break;
      }
      case 2: {
        const uint32_t v = in.ConsumeBool() ? in.ConsumeIntegralInRange<uint32_t>(0, 300)
                                            : in.ConsumeIntegral<uint32_t>();
        FUZZ_CHECK(tavo_bsw_size_ue(v) == ue_length(v), "size_ue(%u) = %d", v, tavo_bsw_size_ue(v));
        ret = tavo_bsw_write_ue(&bsw, v);
        ok = m.put_ue(v);
        items.push_back({kUe, v, 0});
        break;
      }
      case 3: {
        // Every value but INT_MIN, whose codeword would need a 33-bit ue value.
        const int v = in.ConsumeBool()
                          ? in.ConsumeIntegralInRange(-300, 300)
                          : in.ConsumeIntegralInRange(std::numeric_limits<int>::min() + 1,
                                                      std::numeric_limits<int>::max());
        FUZZ_CHECK(tavo_bsw_size_se(v) == ue_length(se_code(v)), "size_se(%d) = %d", v,
                   tavo_bsw_size_se(v));
        ret = tavo_bsw_write_se(&bsw, v);
        ok = m.put_ue(se_code(v));
        items.push_back({kSe, uint32_t(v), 0});
        break;
      }
      case 4: {
        const int range = in.ConsumeIntegralInRange(-1, 3);
        const int v = in.ConsumeIntegralInRange(0, 300);
        ret = tavo_bsw_write_te(&bsw, v, range);
        if (range > 1) ok = m.put_ue(uint32_t(v));
        if (range == 1) ok = m.put(1 - (v & 1));
        items.push_back({kTe, uint32_t(range == 1 ? v & 1 : range > 1 ? v : 0), range});
        break;
      }
      case 5: {
        // A sink in the middle: the stream is padded to a byte and goes on from there.
        const int k = (m.pending + 7) / 8;
        const bool fits = len - 1 - m.stored >= k;
        ret = tavo_bsw_sink(&bsw);
        ok = fits;
        if (fits) {
          m.stored += k;
          while (m.bits.size() % 8) m.bits.push_back(0);
          m.pending = 0;
          items.push_back({kAlign, 0, 0});
        }
        break;
      }
    }
    FUZZ_CHECK(ret == (ok ? 0 : -1), "write gave %d, want %d (stored %d of %d bytes)", ret,
               ok ? 0 : -1, m.stored, len);
    if (!ok) m.failed = true;
    if (ok)
      FUZZ_CHECK(bsw.cur - bsw.beg == m.stored && 32 - bsw.leftbits == m.pending,
                 "writer at %d bytes + %d bits, want %d + %d", int(bsw.cur - bsw.beg),
                 32 - bsw.leftbits, m.stored, m.pending);
  }
  FUZZ_CHECK(buf[len ? len - 1 : 0] == kUnwritten || len == 0, "the last byte was written");
  if (m.failed) {
    free(buf);
    return 0;
  }

  // Complete the stream and compare its bytes.
  const int k = (m.pending + 7) / 8;
  const bool fits = len - 1 - m.stored >= k;
  // The sink ignores the store function's status; deinit passes it on.
  const bool deinit = in.ConsumeBool();
  const int ret = deinit ? tavo_bsw_deinit(&bsw) : tavo_bsw_sink(&bsw);
  const int want = !fits ? -1 : deinit ? g_store_status : 0;
  FUZZ_CHECK(ret == want, "final store gave %d, want %d", ret, want);
  if (fits) m.stored += k;
  while (m.bits.size() % 8) m.bits.push_back(0);
  FUZZ_CHECK(bsw.cur - bsw.beg == m.stored, "%d bytes stored, want %d", int(bsw.cur - bsw.beg),
             m.stored);
  for (int i = 0; i < m.stored; i++) {
    int want = 0;
    for (int b = 0; b < 8; b++) want = want << 1 | m.bits[8 * i + b];
    FUZZ_CHECK(buf[i] == want, "byte %d: 0x%02x, want 0x%02x", i, buf[i], want);
  }
  for (int i = m.stored; i < len; i++)
    FUZZ_CHECK(buf[i] == kUnwritten, "byte %d written past the stream", i);
  if (!fits) {
    free(buf);
    return 0;
  }

  // Read everything back.
  tavo_bsr bsr;
  tavo_bsr_init(&bsr, buf, m.stored, nullptr);
  for (size_t i = 0; i < items.size(); i++) {
    const Item &it = items[i];
    uint32_t got = 0;
    switch (it.kind) {
      case kBit: got = uint32_t(tavo_bsr_read1(&bsr)); break;
      case kBits: got = tavo_bsr_read(&bsr, it.n); break;
      case kUe: got = tavo_bsr_read_ue(&bsr); break;
      case kSe: got = uint32_t(tavo_bsr_read_se(&bsr)); break;
      case kTe: got = uint32_t(tavo_bsr_read_te(&bsr, it.n)); break;
      case kAlign: tavo_bsr_skip_align8(&bsr); break;
    }
    FUZZ_CHECK(got == it.value, "item %zu (kind %d) read back as 0x%x, want 0x%x", i, int(it.kind),
               got, it.value);
    // The reader decodes codewords of more than 63 bits by a rule of its own; the
    // position after one is not fixed.
    if ((it.kind == kUe && it.value == 0xFFFFFFFFu)) break;
  }
  free(buf);
  return 0;
}
