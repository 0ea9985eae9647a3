// The ring buffer under random sequences of puts, gets, in-place writes and reads and
// line reads, against a byte-by-byte model of its storage and positions. Line buffers
// are exactly as long as the caller says, at the end of their own allocation.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

#include "fuzz_check.h"
#include "tavo/container.h"

namespace {

// The storage as the ring must hold it, and its two positions.
struct Model {
  std::vector<uint8_t> st;
  int head = 0, tail = 0;

  int size() const { return static_cast<int>(st.size()); }
  int fill() const { return (head - tail + size()) % size(); }
  int free() const { return size() - 1 - fill(); }
  uint8_t at(int i) const { return st[(tail + i) % size()]; }  // i-th filled byte
  void push(uint8_t b) {
    st[head] = b;
    head = (head + 1) % size();
  }
  uint8_t pop() {
    const uint8_t b = st[tail];
    tail = (tail + 1) % size();
    return b;
  }
};

void check_state(const tavo_rbuf *rb, const Model &m) {
  FUZZ_CHECK(rb->head == m.head && rb->tail == m.tail && rb->size == m.size(),
             "head %d tail %d size %d, model %d %d %d", rb->head, rb->tail, rb->size, m.head,
             m.tail, m.size());
  tavo_rbuf *r = const_cast<tavo_rbuf *>(rb);
  const int fillc = m.head >= m.tail ? m.head - m.tail : m.size() - m.tail;
  const int freec = m.head < m.tail ? m.tail - m.head - 1 : m.size() - m.head - (m.tail == 0);
  FUZZ_CHECK(tavo_rbuf_get_fill_len(r) == m.fill() && tavo_rbuf_get_free_len(r) == m.free() &&
                 tavo_rbuf_get_fillc_len(r) == fillc && tavo_rbuf_get_freec_len(r) == freec &&
                 tavo_rbuf_get_tot_len(r) == m.size() - 1 &&
                 tavo_rbuf_is_empty(r) == (m.fill() == 0) &&
                 tavo_rbuf_is_full(r) == (m.free() == 0),
             "lengths at head %d tail %d", m.head, m.tail);
  for (int i = 0; i < m.fill(); i++)
    FUZZ_CHECK(rb->data[(m.tail + i) % m.size()] == m.at(i), "filled byte %d differs", i);
}

// What tavo_rbuf_get_one_line must give for a buffer of 'len' bytes: the line ending in
// CR LF, or nothing.
std::vector<char> model_line(const Model &m, int len) {
  int lf = -1;
  for (int i = 0; i < m.fill(); i++) {
    if (m.at(i) == '\n') {
      lf = i;
      break;
    }
    if (m.at(i) == 0) return {};
  }
  if (lf < 0) return {};
  std::vector<char> line;
  for (int i = 0; i < lf; i++) line.push_back(static_cast<char>(m.at(i)));
  if (lf == 0 || m.at(lf - 1) != '\r') line.push_back('\r');
  line.push_back('\n');
  if (static_cast<int>(line.size()) + 1 > len) return {};
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int ring_size = in.ConsumeIntegralInRange<int>(-1, 300);
  tavo_rbuf *rb = tavo_rbuf_create(ring_size);
  if (ring_size < 2) {
    FUZZ_CHECK(rb == nullptr, "a ring of size %d was created", ring_size);
    return 0;
  }
  FUZZ_CHECK(rb != nullptr, "no ring of size %d", ring_size);
  Model m;
  m.st.assign(ring_size, 0);
  memcpy(rb->data, m.st.data(), ring_size);  // the storage starts out undefined

  // Bytes mostly from a small alphabet, so that lines, CRs and zeros are common.
  auto byte = [&in] {
    static const uint8_t kAlphabet[] = {'a', 'b', '\r', '\n', 0, 'c', '\n', '\r'};
    const uint8_t b = in.ConsumeIntegral<uint8_t>();
    return b < 0xC0 ? kAlphabet[b & 7] : b;
  };

  while (in.remaining_bytes() > 0) {
    switch (in.ConsumeIntegralInRange(0, 5)) {
      case 0: {
        const int n = in.ConsumeIntegralInRange(0, ring_size + 1);
        std::vector<uint8_t> src(n);
        for (auto &b : src) b = byte();
        const int got = tavo_rbuf_put(rb, src.data(), n);
        const int want = n <= m.free() ? n : 0;
        FUZZ_CHECK(got == want, "put %d: got %d, want %d", n, got, want);
        if (got) {
          for (uint8_t b : src) m.push(b);
        }
        break;
      }
      case 1: {
        const int n = in.ConsumeIntegralInRange(0, ring_size + 1);
        std::vector<uint8_t> dst(n + 1, 0xEE);
        const int got = tavo_rbuf_get(rb, dst.data(), n);
        const int want = n < m.fill() ? n : m.fill();
        FUZZ_CHECK(got == want, "get %d: got %d, want %d", n, got, want);
        for (int i = 0; i < got; i++) FUZZ_CHECK(dst[i] == m.pop(), "get: byte %d", i);
        FUZZ_CHECK(dst[got] == 0xEE, "get wrote past its count");
        break;
      }
      case 2: {
        void *region = nullptr;
        int len = -1;
        FUZZ_CHECK(tavo_rbuf_get_head(rb, &region, &len) == 0, "get_head result");
        const int freec = tavo_rbuf_get_freec_len(rb);
        if (m.free() == 0) {
          FUZZ_CHECK(region == nullptr && len == 0, "get_head on a full ring");
        } else {
          FUZZ_CHECK(region == rb->data + m.head && len == freec, "get_head region");
        }
        // Write some of the region in place, then advance by any amount: bytes that
        // were not written enter the ring as the storage holds them.
        const int w = in.ConsumeIntegralInRange(0, len);
        for (int i = 0; i < w; i++) {
          const uint8_t b = byte();
          static_cast<uint8_t *>(region)[i] = b;
          m.st[m.head + i] = b;
        }
        const int n = in.ConsumeIntegralInRange(-1, ring_size + 1);
        const int want = n <= 0 ? 0 : (n < m.free() ? n : m.free());
        const int got = tavo_rbuf_skip_head(rb, n);
        FUZZ_CHECK(got == want, "skip_head %d: got %d, want %d", n, got, want);
        m.head = (m.head + got) % ring_size;
        break;
      }
      case 3: {
        void *region = nullptr;
        int len = -1;
        FUZZ_CHECK(tavo_rbuf_get_tail(rb, &region, &len) == 0, "get_tail result");
        if (m.fill() == 0) {
          FUZZ_CHECK(region == nullptr && len == 0, "get_tail on an empty ring");
        } else {
          FUZZ_CHECK(region == rb->data + m.tail && len == tavo_rbuf_get_fillc_len(rb),
                     "get_tail region");
        }
        const int n = in.ConsumeIntegralInRange(-1, ring_size + 1);
        const int want = n <= 0 ? 0 : (n < m.fill() ? n : m.fill());
        const int got = tavo_rbuf_skip_tail(rb, n);
        FUZZ_CHECK(got == want, "skip_tail %d: got %d, want %d", n, got, want);
        m.tail = (m.tail + got) % ring_size;
        break;
      }
      case 4: {
        const int len = in.ConsumeIntegralInRange(0, ring_size + 3);
        char *buf = static_cast<char *>(malloc(len ? len : 1));
        const std::vector<char> want = model_line(m, len);
        const int got = tavo_rbuf_get_one_line(rb, buf, len);
        FUZZ_CHECK(got == static_cast<int>(want.size()), "line into %d bytes: got %d, want %zu",
                   len, got, want.size());
        if (got) {
          FUZZ_CHECK(memcmp(buf, want.data(), got) == 0 && buf[got] == 0, "line bytes differ");
          // The ring gives up the line's own bytes: an inserted CR takes none.
          while (m.pop() != '\n') {
          }
        }
        free(buf);
        break;
      }
      case 5:
        tavo_rbuf_empty(rb);
        m.tail = m.head;
        break;
    }
    check_state(rb, m);
  }
  tavo_rbuf_delete(rb);
  return 0;
}
