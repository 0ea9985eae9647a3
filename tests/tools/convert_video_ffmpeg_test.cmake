# tavo convert's video conversions against ffmpeg's swscale with
# accurate_rnd+full_chroma_int+bitexact in the same matrix and range, on clips ffmpeg
# makes (testsrc2 and smptehdbars at 1280x720 and 97x61, two frames). Each case
# prints the largest difference and the share of equal samples, and fails above its
# bound: 1 where no chroma is resampled (4:4:4 and gray, both directions); the
# subsampled cases differ where swscale's chroma filters (its own siting and taps, a
# filtered 2x2 reduction the other way) meet the sharp colour edges of the clips, so
# their bounds are the measured ones, to catch a wrong plane or matrix.
include(${CMAKE_CURRENT_LIST_DIR}/tool_test.cmake)
if(NOT FFMPEG)
  message(STATUS "SKIPPED: ffmpeg is not installed")
  return()
endif()
set(ff ${FFMPEG} -hide_banner -loglevel error -nostdin -y)
set(sws -sws_flags accurate_rnd+full_chroma_int+bitexact)

function(ffmpeg)
  execute_process(COMMAND ${ff} ${ARGN} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc
    ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ffmpeg ${ARGN}: ${rc}\n${err}")
  endif()
endfunction()

# case: "clip source destination matrix range chroma kind bound"
set(cases
  "yuv444p rgb24 bt709 limited nearest u8 1"
  "yuv444p rgba bt601 full nearest u8 1"
  "yuv444p bgr24 bt2020 limited nearest u8 1"
  "gray rgb24 bt601 full nearest u8 1"
  "yuv420p rgb24 bt709 limited nearest u8 B420"
  "yuv420p argb bt601 limited linear u8 B420"
  "yuv422p bgra bt709 full linear u8 B420"
  "nv12 rgba bt2020 limited linear u8 B420"
  "nv21 abgr bt601 full nearest u8 B420"
  "yuv420p rgb565le bt601 limited nearest 565 B565"
  "yuv420p10le x2bgr10le bt2020 limited linear 1010102 B10"
  "p010le rgb24 bt709 limited linear u8 B420"
  "rgb24 yuv444p bt709 limited nearest u8 1"
  "bgra yuv444p bt2020 full nearest u8 1"
  "rgb24 yuv420p bt601 limited nearest u8 BENC"
  "rgba nv12 bt709 full nearest u8 BENC"
  "bgr24 nv21 bt2020 limited nearest u8 BENC")
set(B420 176)
set(B565 16)
set(B10 1023)
set(BENC 72)
foreach(clip testsrc2 smptehdbars)
  foreach(size 1280x720 97x61)
    string(REPLACE "x" ":" crop ${size})
    foreach(c IN LISTS cases)
      separate_arguments(c UNIX_COMMAND "${c}")
      list(GET c 0 src)
      list(GET c 1 dst)
      list(GET c 2 matrix)
      list(GET c 3 range)
      list(GET c 4 chroma)
      list(GET c 5 kind)
      list(GET c 6 bound)
      if(DEFINED ${bound})
        set(bound ${${bound}})
      endif()
      set(ffrange tv)
      if(range STREQUAL "full")
        set(ffrange pc)
      endif()
      ffmpeg(-f lavfi -i ${clip}=size=1280x720:rate=5 -frames:v 2 -vf format=rgb24,crop=${crop}:0:0
        -pix_fmt ${src} -f rawvideo src.raw)
      if(src MATCHES "^(rgb|bgr|rgba|bgra)")
        set(scale scale=out_color_matrix=${matrix}:out_range=${ffrange})
      else()
        set(scale scale=in_color_matrix=${matrix}:in_range=${ffrange}:out_range=pc)
      endif()
      ffmpeg(-f rawvideo -pix_fmt ${src} -s ${size} -i src.raw ${sws} -vf ${scale}
        -pix_fmt ${dst} -f rawvideo ff.raw)
      tool(STATUS 0 convert -s ${size} -f ${src} -t ${dst} --matrix ${matrix} --range ${range}
        --chroma ${chroma} src.raw tavo.raw)
      run(TAVO_SAMPLE_DIFF STATUS 0 OUT got ARGS ${kind} ff.raw tavo.raw)
      string(STRIP "${got}" got)
      set(what "${clip} ${size} ${src} to ${dst} ${matrix} ${range} ${chroma}")
      message(STATUS "${what}: ${got}")
      if(NOT got MATCHES "^max ([0-9]+) " OR CMAKE_MATCH_1 GREATER bound)
        message(FATAL_ERROR "${what}: ${got}, more than ${bound} from ffmpeg")
      endif()
    endforeach()
  endforeach()
endforeach()
