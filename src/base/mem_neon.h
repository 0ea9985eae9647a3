// NEON block fills and copies, results identical to the references in mem_ref.h.
#ifndef TAVO_SRC_BASE_MEM_NEON_H
#define TAVO_SRC_BASE_MEM_NEON_H

#include "base/common.h"

namespace tavo::base::neon {

void mset_x128(void *dst, int val, int size);
void mset_x64(void *dst, int val, int64_t size);
void mset_x64a(void *dst, int val, int64_t size);
void mset_x32(void *dst, int val, int size);
void mset_x32ax4(void *dst, int val, int size);
void mclr_x64(void *dst, int size);
void mset16(void *dst, int val, int cnt);
// A row of 64 bytes or more may store some bytes twice: 100 bytes go as 0..63 and then 36..99, so
// dst and src must not overlap.
void mcpy_pic(void *dst, const void *src, int s_dst, int s_src, int w, int h);
void mcpy_pic_16(void *dst, const void *src, int s_dst, int s_src, int w, int h);
// A w outside the listed block widths, such as 10, falls back to the picture copy.
void mcpy_blk(void *dst, const void *src, int s_dst, int s_src, int w, int h);
void mcpy_blk_16(void *dst, const void *src, int s_dst, int s_src, int w, int h);

}  // namespace tavo::base::neon

#endif  // TAVO_SRC_BASE_MEM_NEON_H
