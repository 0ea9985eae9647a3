// The other buffer objects with random arguments: tavo_audb_create, tavo_bitb_create and
// the data blobs. Every buffer comes from a caller's allocator that hands out exactly
// the bytes asked for (and refuses large requests), so the whole of each buffer is
// written to see that it is as large as the record says; every creation either
// succeeds as documented or fails with a documented code and keeps nothing, and the
// last release gives every buffer back once.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

#include "fuzz_check.h"
#include "tavo/buffer.h"

namespace {

// 1 MiB. cb_alloc refuses anything larger, so a creation that needs 2,000,000 bytes has to take
// its failure path.
constexpr unsigned kMaxBlock = 1 << 20;

// Blocks handed out and not yet returned, in the order of their allocation; audio relies on that
// order when it matches addr[i] with live[i]. fail_at is the zero-based number of the call to
// refuse, and -1 refuses none.
struct Pool {
  std::vector<void *> live;
  int calls = 0, fail_at = -1;
};
Pool g_pool;

// The companion value is the block's address plus one, so cb_free can tell whether each block
// comes back with its own value. A request for zero bytes still gets a real block, which keeps
// null as the sign of failure.
void *cb_alloc(unsigned int size, uintptr_t *aux) {
  *aux = 0;
  // The count goes up even when the size is what refuses the request; with fail_at at 2, the third
  // call of the round fails.
  if (g_pool.calls++ == g_pool.fail_at || size > kMaxBlock) return nullptr;
  void *p = malloc(size ? size : 1);
  g_pool.live.push_back(p);
  *aux = reinterpret_cast<uintptr_t>(p) + 1;
  return p;
}

// A returned block leaves the list before it is freed, so a second return of it finds no entry and
// ends in the failing check below the loop.
int cb_free(void *block, uintptr_t aux) {
  FUZZ_CHECK(aux == reinterpret_cast<uintptr_t>(block) + 1,
             "a block came back with another "
             "companion value");
  for (size_t i = 0; i < g_pool.live.size(); i++) {
    if (g_pool.live[i] == block) {
      g_pool.live.erase(g_pool.live.begin() + i);
      free(block);
      return 0;
    }
  }
  FUZZ_CHECK(false, "a block came back that was not handed out, or twice");
  return 0;
}

// Works out from the arguments alone whether the creation may succeed and how large each buffer
// must be, then holds the result to that. The coin flips mix small values, which often succeed,
// with any int at all.
void audio(FuzzedDataProvider &in) {
  const int n = in.ConsumeBool() ? in.ConsumeIntegralInRange(-2, 3000) : in.ConsumeIntegral<int>();
  const int nch = in.ConsumeIntegralInRange(-1, 10);
  const int bits = in.ConsumeBool() ? in.ConsumeIntegralInRange(-1, 33) : in.ConsumeIntegral<int>();
  const int afmt = in.ConsumeIntegralInRange(-1, 120);
  g_pool.fail_at = in.ConsumeIntegralInRange(-1, 8);
  const bool interleaved = afmt >= 1 && afmt <= 99;
  // Bits round up to whole bytes: 12 bits, 1000 samples and 2 channels give 2 * 1000 * 2 = 4000
  // bytes interleaved, or 2000 in each planar buffer. The 64-bit product holds even the extreme
  // arguments, so it can be compared with INT32_MAX.
  const int64_t bytes = (int64_t{bits} + 7) / 8 * n * (interleaved ? nch : 1);

  // Neither success nor an accepted error code, so a creation that leaves err unwritten is caught.
  int err = 777;
  tavo_audb *a = tavo_audb_create(n, nch, bits, 5, afmt, 0, cb_alloc, cb_free, &err);
  // Zero samples or zero bits are not bad. Nine or ten channels are bad only when planar, where
  // each channel needs one of the eight buffer slots.
  const bool bad = n < 0 || bits < 0 || nch < 1 || (!interleaved && nch > 8) || bytes > INT32_MAX;
  if (!a) {
    FUZZ_CHECK(err == TAVO_ERR_BADARG || err == TAVO_ERR_ALLOC || err == TAVO_ERR_NOMEM,
               "audb code %d", err);
    // This holds one way only: bad arguments may be reported with another accepted code, but good
    // ones must not get TAVO_ERR_BADARG.
    FUZZ_CHECK(err != TAVO_ERR_BADARG || bad, "audb refused n %d nch %d bits %d", n, nch, bits);
    FUZZ_CHECK(g_pool.live.empty(), "a failed audb kept %zu buffers", g_pool.live.size());
    return;
  }
  FUZZ_CHECK(!bad && err == 0, "audb accepted n %d nch %d bits %d afmt %d", n, nch, bits, afmt);
  FUZZ_CHECK(a->refcnt == 1 && a->interleaved == interleaved && a->nch == nch && a->bits == bits &&
                 a->afmt == afmt && a->val == 5,
             "audb fields");
  const int buffers = interleaved ? 1 : nch;
  FUZZ_CHECK(static_cast<int>(g_pool.live.size()) == buffers, "%zu buffers, want %d",
             g_pool.live.size(), buffers);
  for (int i = 0; i < 8; i++) {
    if (i >= buffers) {
      FUZZ_CHECK(!a->addr[i] && !a->size[i] && !a->nsamples[i], "buffer %d not empty", i);
      continue;
    }
    FUZZ_CHECK(a->size[i] == bytes && a->nsamples[i] == n && a->addr[i] == g_pool.live[i] &&
                   a->aux[i] == reinterpret_cast<uintptr_t>(a->addr[i]) + 1,
               "buffer %d: %d bytes, want %lld", i, a->size[i], static_cast<long long>(bytes));
    memset(a->addr[i], 0x5A, a->size[i]);
  }
  FUZZ_CHECK(a->release(a) == 0 && g_pool.live.empty(), "the last release kept buffers");
}

void bitstream(FuzzedDataProvider &in) {
  const int size =
      in.ConsumeBool() ? in.ConsumeIntegralInRange(-2, 5000) : in.ConsumeIntegral<int>();
  g_pool.fail_at = in.ConsumeIntegralInRange(-1, 1);
  const bool with_free = in.ConsumeBool();
  int err = 777;
  tavo_bitb *b = tavo_bitb_create(size, 9, 0, cb_alloc, with_free ? cb_free : nullptr, &err);
  if (!b) {
    FUZZ_CHECK(err == TAVO_ERR_BITB_ALLOC || err == TAVO_ERR_NOMEM || err == TAVO_ERR_BADARG,
               "bitb code %d", err);
    FUZZ_CHECK(g_pool.live.empty(), "a failed bitb kept its block");
    return;
  }
  FUZZ_CHECK(err == 0 && b->refcnt == 1 && b->val == 9 && b->addr == g_pool.live[0] &&
                 b->user[0] == 0 && b->user[1] == 0,
             "bitb fields");
  memset(b->addr, 0x5A, static_cast<unsigned>(size));
  // Kept because the record must not be read after its last release, while the branch without a
  // free callback still has to free the block.
  void *block = b->addr;
  FUZZ_CHECK(b->release(b) == 0, "bitb release");
  if (with_free) {
    FUZZ_CHECK(g_pool.live.empty(), "the last release kept the block");
  } else {
    // Without a free callback the block stays the caller's.
    FUZZ_CHECK(g_pool.live.size() == 1, "the block was freed without a free callback");
    // A stale entry would upset the next round, which expects the list to hold only its own
    // blocks.
    g_pool.live.clear();
    free(block);
  }
}

void blob(FuzzedDataProvider &in) {
  const int len = in.ConsumeIntegralInRange(-2, 300);
  const int type = in.ConsumeIntegral<int>();
  std::vector<uint8_t> bytes = in.ConsumeBytes<uint8_t>(len > 0 ? len : 0);
  // ConsumeBytes returns fewer bytes when the input runs out; the zero padding keeps len bytes
  // readable in src for the copy and the compares.
  bytes.resize(len > 0 ? len : 0);
  // The extra byte keeps the request above zero, so a length of zero or less is still tried with a
  // real pointer.
  uint8_t *src = static_cast<uint8_t *>(malloc(bytes.size() + 1));
  if (!bytes.empty()) memcpy(src, bytes.data(), bytes.size());
  // Marker values: a refused tavo_vdata_set must leave them as they are.
  tavo_vdata v = {11, 22, nullptr};
  const int rc = tavo_vdata_set(&v, in.ConsumeBool() ? src : nullptr, len, type);
  if (rc != 0) {
    FUZZ_CHECK(rc == TAVO_ERR_BADARG && v.type == 11 && v.len == 22 && !v.data,
               "vdata_set: %d, record changed", rc);
  } else {
    // The copy carries two zero bytes after its data, so it needs room for at least len + 2 bytes.
    FUZZ_CHECK(len > 0 && v.len == len && v.type == type && memcmp(v.data, src, len) == 0 &&
                   v.data[len] == 0 && v.data[len + 1] == 0,
               "vdata_set copy of %d bytes", len);
    tavo_vdata w = {};
    FUZZ_CHECK(tavo_vdata_cpy(&w, &v) == 0 && w.len == len && w.type == type &&
                   memcmp(w.data, src, len) == 0 && w.data != v.data,
               "vdata_cpy");
    tavo_vdata_free(&w);
    tavo_vdata_free(&v);
    FUZZ_CHECK(!v.data && !v.len && !v.type, "vdata_free left the record");
    // The record is already empty here, and freeing it again must do no harm.
    tavo_vdata_free(&v);
  }
  free(src);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  while (in.remaining_bytes() > 0) {
    // fail_at counts calls from the start of a round, so the counter restarts before each object.
    g_pool.calls = 0;
    switch (in.ConsumeIntegralInRange(0, 2)) {
      case 0: audio(in); break;
      case 1: bitstream(in); break;
      case 2: blob(in); break;
    }
  }
  return 0;
}
