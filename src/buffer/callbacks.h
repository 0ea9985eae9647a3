// The memory callbacks of picture and audio buffers: the 32-byte-aligned allocator
// when the caller gives none.
#ifndef TAVO_SRC_BUFFER_CALLBACKS_H
#define TAVO_SRC_BUFFER_CALLBACKS_H

#include "tavo/base.h"
#include "tavo/buffer.h"

namespace tavo::buffer {

// Sizes come from layouts limited to INT_MAX bytes, so they always fit the int.
inline void *aligned_alloc_cb(unsigned int size, uintptr_t *aux) {
  *aux = 0;
  return tavo_malloc_align32(static_cast<int>(size));
}

inline int aligned_free_cb(void *block, uintptr_t) {
  tavo_mfree_align32(block);
  return 0;
}

// Installs the aligned pair when no allocation callback is given; false for an
// allocation callback without a free callback, whose blocks could never be given
// back.
inline bool choose_aligned_callbacks(tavo_fn_alloc *cb_alloc, tavo_fn_free *cb_free) {
  if (!*cb_alloc) {
    *cb_alloc = aligned_alloc_cb;
    *cb_free = aligned_free_cb;
    return true;
  }
  return *cb_free != nullptr;
}

}  // namespace tavo::buffer

#endif  // TAVO_SRC_BUFFER_CALLBACKS_H
