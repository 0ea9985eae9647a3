// Reference block fills and copies: the definitions of tavo_mset_* and tavo_mcpy_*
// (tavo/base.h states what each writes), and the exported versions where no vector
// version is built.
#ifndef TAVO_SRC_BASE_MEM_REF_H
#define TAVO_SRC_BASE_MEM_REF_H

#include "base/common.h"

namespace tavo::base::ref {

void mset_x128(void *dst, int val, int size);
void mset_x64(void *dst, int val, int64_t size);
void mset_x64a(void *dst, int val, int64_t size);
void mset_x32(void *dst, int val, int size);
void mset_x32ax4(void *dst, int val, int size);
void mclr_x64(void *dst, int size);
void mset16(void *dst, int val, int cnt);
void mcpy_pic(void *dst, const void *src, int s_dst, int s_src, int w, int h);
void mcpy_pic_16(void *dst, const void *src, int s_dst, int s_src, int w, int h);
void mcpy_blk(void *dst, const void *src, int s_dst, int s_src, int w, int h);
void mcpy_blk_16(void *dst, const void *src, int s_dst, int s_src, int w, int h);

}  // namespace tavo::base::ref

#endif  // TAVO_SRC_BASE_MEM_REF_H
