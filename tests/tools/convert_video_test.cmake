# tavo convert through the video conversions: which family a command line selects,
# the frame sizes of the subsampled layouts, known bytes, and the bad options.
include(${CMAKE_CURRENT_LIST_DIR}/tool_test.cmake)
set(yuv ${TOOL_DATA}/yuv444_4x2.yuv)

# gray Y = 16, 235, 126, 0: limited range stretches 16..235 to 0..255 (126 is
# 128.08) and clamps below 16; full range passes Y through.
string(ASCII 16 235 126 1 gray_bytes)
file(WRITE ${WORK}/gray.y "${gray_bytes}")
tool(STATUS 0 convert -s 4x1 -f gray -t rgb24 gray.y gray.rgb)
expect_bytes(${WORK}/gray.rgb "000000 ffffff 808080 000000" "gray limited (the default)")
tool(STATUS 0 convert -s 4x1 -f yuv400 -t rgb888 --range full gray.y gray.rgb)
expect_bytes(${WORK}/gray.rgb "101010 ebebeb 7e7e7e 010101" "gray full range")
tool(STATUS 0 convert -s 4x1 -f gray -t rgb24 gray.y gray.ppm)
expect_bytes(${WORK}/gray.ppm "50360a3420310a3235350a 000000 ffffff 808080 000000" "gray as PPM")

# The older pairs keep full-range BT.601 without a colour option; any of the three
# options selects the video conversions (grey 128 becomes 130 in limited range).
tool(STATUS 0 convert -s 4x2 -f yuv444p -t rgb24 ${yuv} older.rgb)
file(READ ${WORK}/older.rgb older HEX LIMIT 3)
tool(STATUS 0 convert -s 4x2 -f yuv444p -t rgb24 --range limited ${yuv} video.rgb)
file(READ ${WORK}/video.rgb video HEX LIMIT 3)
tool(STATUS 0 convert -s 4x2 -f yuv444p -t rgb24 --chroma nearest ${yuv} chroma.rgb)
file(READ ${WORK}/chroma.rgb chroma HEX LIMIT 3)
if(NOT older STREQUAL "808080" OR NOT video STREQUAL "828282" OR NOT chroma STREQUAL "828282")
  message(FATAL_ERROR "family selection: older ${older}, --range ${video}, --chroma ${chroma}")
endif()

# Odd sizes: a 3x3 nv12 frame is 9 luma bytes and 2 rows of 2 chroma pairs; the
# other way round the same bytes come out, and 10-bit words double everything.
function(expect_size file bytes what)
  file(SIZE ${file} got)
  if(NOT got EQUAL bytes)
    message(FATAL_ERROR "${what}: ${got} bytes, expected ${bytes}")
  endif()
endfunction()
pattern_file(${WORK}/in35.raw 35)
set(sizes
  "nv12 rgba 17 36" "nv21 bgr24 17 27" "yuv420p rgb565le 17 18" "yuv422p argb 21 36"
  "yuv420p10le x2bgr10le 34 36" "p010le abgr 34 36" "rgb24 nv12 27 17" "rgb565le yuv420p 18 17"
  "bgra yuv444p 36 27")
foreach(c IN LISTS sizes)
  separate_arguments(c UNIX_COMMAND "${c}")
  list(GET c 0 src)
  list(GET c 1 dst)
  list(GET c 2 in_bytes)
  list(GET c 3 out_bytes)
  math(EXPR two "2 * ${in_bytes}")
  pattern_file(${WORK}/in.raw ${two})
  tool(STATUS 0 convert -s 3x3 -f ${src} -t ${dst} --chroma linear in.raw out.raw)
  math(EXPR two "2 * ${out_bytes}")
  expect_size(${WORK}/out.raw ${two} "${src} to ${dst}, two 3x3 frames")
endforeach()

# Bad options and pairs: one line, status 2, the output left as it was.
file(WRITE ${WORK}/kept.rgb "old contents")
set(cases
  "--matrix bt470 => --matrix: unknown matrix 'bt470' \\(bt601, bt709, bt2020\\)"
  "--range tv => --range: unknown range 'tv' \\(limited, full\\)"
  "--chroma cubic => --chroma: unknown chroma mode 'cubic' \\(nearest, linear\\)"
  "-f nv12 -t yuv420p => the library has no video conversion from nv12 to yuv420p"
  "-f rgba -t yuv422p => the library has no video conversion from rgba to yuv422p"
  "-f yuv420p -t x2bgr10le => the library has no video conversion from yuv420p to x2bgr10le"
  "-f yuv444 -t p410 --matrix bt709 => -t: p410 is not a format of the video conversions"
  "-f yuv440 -t rgba --range full => -f: yuv440 is not a format of the video conversions"
  "-f nv13 -t rgba => -f: unknown format 'nv13'"
  "-f nv12 -t rgba -S 8x8 => -S: the video conversions do not scale"
)
foreach(c IN LISTS cases)
  string(REGEX REPLACE " => .*" "" args "${c}")
  string(REGEX REPLACE ".* => " "" message "${c}")
  separate_arguments(args UNIX_COMMAND "${args}")
  tool(STATUS 2 ERR err convert -s 4x2 -f gray -t rgba ${args} ${yuv} kept.rgb)
  expect_one_line("${err}" "^tavo convert: ${message}" "${c}")
  file(READ ${WORK}/kept.rgb kept)
  if(NOT kept STREQUAL "old contents")
    message(FATAL_ERROR "${c}: the existing output was changed")
  endif()
  expect_no_leftovers(${WORK} "${c}")
endforeach()
tool(STATUS 2 ERR err convert -s 4x2 -f p010le -t x2bgr10le in.raw out.ppm)
expect_one_line("${err}" "out.ppm: an image needs an 8-bit RGB destination, not x2bgr10le" "ppm")
tool(STATUS 2 ERR err convert -s 3x3 -f nv12 -t rgba in35.raw out.raw)
expect_one_line("${err}" "in35.raw: 35 bytes are not a whole number of 17-byte frames \\(3x3 nv12\\)"
  "frame size")
