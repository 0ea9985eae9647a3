# tavo keyframes on the real-encoder packets of tests/data/keyframes, on the same
# H.264 and HEVC clips as Annex B streams, and on streams that ffmpeg encodes here,
# split as ffprobe splits them.
include(${CMAKE_CURRENT_LIST_DIR}/tool_test.cmake)

# verdicts(<output> <var>): the key column of each packet line.
function(verdicts text var)
  data_lines("${text}" lines)
  set(keys "")
  foreach(l IN LISTS lines)
    string(REGEX REPLACE "^ *[0-9]+ +[0-9]+ +[0-9]+ +([01]).*" "\\1" k "${l}")
    list(APPEND keys ${k})
  endforeach()
  set(${var} "${keys}" PARENT_SCOPE)
endfunction()

# expected(<exp file> <var>): the first column of an expectations file.
function(expected file var)
  file(STRINGS ${file} lines)
  set(keys "")
  foreach(l IN LISTS lines)
    string(REGEX REPLACE "^([01]) .*" "\\1" k "${l}")
    list(APPEND keys ${k})
  endforeach()
  set(${var} "${keys}" PARENT_SCOPE)
endfunction()

file(STRINGS ${DATA}/keyframes/keyframes.lst cases)
foreach(line IN LISTS cases)
  separate_arguments(f UNIX_COMMAND "${line}")
  list(GET f 0 packets)
  list(GET f 1 exp)
  list(GET f 2 mt)
  tool(STATUS 0 OUT out keyframes -c ${mt} ${DATA}/keyframes/${packets})
  expect_match("${out}" "^# ${mt}, media type ${mt}, length-prefixed packets\n" "${packets} header")
  verdicts("${out}" got)
  expected(${DATA}/keyframes/${exp} want)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "${packets} as ${mt}: verdicts\n  ${got}\nexpected (${exp})\n  ${want}")
  endif()
endforeach()

# The same H.264 and HEVC packets back to back, as raw Annex B streams.
foreach(clip "h264_b1.264;h264;h264_b1.exp" "hevc_repeat.265;hevc;hevc_repeat.exp")
  list(GET clip 0 stream)
  list(GET clip 1 codec)
  list(GET clip 2 exp)
  tool(STATUS 0 OUT out keyframes -c ${codec} ${TOOL_DATA}/${stream})
  expect_match("${out}" "^# ${codec}, media type [0-9]+, Annex B access units\n" "${stream}")
  verdicts("${out}" got)
  expected(${DATA}/keyframes/${exp} want)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "${stream}: verdicts\n  ${got}\nexpected (${exp})\n  ${want}")
  endif()
  # Forcing the packet reading on a stream fails: its start code reads as a length.
  tool(STATUS 2 ERR err keyframes -c ${codec} -i packets ${TOOL_DATA}/${stream})
  expect_one_line("${err}" "not a file of length-prefixed packets nor an Annex B stream: packet 0 at offset 0: length [0-9]+ runs past the end"
                  "${stream} as packets")
endforeach()

tool(STATUS 0 OUT out ERR err keyframes -c h264 ${DATA}/keyframes/h264_b1.pkt)
expect_match("${out}" "\n       0          4     1113   1 7,8,6,5\n" "packet line with NAL types")
expect_match("${out}" "\n# 20 packets, 4 key frames\n$" "summary")
if(NOT err STREQUAL "")
  message(FATAL_ERROR "packets with start codes: a warning\n${err}")
endif()

# The same packets with their NAL units behind lengths, as MP4 and Matroska store
# them (made from h264_b1.pkt and hevc_repeat.pkt: each start code replaced by the
# unit's length, in 4 and 2 big-endian bytes, trailing zero bytes dropped).
foreach(clip "h264_b1_nal4.pkt;avc1;4;h264_b1.exp;20" "hevc_repeat_nal2.pkt;hev1;2;hevc_repeat.exp;18")
  list(GET clip 0 packets)
  list(GET clip 1 codec)
  list(GET clip 2 length)
  list(GET clip 3 exp)
  list(GET clip 4 count)
  tool(STATUS 0 OUT out ERR err keyframes -c ${codec} --nal-length ${length} ${TOOL_DATA}/${packets})
  expect_match("${out}" "^# ${codec}, media type [0-9]+, length-prefixed packets of NAL units behind ${length}-byte lengths\n"
               "${packets} header")
  verdicts("${out}" got)
  expected(${DATA}/keyframes/${exp} want)
  if(NOT got STREQUAL want OR NOT err STREQUAL "")
    message(FATAL_ERROR "${packets} --nal-length ${length}: verdicts\n  ${got}\nexpected (${exp})\n  ${want}\n${err}")
  endif()
  # Without the option the library finds no start code in most packets: a warning
  # counts them.
  tool(STATUS 0 OUT out ERR err keyframes -c ${codec} ${TOOL_DATA}/${packets})
  expect_one_line("${err}" "^tavo keyframes: warning: [0-9]+ of ${count} packets hold no start code, so they read as non-key; .* give --nal-length\n$"
                  "${packets} without --nal-length")
endforeach()
tool(STATUS 0 OUT out keyframes -c h264 --nal-length 4 ${TOOL_DATA}/h264_b1_nal4.pkt)
expect_match("${out}" "\n       0          4     1115   1 7,8,6,5\n" "offset and size in the file, NAL types of the units")
tool(STATUS 0 OUT out keyframes -c HFYU ${DATA}/keyframes/wmv1.pkt)
expect_match("${out}" "^# HFYU, media type 122," "FourCC codec")
verdicts("${out}" got)
list(REMOVE_DUPLICATES got)
if(NOT got STREQUAL "1")
  message(FATAL_ERROR "HuffYUV packets are all key frames, got ${got}")
endif()

if(NOT FFMPEG OR NOT FFPROBE)
  skip("ffmpeg or ffprobe not found; Annex B splitting was not compared with ffprobe")
endif()
# Streams with B pictures, several slices per picture and periodic IDR pictures. The
# access units must begin where ffprobe's packets do (the HEVC parser puts the
# zero_byte of a four-byte start code at the end of the packet before, so ffprobe's
# positions may be one higher), with the same key flags (closed GOPs only, so that
# every key packet is an IDR picture).
foreach(codec h264 hevc)
  if(codec STREQUAL h264)
    set(args -c:v libx264 -x264-params keyint=8:min-keyint=8:scenecut=0:bframes=2:slices=3)
  else()
    set(args -c:v libx265 -x265-params
        keyint=8:min-keyint=8:scenecut=0:bframes=2:open-gop=0:slices=2:ctu=16:log-level=error)
  endif()
  execute_process(COMMAND ${FFMPEG} -v error -y -f lavfi -i testsrc=size=96x64:rate=25
                          -frames:v 20 ${args} -f ${codec} ${WORK}/clip.${codec}
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message("ffmpeg cannot encode ${codec} here (${err}); comparison left out")
    continue()
  endif()
  execute_process(COMMAND ${FFPROBE} -v error -f ${codec} -show_entries packet=pos,flags
                          -of csv=p=0 ${WORK}/clip.${codec}
                  OUTPUT_VARIABLE probe RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ffprobe failed on clip.${codec}")
  endif()
  tool(STATUS 0 OUT out keyframes -c ${codec} ${WORK}/clip.${codec})
  data_lines("${out}" ours)
  string(REGEX MATCHALL "[^\n]+" theirs "${probe}")
  list(LENGTH ours n_ours)
  list(LENGTH theirs n_theirs)
  if(NOT n_ours EQUAL n_theirs)
    message(FATAL_ERROR "clip.${codec}: ${n_ours} access units, ffprobe has ${n_theirs} packets\n${out}\n${probe}")
  endif()
  math(EXPR last "${n_ours} - 1")
  foreach(i RANGE ${last})
    list(GET ours ${i} o)
    list(GET theirs ${i} t)
    string(REGEX REPLACE "^ *[0-9]+ +([0-9]+) .*" "\\1" pos "${o}")
    string(REGEX REPLACE "^ *[0-9]+ +[0-9]+ +[0-9]+ +([01]).*" "\\1" key "${o}")
    string(REGEX REPLACE "^([0-9]+),.*" "\\1" tpos "${t}")
    if(t MATCHES ",K")
      set(tkey 1)
    else()
      set(tkey 0)
    endif()
    math(EXPR d "${pos} - ${tpos}")
    if(NOT (d EQUAL 0 OR (codec STREQUAL hevc AND d EQUAL -1)) OR NOT key EQUAL tkey)
      message(FATAL_ERROR "clip.${codec} unit ${i}: offset ${pos} key ${key}; ffprobe: ${t}\n${out}\n${probe}")
    endif()
  endforeach()
endforeach()
