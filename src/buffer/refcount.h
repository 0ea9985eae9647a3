// The header operations every buffer object installs: atomic reference counting with
// the object's own release step at zero.
#ifndef TAVO_SRC_BUFFER_REFCOUNT_H
#define TAVO_SRC_BUFFER_REFCOUNT_H

#include "tavo/base.h"

namespace tavo::buffer {

template <typename T>
int obj_addref(T *obj) {
  if (!obj) return TAVO_ERR_BADARG;
  return tavo_atomic_inc(&obj->refcnt);
}

template <typename T>
int obj_getref(T *obj) {
  if (!obj) return TAVO_ERR_BADARG;
  return __atomic_load_n(&obj->refcnt, __ATOMIC_ACQUIRE);
}

// The decrement is sequentially consistent, so the thread that drops the last
// reference sees every other holder's writes before 'destroy' frees the object. A
// count that goes below zero (one release too many) frees nothing a second time.
template <typename T, void (*destroy)(T *)>
int obj_release(T *obj) {
  if (!obj) return TAVO_ERR_BADARG;
  const int left = tavo_atomic_dec(&obj->refcnt);
  if (left != 0) return left;
  destroy(obj);
  return 0;
}

// Fills the three slots and takes the first reference.
template <typename T, void (*destroy)(T *)>
void obj_start(T *obj) {
  obj->addref = obj_addref<T>;
  obj->getref = obj_getref<T>;
  obj->release = obj_release<T, destroy>;
  obj->addref(obj);
}

}  // namespace tavo::buffer

#endif  // TAVO_SRC_BUFFER_REFCOUNT_H
