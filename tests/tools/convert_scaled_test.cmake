# tavo convert with -S: the scaled kernels that the lookup hands out when the sizes
# differ. Skipped while the library's lookup offers no scaled pair.
include(${CMAKE_CURRENT_LIST_DIR}/tool_test.cmake)
set(yuv ${TOOL_DATA}/yuv444_4x2.yuv)

tool(STATUS 0 OUT help convert --help)
if(NOT help MATCHES "scaled to[^\n]* rgb888")
  skip("the library's lookup offers no scaled conversion to rgb888")
endif()
# 4x2 to 2x1: destination pixel 0 is source pixel 0, (128,128,128); pixel 1 lies
# half-way between source pixels 1 and 2, Y (255 + 0) / 2 = 127 with U = V = 128.
tool(STATUS 0 convert -s 4x2 -f yuv444 -t rgb888 -S 2x1 ${yuv} out.rgb)
expect_bytes(${WORK}/out.rgb "808080 7f7f7f" "yuv444 4x2 to rgb888 2x1")
tool(STATUS 2 ERR err convert -s 9000x2 -f yuv444 -t rgb888 -S 2x1 ${yuv} out.rgb)
expect_one_line("${err}" "^tavo convert: -s: scaled conversions take sources of at most 8192x8192"
                "too large a source")
