# The scaled conversions: bilinear resampling on the resizer's grid, then the colour
# arithmetic of the equal-size kernels.
tavo_sources(
  rsz_exports.cc
  rsz_ref.cc
  NEON rsz_neon.cc)

# As for the resizer's kernels (src/resize/CMakeLists.txt): without GCC's first
# scheduling pass the blocks of three or four planes keep their loads in registers.
if(TAVO_HAVE_NEON AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/rsz_neon.cc
    TARGET_DIRECTORY tavo_objects PROPERTIES COMPILE_OPTIONS -fno-schedule-insns)
endif()
