# The scaled conversions: bilinear resampling on the resizer's grid, then the colour
# arithmetic of the equal-size kernels.
tavo_sources(
  rsz_exports.cc
  rsz_ref.cc
  NEON rsz_neon.cc)
