// The MD5 compression function (RFC 1321), shared by the byte-run and picture
// digests.
#ifndef TAVO_SRC_BUFFER_MD5_H
#define TAVO_SRC_BUFFER_MD5_H

#include <stddef.h>
#include <stdint.h>

namespace tavo::buffer {

// Runs the compression function over 'blocks' consecutive 64-byte blocks.
void md5_compress(uint32_t state[4], const unsigned char *data, size_t blocks);

}  // namespace tavo::buffer

#endif  // TAVO_SRC_BUFFER_MD5_H
