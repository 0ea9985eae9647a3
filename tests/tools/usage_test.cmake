# The command line: --help for every subcommand, and bad arguments and inputs, each
# of which gives exit status 2 and one line on stderr that names the problem.
include(${CMAKE_CURRENT_LIST_DIR}/tool_test.cmake)

tool(STATUS 0 OUT out --help)
expect_match("${out}" "^usage: tavo COMMAND" "tavo --help")
tool(STATUS 0 OUT same help)
if(NOT same STREQUAL out)
  message(FATAL_ERROR "tavo help:\n${same}\ntavo --help:\n${out}")
endif()
string(REGEX MATCHALL "\n  [a-z0-9]+ " commands "${out}")
foreach(c IN LISTS commands)
  string(STRIP "${c}" c)
  if(c STREQUAL "version" OR c STREQUAL "help")
    continue()
  endif()
  tool(STATUS 0 OUT details ${c} --help)
  expect_match("${details}" "^usage: tavo ${c}" "tavo ${c} --help")
  tool(STATUS 0 OUT same help ${c})
  if(NOT same STREQUAL details)
    message(FATAL_ERROR "tavo help ${c} is not tavo ${c} --help:\n${same}")
  endif()
  tool(STATUS 2 ERR err ${c} --no-such-option)
  expect_one_line("${err}" "^tavo ${c}: unknown option '--no-such-option' \\(see 'tavo ${c} --help'\\)"
                  "tavo ${c} with an unknown option")
endforeach()
# The package version beside the library's build stamp, by each of its names.
string(REPLACE "." "\\." version "${VERSION}")
foreach(arg version --version -V)
  tool(STATUS 0 OUT out ${arg})
  expect_match("${out}" "^tavo ${version}, library of [A-Z][a-z][a-z] [ 0-9][0-9] [0-9]+ [0-9:]+\n$"
               "tavo ${arg}")
endforeach()
tool(STATUS 2 ERR err help frobnicate)
expect_one_line("${err}" "^tavo: unknown command 'frobnicate'" "help on an unknown command")
tool(STATUS 2 ERR err frobnicate)
expect_one_line("${err}" "^tavo: unknown command 'frobnicate'" "unknown command")
tool(STATUS 2 ERR err)
expect_match("${err}" "^usage: tavo COMMAND" "no command")

# Inputs made here: an empty file, a 3-byte text (a length field cut short) and a
# 6-byte one (a length that runs past the end).
file(WRITE ${WORK}/empty "")
file(WRITE ${WORK}/three "abc")
file(WRITE ${WORK}/six "abcdef")
set(k ${DATA}/keyframes)

# Each case: the arguments, then the regular expression of the message, separated
# by "=>".
set(cases
  "keyframes -c vp9x ${k}/wmv1.pkt => unknown codec 'vp9x'"
  "keyframes -c VP80 ${k}/wmv1.pkt => codec 'VP80' \\(media type 119\\) has no key-frame rule"
  "keyframes -c 107 ${k}/wmv1.pkt => codec '107' \\(media type 107\\) has no key-frame rule"
  "keyframes -c 99 ${k}/wmv1.pkt => -c: '99' is not a number from 100 to 299"
  "keyframes ${k}/wmv1.pkt => missing -c CODEC"
  "keyframes -c h264 => missing FILE"
  "keyframes -c h264 a b => unexpected argument 'b'"
  "keyframes -c h264 -i mp4 a => -i: 'mp4' is not auto, annexb or packets"
  "keyframes -c wmv1 -i annexb a => -i annexb needs an H.264 or HEVC codec"
  "keyframes -c h264 no-such-file => no-such-file: No such file or directory"
  "keyframes -c h264 empty => empty is empty"
  "keyframes -c h264 . => \\.: is a directory"
  "keyframes -c mpeg4 three => three: not a file of length-prefixed packets: packet 0 at offset 0: length field cut short \\(3 bytes\\)"
  "keyframes -c h264 six => six: not a file of length-prefixed packets nor an Annex B stream: packet 0 at offset 0: length 1684234849 runs past the end \\(2 left\\)"
  "keyframes -c h264 --nal-length 3 a => --nal-length: '3' is not 1, 2 or 4"
  "keyframes -c mpeg4 --nal-length 4 a => --nal-length needs an H.264 or HEVC codec, not 'mpeg4'"
  "keyframes -c hevc -i annexb --nal-length 4 a => --nal-length reads packets, not -i annexb"
  "keyframes -c hevc --nal-length 4 ${TOOL_DATA}/hevc_repeat_nal2.pkt => .*hevc_repeat_nal2.pkt: packet 0 at offset 0: NAL unit 0 at offset 0: length 1523713 runs past the end \\(4877 left\\) \\(--nal-length 4\\)"
)
foreach(c IN LISTS cases)
  string(REGEX REPLACE " => .*" "" args "${c}")
  string(REGEX REPLACE ".* => " "" message "${c}")
  separate_arguments(args UNIX_COMMAND "${args}")
  list(GET args 0 command)
  tool(STATUS 2 OUT out ERR err ${args})
  expect_one_line("${err}" "^tavo ${command}: ${message}" "${c}")
  expect_no_leftovers(${WORK} "${c}")
endforeach()
