// x86-64 block fills and copies, results identical to the references in mem_ref.h.
// The byte fills and the copies stay with the references, which call memset and
// memcpy: the C library picks the widest stores (and rep stosb/movsb) of the CPU at
// run time, which vector code built for a fixed level does not beat. The 16-bit fill
// has no such call and gets its own.
#ifndef TAVO_SRC_BASE_MEM_X86_H
#define TAVO_SRC_BASE_MEM_X86_H

#include "base/mem_ref.h"

namespace tavo::base::x86 {
using namespace tavo::base::ref;

void mset16(void *dst, int val, int cnt);

}  // namespace tavo::base::x86

#endif  // TAVO_SRC_BASE_MEM_X86_H
