// Data blobs: a record that owns a copy of some bytes, kept with two zero bytes after
// them so that text blobs are terminated.
#include <stdlib.h>
#include <string.h>

#include "tavo/buffer.h"

extern "C" {

TAVO_API int tavo_vdata_set(tavo_vdata *v, const void *src, int len, int type) {
  if (!src || len <= 0) return TAVO_ERR_BADARG;
  v->data = static_cast<unsigned char *>(malloc(static_cast<size_t>(len) + 2));
  if (!v->data) return TAVO_ERR_NOMEM;
  memcpy(v->data, src, static_cast<size_t>(len));
  v->data[len] = 0;
  v->data[len + 1] = 0;
  v->len = len;
  v->type = type;
  return TAVO_OK;
}

TAVO_API int tavo_vdata_cpy(tavo_vdata *v, const tavo_vdata *from) {
  if (from->len <= 0) return TAVO_ERR_BADARG;
  // 'from' may be v itself: take its fields before v->data is replaced.
  const unsigned char *data = from->data;
  const int len = from->len, type = from->type;
  return tavo_vdata_set(v, data, len, type);
}

TAVO_API void tavo_vdata_free(tavo_vdata *v) {
  if (!v) return;
  free(v->data);
  v->data = nullptr;
  v->len = 0;
  v->type = 0;
}

}  // extern "C"
