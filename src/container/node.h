// The list and the pool keep each element's bytes right behind its two links, in one
// allocation: the data address is the node address plus the size of the links.
#ifndef TAVO_SRC_CONTAINER_NODE_H
#define TAVO_SRC_CONTAINER_NODE_H

#include "base/common.h"

namespace tavo {

template <typename Node>
TAVO_INLINE void *node_data(Node *n) {
  return reinterpret_cast<unsigned char *>(n) + sizeof(Node);
}

}  // namespace tavo

#endif  // TAVO_SRC_CONTAINER_NODE_H
