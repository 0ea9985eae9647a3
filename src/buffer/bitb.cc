// Compressed-data buffers: one block from the caller's allocator or the heap.
#include <stdlib.h>

#include "buffer/refcount.h"
#include "tavo/buffer.h"

namespace tavo::buffer {
namespace {

void *default_alloc(unsigned int size, uintptr_t *aux) {
  *aux = 0;
  return malloc(size);
}

int default_free(void *block, uintptr_t) {
  free(block);
  return 0;
}

// Without a free callback the block stays the caller's.
void destroy(tavo_bitb *b) {
  if (b->addr && b->cb_free) b->cb_free(b->addr, b->aux);
  free(b);
}

}  // namespace
}  // namespace tavo::buffer

using namespace tavo::buffer;

extern "C" {

TAVO_API tavo_bitb *tavo_bitb_create(int size, int val, int, tavo_fn_alloc cb_alloc,
                                     tavo_fn_free cb_free, int *err) {
  int dummy;
  int &rc = err ? *err : dummy;
  // As an unsigned allocation size a negative one would ask for nearly 4 GiB.
  if (size < 0) {
    rc = TAVO_ERR_BADARG;
    return nullptr;
  }
  if (!cb_alloc) {
    cb_alloc = default_alloc;
    cb_free = default_free;
  }
  tavo_bitb *b = static_cast<tavo_bitb *>(calloc(1, sizeof(tavo_bitb)));
  if (!b) {
    rc = TAVO_ERR_NOMEM;
    return nullptr;
  }
  b->val = val;
  b->addr = static_cast<unsigned char *>(cb_alloc(static_cast<unsigned>(size), &b->aux));
  if (!b->addr) {
    free(b);
    rc = TAVO_ERR_BITB_ALLOC;
    return nullptr;
  }
  b->cb_alloc = cb_alloc;
  b->cb_free = cb_free;
  obj_start<tavo_bitb, destroy>(b);
  rc = TAVO_OK;
  return b;
}

}  // extern "C"
