# The scaled conversions: bilinear resampling on the resizer's grid, then the colour
# arithmetic of the equal-size kernels.
tavo_sources(
  rsz_exports.cc
  rsz_ref.cc
  NEON rsz_neon.cc)

# A block of three or four planes keeps many vectors live at once (every plane's
# taps, the duplicated weights, the sums, the colour terms). GCC's first scheduling
# pass moves the de-interleaving loads of later planes ahead of the multiplies that
# consume the earlier ones and then lacks the registers: the copies it adds cost more
# than the latency they hide (about 5% of the instructions of a halving conversion).
# The second pass, after register allocation, still schedules.
if(TAVO_HAVE_NEON AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/rsz_neon.cc
    TARGET_DIRECTORY tavo_objects PROPERTIES COMPILE_OPTIONS -fno-schedule-insns)
endif()
