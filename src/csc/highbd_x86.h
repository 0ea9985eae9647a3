// 10-bit planar YUV and RGB for x86-64 level 2 and up. The other two stay the
// references: the rows of the YUV 4:4:4 copy are memcpy calls, which the C library
// runs at the CPU's widest width, and the compiler's vectorisation of the 16-bit
// 4:2:0 reduction (a shift and a pack) runs as fast as a hand-written one, at the
// speed of memory.
#ifndef TAVO_SRC_CSC_HIGHBD_X86_H
#define TAVO_SRC_CSC_HIGHBD_X86_H

#include "csc/highbd_ref.h"

namespace tavo::csc::x86 {
using namespace tavo::csc::ref;
TAVO_CSC_KERNEL(p410_to_r10g10b10);
TAVO_CSC_KERNEL(r10g10b10_to_p410);
}  // namespace tavo::csc::x86

#endif  // TAVO_SRC_CSC_HIGHBD_X86_H
