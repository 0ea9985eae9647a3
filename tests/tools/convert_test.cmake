# tavo convert on known pictures: the bytes follow from the conversion arithmetic
# (full-range BT.601 in 8.8 fixed point). yuv444_4x2.yuv holds the Y, U, V planes of
#   (128,128,128) (255,128,128) (0,128,128)  (81,90,240)
#   (145,54,34)   (41,240,110)  (100,127,128) (100,0,255)
# and rgb888_4x2.rgb the pixels
#   white  black  grey 128  blue
#   red    green  (200,100,50)  white
include(${CMAKE_CURRENT_LIST_DIR}/tool_test.cmake)
set(yuv ${TOOL_DATA}/yuv444_4x2.yuv)
set(rgb ${TOOL_DATA}/rgb888_4x2.rgb)

set(rgb888_of_yuv "808080 ffffff 000000 ee0e0e  0dee0e 100ff0 646462 ff3500")
tool(STATUS 0 convert -s 4x2 -f yuv444 -t rgb888 ${yuv} out.rgb)
expect_bytes(${WORK}/out.rgb "${rgb888_of_yuv}" "yuv444 to rgb888")

# ffmpeg's pixel format names are aliases; a .ppm file is a viewable image.
tool(STATUS 0 convert -s 4x2 -f yuv444p -t rgb24 ${yuv} out.ppm)
expect_bytes(${WORK}/out.ppm "50360a3420320a3235350a ${rgb888_of_yuv}" "yuv444 to rgb888 as PPM")

# rgb565 words, low byte first: 0x8410 0xffff 0x0000 0xe861 ...
tool(STATUS 0 convert -s 4x2 -f yuv444 -t rgb565 ${yuv} out.565)
expect_bytes(${WORK}/out.565 "1084 ffff 0000 61e8 610f 7e10 2c63 a0f9" "yuv444 to rgb565")

# BGRA in byte slots, alpha 255; as a PAM image with the alpha channel.
tool(STATUS 0 convert -s 4x2 -f yuv444 -t bgra8888 ${yuv} out.bgra)
expect_bytes(${WORK}/out.bgra
  "808080ff ffffffff 000000ff 0e0eeeff 0eee0dff f00f10ff 626464ff 0035ffff" "yuv444 to bgra8888")
tool(STATUS 0 convert -s 4x2 -f yuv444 -t bgra8888 ${yuv} out.pam)
string(HEX "P7\nWIDTH 4\nHEIGHT 2\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" pam_header)
expect_bytes(${WORK}/out.pam
  "${pam_header} 808080ff ffffffff 000000ff ee0e0eff 0dee0eff 100ff0ff 646462ff ff3500ff"
  "yuv444 to bgra8888 as PAM")

# The other way: Y, U, V planes; blue clamps U at 255 and red V.
tool(STATUS 0 convert -s 4x2 -f rgb888 -t yuv444 ${rgb} out.yuv)
expect_bytes(${WORK}/out.yuv "ff00801d4d957cff 808080ff552b5680 8080806bff15b680" "rgb888 to yuv444")

# The file as two frames of 2x2, converted one after the other.
tool(STATUS 0 convert -s 2x2 -f yuv444 -t rgb888 ${yuv} frames.rgb)
expect_bytes(${WORK}/frames.rgb "807a9effff65000a001c761f 007936d7fdf07f7f7fb200c7" "two frames")
expect_no_leftovers(${WORK} "conversions")

# Failures leave an existing output as it was and no temporary file.
file(WRITE ${WORK}/kept.rgb "old contents")
file(WRITE ${WORK}/short.yuv "0123456789")
set(cases
  "-s 4x2 -f yuv440 -t rgb888 ${yuv} kept.rgb => the library has no conversion from yuv440 to rgb888"
  "-s 4x2 -f yuv444 -t bgr888 ${yuv} kept.rgb => the library has no conversion from yuv444 to bgr888"
  "-s 4x2 -f rgb888 -t yuv444 -S 8x4 ${rgb} kept.rgb => the library has no scaled conversion from rgb888 to yuv444"
  "-s 4x2 -f yuv444 -t nv16 ${yuv} kept.rgb => -t: unknown format 'nv16'"
  "-s 4x2 -f yuv444 -t rgb888 ${yuv} => missing OUT"
  "-f yuv444 -t rgb888 ${yuv} kept.rgb => missing -s WxH"
  "-s 4x2 -t rgb888 ${yuv} kept.rgb => missing -f SRC"
  "-s 4x2 -f yuv444 ${yuv} kept.rgb => missing -t DST"
  "-s 4x -f yuv444 -t rgb888 ${yuv} kept.rgb => -s: '4x' is not a size WxH"
  "-s 4x2 -f rgb888 -t yuv444 ${rgb} kept.ppm => kept.ppm: an image needs an RGB destination, not yuv444"
  "-s 4x4 -f yuv444 -t rgb888 ${yuv} kept.rgb => .*yuv444_4x2.yuv: 24 bytes are not a whole number of 48-byte frames \\(4x4 yuv444\\)"
  "-s 2x2 -f yuv444 -t rgb888 short.yuv kept.rgb => short.yuv: 10 bytes are not a whole number of 12-byte frames"
  "-s 2x2 -f yuv444 -t rgb888 no-such.yuv kept.rgb => no-such.yuv: No such file or directory"
  "-s 4x2 -f yuv444 -t rgb888 ${yuv} no-such-dir/out.rgb => no-such-dir/out.rgb: cannot create a file in no-such-dir: No such file or directory"
  "-s 4x2 -f yuv444 -t rgb888 ${yuv} . => \\.: is a directory"
)
foreach(c IN LISTS cases)
  string(REGEX REPLACE " => .*" "" args "${c}")
  string(REGEX REPLACE ".* => " "" message "${c}")
  separate_arguments(args UNIX_COMMAND "${args}")
  tool(STATUS 2 ERR err convert ${args})
  expect_one_line("${err}" "^tavo convert: ${message}" "${c}")
  file(READ ${WORK}/kept.rgb kept)
  if(NOT kept STREQUAL "old contents")
    message(FATAL_ERROR "${c}: the existing output was changed")
  endif()
  expect_no_leftovers(${WORK} "${c}")
endforeach()
if(EXISTS ${WORK}/kept.ppm)
  message(FATAL_ERROR "a failed conversion left kept.ppm")
endif()

# Every pair that the lookup offers, as the help text lists them, converts two
# frames of an awkward size, equal and scaled (up in one direction, down in the
# other), into whole destination frames; under the asan preset this also shows that
# the planes the tool lays out hold every byte the kernels touch.
function(frame_bytes format w h var)
  set(one "yuv444;3 yuv444a8;4 p410;6 rgb565;2 rgb888;3 bgr888;3 rgba5658;3 rgba8888;4 bgra8888;4 argb8888;4 r8g8b8;3 r10g10b10;6 rgb565a8;3 r8g8b8a8;4")
  string(REGEX MATCH "(^| )${format};([0-9]+)" m "${one}")
  if(NOT m)
    message(FATAL_ERROR "no frame size known for ${format}")
  endif()
  math(EXPR n "${CMAKE_MATCH_2} * ${w} * ${h}")
  set(${var} ${n} PARENT_SCOPE)
endfunction()
tool(STATUS 0 OUT help convert --help)
string(REGEX MATCH "Pairs that the library converts:\n.*" pairs "${help}")
string(REGEX MATCHALL "[^\n]+" lines "${pairs}")
list(REMOVE_AT lines 0)
set(tested 0)
foreach(l IN LISTS lines)
  if(l MATCHES "^  ([a-z0-9]+) +to (.*)")
    set(src ${CMAKE_MATCH_1})
    set(out_size 7x3)
  elseif(l MATCHES "^ +scaled to (.*)")
    set(out_size 10x2)
  else()
    message(FATAL_ERROR "unexpected line in the help text: ${l}")
  endif()
  string(REGEX REPLACE "^.*to " "" dsts "${l}")
  separate_arguments(dsts UNIX_COMMAND "${dsts}")
  frame_bytes(${src} 7 3 in_bytes)
  math(EXPR in_bytes "2 * ${in_bytes}")
  pattern_file(${WORK}/in.raw ${in_bytes})
  foreach(dst IN LISTS dsts)
    tool(STATUS 0 convert -s 7x3 -S ${out_size} -f ${src} -t ${dst} in.raw out.raw)
    string(REPLACE "x" ";" wh ${out_size})
    list(GET wh 0 w)
    list(GET wh 1 h)
    frame_bytes(${dst} ${w} ${h} out_bytes)
    math(EXPR out_bytes "2 * ${out_bytes}")
    file(SIZE ${WORK}/out.raw got)
    if(NOT got EQUAL out_bytes)
      message(FATAL_ERROR "${src} to ${dst} at ${out_size}: ${got} bytes, expected ${out_bytes}")
    endif()
    math(EXPR tested "${tested} + 1")
  endforeach()
endforeach()
message(STATUS "${tested} conversions of every listed pair")
