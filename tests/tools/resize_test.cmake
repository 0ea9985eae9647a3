# tavo resize: known bytes of small pictures, the line mode against the whole-picture
# mode, and the resizer's refusals.
include(${CMAKE_CURRENT_LIST_DIR}/tool_test.cmake)
set(yuv ${TOOL_DATA}/yuv444_4x2.yuv)
set(rgb ${TOOL_DATA}/rgb888_4x2.rgb)
# 9216 bytes of a real picture, read as one gray frame of 64x144.
set(gray ${DATA}/md5/yuv420p_64x48.yuv)

# 4 to 2 columns: step 1.5, so output column 1 lies half-way between columns 1 and
# 2; 2 rows to 1 keeps row 0. yuv444_4x2.yuv read as three gray frames of 4x2 (its
# Y, U and V planes): rows 128 255 0 81, 128 128 128 90 and 128 128 128 240.
tool(STATUS 0 resize -s 4x2 -f gray -S 2x1 ${yuv} out.gray)
expect_bytes(${WORK}/out.gray "807f 8080 8080" "gray 4x2 to 2x1")
# White, then black blended with grey 128: 64.
tool(STATUS 0 resize -s 4x2 -f rgb24 -S 2x1 ${rgb} out.rgb)
expect_bytes(${WORK}/out.rgb "ffffff 404040" "rgb888 4x2 to 2x1")
tool(STATUS 0 resize -s 4x2 -f rgb888 -t rgb565 -S 2x1 ${rgb} out.565)
expect_bytes(${WORK}/out.565 "ffff 0842" "rgb888 to rgb565")
tool(STATUS 0 resize -s 4x2 -f rgb888 -S 2x1 ${rgb} out.ppm)
expect_bytes(${WORK}/out.ppm "50360a3220310a3235350a ffffff 404040" "rgb888 as PPM")
tool(STATUS 0 resize -s 4x2 -f gray -S 2x1 ${yuv} gray.pam)
string(HEX "P7\nWIDTH 2\nHEIGHT 1\nDEPTH 1\nMAXVAL 255\nTUPLTYPE GRAYSCALE\nENDHDR\n" h)
expect_bytes(${WORK}/gray.pam "${h}807f ${h}8080 ${h}8080" "gray as PAM, three images")

# Strips of source rows give the whole-picture result: reductions with and without
# decimation, an enlargement, and strips that do not divide the height.
foreach(geometry "20x40;8" "30x50;4" "16x16;32" "100x200;2" "64x100;32")
  list(GET geometry 0 size)
  list(GET geometry 1 rows)
  tool(STATUS 0 resize -s 64x144 -f gray -S ${size} ${gray} full.gray)
  tool(STATUS 0 resize -s 64x144 -f gray -S ${size} -l ${rows} ${gray} line.gray)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/full.gray ${WORK}/line.gray
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "64x144 to ${size}: strips of ${rows} rows differ from the whole picture")
  endif()
endforeach()
expect_no_leftovers(${WORK} "resizes")

set(cases
  "-s 4x2 -f yuv420 -S 2x1 ${yuv} out => -f: the resizer takes gray, RGB and rgb565 pixels, not yuv420"
  "-s 4x2 -f bgr888 -t rgb565 -S 2x1 ${rgb} out => -t: the resizer changes only rgb888 to rgb565, not bgr888 to rgb565"
  "-s 4x2 -f gray ${yuv} out => missing -S WxH"
  "-s 4x2 -f gray -S 0x1 ${yuv} out => -S: size '0x1' has a zero side"
  "-s 64x144 -f gray -S 16x16 -l 8 ${gray} out => -l: chunks of 8 rows are too few for 144 to 16 rows"
  "-s 64x144 -f gray -S 16x16 -l 0 ${gray} out => -l: '0' is not a number from 1 to 16384"
  "-s 9000x4 -f gray -S 9000x4 ${gray} out => the resizer refuses 9000x4 to 9000x4: the positions of 9000 to 9000 columns do not fit its fixed-point words \\(see"
  "-s 64x9000 -f gray -S 64x9000 -l 2 ${gray} out => the resizer refuses 64x9000 to 64x9000: the positions of 9000 to 9000 rows do not fit its fixed-point words \\(see"
  "-s 64x100 -f gray -S 16x16 ${gray} out => .*: 9216 bytes are not a whole number of 6400-byte frames \\(64x100 yuv400\\)"
)
foreach(c IN LISTS cases)
  string(REGEX REPLACE " => .*" "" args "${c}")
  string(REGEX REPLACE ".* => " "" message "${c}")
  separate_arguments(args UNIX_COMMAND "${args}")
  tool(STATUS 2 ERR err resize ${args})
  expect_one_line("${err}" "^tavo resize: ${message}" "${c}")
  if(EXISTS ${WORK}/out)
    message(FATAL_ERROR "${c}: an output was left behind")
  endif()
  expect_no_leftovers(${WORK} "${c}")
endforeach()

# Every pixel layout, enlarged and reduced with decimation, whole and in strips of 4
# rows: equal results, whole frames.
foreach(fmt "yuv400;1;1" "bgr888;3;3" "abgr8888;4;4" "rgb565;2;2" "rgb888;3;2;rgb565")
  list(GET fmt 0 name)
  list(GET fmt 1 in_px)
  list(GET fmt 2 out_px)
  set(to "")
  if(name STREQUAL "rgb888")
    set(to -t rgb565)
  endif()
  math(EXPR bytes "${in_px} * 13 * 11 * 2")
  pattern_file(${WORK}/in.raw ${bytes})
  foreach(size 29x23 3x3)
    tool(STATUS 0 resize -s 13x11 -f ${name} ${to} -S ${size} in.raw full.raw)
    tool(STATUS 0 resize -s 13x11 -f ${name} ${to} -S ${size} -l 4 in.raw line.raw)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/full.raw ${WORK}/line.raw
                    RESULT_VARIABLE differ)
    string(REPLACE "x" "*" area ${size})
    math(EXPR want "${out_px} * ${area} * 2")
    file(SIZE ${WORK}/full.raw got)
    if(differ OR NOT got EQUAL want)
      message(FATAL_ERROR "${name} 13x11 to ${size}: ${got} bytes (expected ${want}), strips differ: ${differ}")
    endif()
  endforeach()
endforeach()
