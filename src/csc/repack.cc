// Planar 8-bit RGB into packed and 16-bit layouts, the exported kernels: each runs the version
// built for this target.
#include "csc/repack_ref.h"
#if TAVO_HAVE_NEON
#include "csc/repack_neon.h"
#elif TAVO_X86_LEVEL >= 2
#include "csc/repack_x86.h"
#endif
#include "tavo/csc.h"

namespace tavo::csc {
namespace impl = TAVO_KERNELS;
}

namespace impl = tavo::csc::impl;

extern "C" {

// Binds each C entry point to the kernel of the same name in impl, an alias for the namespace
// TAVO_KERNELS names, so the choice is made at compile time and a call makes no run-time CPU check
// here. Every name listed must exist in whichever namespace is chosen; the NEON one supplies its
// argb, bgra, 565 and 5658 kernels by using-declarations of the references.
TAVO_CSC_EXPORT(tavo_csc_r8g8b8_to_rgb888, impl::r8g8b8_to_rgb888)
TAVO_CSC_EXPORT(tavo_csc_r8g8b8_to_rgba8888, impl::r8g8b8_to_rgba8888)
TAVO_CSC_EXPORT(tavo_csc_r8g8b8a8_to_rgba8888, impl::r8g8b8a8_to_rgba8888)
TAVO_CSC_EXPORT(tavo_csc_r8g8b8_to_argb8888, impl::r8g8b8_to_argb8888)
TAVO_CSC_EXPORT(tavo_csc_r8g8b8a8_to_argb8888, impl::r8g8b8a8_to_argb8888)
TAVO_CSC_EXPORT(tavo_csc_r8g8b8_to_bgra8888, impl::r8g8b8_to_bgra8888)
TAVO_CSC_EXPORT(tavo_csc_r8g8b8a8_to_bgra8888, impl::r8g8b8a8_to_bgra8888)
TAVO_CSC_EXPORT(tavo_csc_r8g8b8_to_rgb565, impl::r8g8b8_to_rgb565)
TAVO_CSC_EXPORT(tavo_csc_x8y8z8_to_xyz565a8, impl::x8y8z8_to_xyz565a8)
TAVO_CSC_EXPORT(tavo_csc_x8y8z8a8_to_xyz565a8, impl::x8y8z8a8_to_xyz565a8)
TAVO_CSC_EXPORT(tavo_csc_r8g8b8a8_to_rgba5658, impl::r8g8b8a8_to_rgba5658)

}  // extern "C"
