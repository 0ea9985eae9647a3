# tavo md5: the digests of the real clips in tests/data/md5, the framemd5 lines
# against ffmpeg's own for 4:2:0 and gray pictures (clips that ffmpeg makes here,
# when it is installed), standard input, and refusals.
include(${CMAKE_CURRENT_LIST_DIR}/tool_test.cmake)
set(m ${DATA}/md5)

# hashes(<output> <var>): the hash column of the frame lines.
function(hashes text var)
  data_lines("${text}" lines)
  set(out "")
  foreach(l IN LISTS lines)
    string(REGEX REPLACE ".*, ([0-9a-f]+)$" "\\1" h "${l}")
    list(APPEND out ${h})
  endforeach()
  set(${var} "${out}" PARENT_SCOPE)
endfunction()

# Every clip, at every crop the list names: the expected digests are what
# tavo_md5_imgb must give (ffmpeg's framemd5 for 4:2:0 and gray, the digest's rule of
# 4:2:0 amounts for the others).
file(STRINGS ${m}/md5.lst clips)
foreach(line IN LISTS clips)
  separate_arguments(f UNIX_COMMAND "${line}")
  list(GET f 0 file)
  list(GET f 1 pixfmt)
  list(GET f 2 w)
  list(GET f 3 h)
  list(GET f 5 x)
  list(GET f 6 y)
  list(GET f 7 digests)
  tool(STATUS 0 OUT out md5 -s ${w}x${h} -f ${pixfmt} -x ${x} -y ${y} ${m}/${file})
  hashes("${out}" got)
  file(STRINGS ${m}/${digests} want)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "${file} x=${x} y=${y}: digests\n  ${got}\nexpected (${digests})\n  ${want}")
  endif()
endforeach()

# Standard input, from a pipe, gives the same lines; a pipe that ends inside a frame
# fails when that frame is read.
tool(STATUS 0 OUT from_file md5 -s 64x48 -f yuv420 ${m}/yuv420p_64x48.yuv)
tool(STATUS 0 OUT from_pipe PIPE ${m}/yuv420p_64x48.yuv md5 -s 64x48 -f yuv420 -)
if(NOT from_file STREQUAL from_pipe)
  message(FATAL_ERROR "md5 of standard input:\n${from_pipe}\nof the file:\n${from_file}")
endif()
# An input refused before its first digest leaves nothing on stdout.
tool(STATUS 2 OUT out ERR err PIPE ${m}/gray_31x29.yuv md5 -s 64x48 -f yuv420 -)
expect_one_line("${err}" "^tavo md5: - ends inside frame 0 \\(1798 of 4608 bytes\\)" "short pipe")
file(WRITE ${WORK}/empty "")
tool(STATUS 2 OUT out2 ERR err PIPE ${WORK}/empty md5 -s 64x48 -f yuv420 -)
expect_one_line("${err}" "^tavo md5: - is empty\n" "empty pipe")
if(NOT out STREQUAL "" OR NOT out2 STREQUAL "")
  message(FATAL_ERROR "refused pipes printed\n${out}\nand\n${out2}")
endif()

# The area of a crop: 17x9 from row 1 keeps 8 luma rows and 4 of the 5 chroma rows,
# 136 + 2 * 9 * 4 bytes.
pattern_file(${WORK}/17x9.yuv 243)
tool(STATUS 0 OUT out md5 -s 17x9 -f yuv420 -y 1 17x9.yuv)
expect_match("${out}" "\n#dimensions 0: 17x8\n" "dimensions of 17x9 from row 1")
expect_match("${out}" "\n0, +0, +0, +1, +208, [0-9a-f]+\n$" "size of 17x9 from row 1")
# 4:1:1 chroma rows hold (17 + 3) >> 2 = 5 samples, fewer than the 4:2:0 amount of
# 9: 153 + 2 * 5 * 5 bytes (the same 243-byte file holds one 17x9 yuv411 frame).
tool(STATUS 0 OUT out md5 -s 17x9 -f yuv411 17x9.yuv)
expect_match("${out}" "\n0, +0, +0, +1, +203, [0-9a-f]+\n$" "size of 17x9 yuv411")

tool(STATUS 0 OUT out md5 -s 64x48 -f yuv420 -r 30000/1001 ${m}/yuv420p_64x48.yuv)
expect_match("${out}" "\n#tb 0: 1001/30000\n" "time base of -r 30000/1001")

set(cases
  "-s 64x48 -f rgb24 ${m}/yuv420p_64x48.yuv => -f: the digest reads YUV pictures, not rgb888"
  "-s 64x48 -f yuv9 ${m}/yuv420p_64x48.yuv => -f: unknown format 'yuv9'"
  "-s 64x48 -f yuv420 -x 64 ${m}/yuv420p_64x48.yuv => -x: '64' is not a number from 0 to 63"
  "-s 64x48 -f yuv420 -y -1 ${m}/yuv420p_64x48.yuv => -y: '-1' is not a number from 0 to 47"
  "-s 64x48 -f yuv420 -r 0 ${m}/yuv420p_64x48.yuv => -r: '0' is not a number from 1 to 1000000"
  "-s 64x48 -f yuv420 -r 25/x ${m}/yuv420p_64x48.yuv => -r: 'x' is not a number from 1 to 1000000"
  "-s 64x47 -f yuv420 ${m}/yuv420p_64x48.yuv => .*yuv420p_64x48.yuv: 9216 bytes are not a whole number of 4544-byte frames \\(64x47 yuv420\\)"
  "-f yuv420 ${m}/yuv420p_64x48.yuv => missing -s WxH"
  "-s 64x48 ${m}/yuv420p_64x48.yuv => missing -f FORMAT"
)
foreach(c IN LISTS cases)
  string(REGEX REPLACE " => .*" "" args "${c}")
  string(REGEX REPLACE ".* => " "" message "${c}")
  separate_arguments(args UNIX_COMMAND "${args}")
  tool(STATUS 2 OUT out ERR err md5 ${args})
  expect_one_line("${err}" "^tavo md5: ${message}" "${c}")
  if(NOT out STREQUAL "")
    message(FATAL_ERROR "${c}: printed before the failure:\n${out}")
  endif()
endforeach()

if(NOT FFMPEG)
  skip("ffmpeg not found; the framemd5 lines were not compared with ffmpeg's")
endif()
# framemd5(<var> <file> <pixfmt> <WxH> <x> <y> <ffmpeg args>...): ffmpeg's lines for
# the raw file, cropped as the digest crops: x columns off the right, y rows off the
# top, exactly (without exact=1 ffmpeg's crop rounds the offset down to even).
function(framemd5 var file pixfmt size x y)
  string(REGEX REPLACE "x.*" "" w "${size}")
  string(REGEX REPLACE ".*x" "" h "${size}")
  math(EXPR cw "${w} - ${x}")
  math(EXPR ch "${h} - ${y}")
  set(crop "")
  if(NOT x EQUAL 0 OR NOT y EQUAL 0)
    set(crop -vf crop=${cw}:${ch}:0:${y}:exact=1)
  endif()
  execute_process(COMMAND ${FFMPEG} -v error -f rawvideo -pix_fmt ${pixfmt} -s ${size} ${ARGN}
                          -i ${file} ${crop} -fflags +bitexact -f framemd5 -
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ffmpeg failed on ${file}: ${err}")
  endif()
  set(${var} "${out}" PARENT_SCOPE)
endfunction()

# Clips made here, at odd sizes and offsets (an odd offset on an odd height leaves
# chroma rows to the height's half, rounded down), and the real clips of the list.
foreach(clip "yuv420p;33x17;0;0" "yuv420p;34x18;2;4" "yuv420p;17x9;0;1" "yuv420p;33x17;3;5"
             "yuv420p;34x18;1;3" "gray;29x31;0;0" "gray;29x31;5;3")
  list(GET clip 0 pixfmt)
  list(GET clip 1 size)
  list(GET clip 2 x)
  list(GET clip 3 y)
  execute_process(COMMAND ${FFMPEG} -v error -y -f lavfi -i testsrc=size=${size}:rate=25
                          -frames:v 7 -pix_fmt ${pixfmt} -f rawvideo ${WORK}/clip.yuv
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ffmpeg cannot make a ${pixfmt} clip: ${err}")
  endif()
  framemd5(theirs ${WORK}/clip.yuv ${pixfmt} ${size} ${x} ${y})
  tool(STATUS 0 OUT ours md5 -s ${size} -f ${pixfmt} -x ${x} -y ${y} ${WORK}/clip.yuv)
  if(NOT ours STREQUAL theirs)
    message(FATAL_ERROR "${pixfmt} ${size} x=${x} y=${y}:\n${ours}\nffmpeg:\n${theirs}")
  endif()
endforeach()
foreach(line IN LISTS clips)
  separate_arguments(f UNIX_COMMAND "${line}")
  list(GET f 8 kind)
  if(NOT kind STREQUAL "framemd5")
    continue()
  endif()
  list(GET f 0 file)
  list(GET f 1 pixfmt)
  list(GET f 2 w)
  list(GET f 3 h)
  list(GET f 5 x)
  list(GET f 6 y)
  framemd5(theirs ${m}/${file} ${pixfmt} ${w}x${h} ${x} ${y} -framerate 30000/1001)
  tool(STATUS 0 OUT ours md5 -s ${w}x${h} -f ${pixfmt} -x ${x} -y ${y} -r 30000/1001 ${m}/${file})
  if(NOT ours STREQUAL theirs)
    message(FATAL_ERROR "${file} x=${x} y=${y}:\n${ours}\nffmpeg:\n${theirs}")
  endif()
endforeach()
