// Frame-list records: a reference-counted body that belongs to its users.
#include <stdlib.h>

#include "buffer/refcount.h"
#include "tavo/buffer.h"

namespace tavo::buffer {
namespace {
void destroy(tavo_mfal *m) { free(m); }
}  // namespace
}  // namespace tavo::buffer

using namespace tavo::buffer;

extern "C" {

TAVO_API tavo_mfal *tavo_mfal_create(int, int *err) {
  tavo_mfal *m = static_cast<tavo_mfal *>(calloc(1, sizeof(tavo_mfal)));
  if (!m) {
    if (err) *err = TAVO_ERR_NOMEM;
    return nullptr;
  }
  obj_start<tavo_mfal, destroy>(m);
  if (err) *err = TAVO_OK;
  return m;
}

}  // extern "C"
