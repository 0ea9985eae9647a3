// Audio buffers: one interleaved sample buffer, or one per channel.
#include <limits.h>
#include <stdlib.h>

#include "buffer/callbacks.h"
#include "buffer/refcount.h"
#include "tavo/buffer.h"

namespace tavo::buffer {
namespace {

constexpr int kMaxBuffers = 8;

void destroy(tavo_audb *a) {
  for (int i = 0; i < kMaxBuffers; i++)
    if (a->addr[i]) a->cb_free(a->addr[i], a->aux[i]);
  free(a);
}

}  // namespace
}  // namespace tavo::buffer

using namespace tavo::buffer;

extern "C" {

TAVO_API tavo_audb *tavo_audb_create(int n, int nch, int bits, int val, int afmt, int,
                                     tavo_fn_alloc cb_alloc, tavo_fn_free cb_free, int *err) {
  int dummy;
  int &rc = err ? *err : dummy;
  if (!choose_aligned_callbacks(&cb_alloc, &cb_free)) {
    rc = TAVO_ERR_BADARG;
    return nullptr;
  }
  const bool interleaved = afmt >= 1 && afmt <= 99;
  // Eight buffer entries: more channels than that need one buffer each.
  if (nch < 1 || (!interleaved && nch > kMaxBuffers)) {
    rc = TAVO_ERR_BADARG;
    return nullptr;
  }
  if (n < 0 || bits < 0) {
    rc = TAVO_ERR_BADARG;
    return nullptr;
  }
  // Each product is checked before the next one: a channel holds at most
  // 2^28 * INT_MAX bytes, and once it is known to fit an int, times any channel count
  // it still fits 64 bits.
  const int64_t channel_bytes = ((int64_t{bits} + 7) >> 3) * n;
  const int64_t buffer_bytes =
      interleaved && channel_bytes <= INT_MAX ? channel_bytes * nch : channel_bytes;
  if (buffer_bytes > INT_MAX) {
    rc = TAVO_ERR_BADARG;
    return nullptr;
  }

  tavo_audb *a = static_cast<tavo_audb *>(calloc(1, sizeof(tavo_audb)));
  if (!a) {
    rc = TAVO_ERR_NOMEM;
    return nullptr;
  }
  a->cb_alloc = cb_alloc;
  a->cb_free = cb_free;
  const int buffers = interleaved ? 1 : nch;
  for (int i = 0; i < buffers; i++) {
    a->addr[i] = cb_alloc(static_cast<unsigned>(buffer_bytes), &a->aux[i]);
    if (!a->addr[i]) {
      a->aux[i] = 0;
      destroy(a);  // gives back the buffers obtained so far
      rc = TAVO_ERR_ALLOC;
      return nullptr;
    }
    a->nsamples[i] = n;
    a->size[i] = static_cast<int>(buffer_bytes);
  }
  a->interleaved = interleaved;
  a->nch = nch;
  a->bits = bits;
  a->val = val;
  a->afmt = afmt;
  obj_start<tavo_audb, destroy>(a);
  rc = TAVO_OK;
  return a;
}

}  // extern "C"
