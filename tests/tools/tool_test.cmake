# Helpers of the scripts that run the tavo tool. Each script is run by CTest with
# -DCOMMANDS (the command lines of the programs under test), -DDATA (tests/data),
# -DTOOL_DATA (tests/tools/data), -DWORK (a scratch directory, emptied here),
# -DFFMPEG, -DFFPROBE (empty or *-NOTFOUND when missing), -DVERSION (the package
# version) and -DBUILD_DIR (the build tree).
include(${COMMANDS})
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# run(<program> STATUS <n> [OUT <var>] [ERR <var>] [PIPE <file>] ARGS <args>...):
# runs the program in WORK, with the file's bytes through a pipe on its standard
# input when PIPE is given, and fails unless it exits with status n; stores stdout
# and stderr.
function(run program)
  cmake_parse_arguments(R "" "STATUS;OUT;ERR;PIPE" "ARGS" ${ARGN})
  set(feed "")
  if(R_PIPE)
    set(feed COMMAND ${CMAKE_COMMAND} -E cat ${R_PIPE})
  endif()
  execute_process(${feed} COMMAND ${${program}} ${R_ARGS}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REPLACE ";" " " shown "${R_ARGS}")
  if(NOT rc STREQUAL "${R_STATUS}")
    message(FATAL_ERROR "tavo ${shown}: exit status ${rc}, expected ${R_STATUS}\n"
                        "stdout:\n${out}\nstderr:\n${err}")
  endif()
  if(R_OUT)
    set(${R_OUT} "${out}" PARENT_SCOPE)
  endif()
  if(R_ERR)
    set(${R_ERR} "${err}" PARENT_SCOPE)
  endif()
endfunction()

# tool(STATUS <n> [OUT <var>] [ERR <var>] [PIPE <file>] <args>...): runs the tool.
function(tool)
  cmake_parse_arguments(T "" "STATUS;OUT;ERR;PIPE" "" ${ARGN})
  run(TAVO_TOOL STATUS ${T_STATUS} OUT out ERR err PIPE "${T_PIPE}" ARGS ${T_UNPARSED_ARGUMENTS})
  if(T_OUT)
    set(${T_OUT} "${out}" PARENT_SCOPE)
  endif()
  if(T_ERR)
    set(${T_ERR} "${err}" PARENT_SCOPE)
  endif()
endfunction()

# expect_match(<text> <regex> <what>)
function(expect_match text regex what)
  if(NOT text MATCHES "${regex}")
    message(FATAL_ERROR "${what}: expected a match of\n  ${regex}\nin\n${text}")
  endif()
endfunction()

# expect_one_line(<stderr> <regex> <what>): the text is exactly one line matching.
function(expect_one_line text regex what)
  string(REGEX MATCHALL "\n" breaks "${text}")
  list(LENGTH breaks n)
  if(NOT n EQUAL 1 OR NOT text MATCHES "\n$")
    message(FATAL_ERROR "${what}: expected one line on stderr, got\n${text}")
  endif()
  expect_match("${text}" "${regex}" "${what}")
endfunction()

# expect_no_leftovers(<dir> <what>): no temporary output file remains in dir.
function(expect_no_leftovers dir what)
  file(GLOB left LIST_DIRECTORIES false "${dir}/.*.tavo-*")
  if(left)
    message(FATAL_ERROR "${what}: temporary files left behind: ${left}")
  endif()
endfunction()

# expect_bytes(<file> <hex> <what>): the file holds exactly these bytes (hex digits;
# blanks and line breaks in <hex> are ignored).
function(expect_bytes file hex what)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${what}: ${file} was not written")
  endif()
  file(READ "${file}" got HEX)
  string(REGEX REPLACE "[ \t\n]" "" want "${hex}")
  string(TOLOWER "${want}" want)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "${what}: ${file} holds\n  ${got}\nexpected\n  ${want}")
  endif()
endfunction()

# data_lines(<text> <var>): the lines of a tool's output that are not comments.
function(data_lines text var)
  string(REGEX MATCHALL "[^\n]+" lines "${text}")
  list(FILTER lines EXCLUDE REGEX "^#")
  set(${var} "${lines}" PARENT_SCOPE)
endfunction()

# skip(<why>): reports the test skipped (SKIP_REGULAR_EXPRESSION) and ends it.
macro(skip why)
  message("SKIPPED: ${why}")
  return()
endmacro()

# pattern_file(<path> <bytes>): a file of that many bytes, 0x41 and 0x03 in turn, so
# that 16-bit samples hold 0x0341, a 10-bit value.
function(pattern_file path bytes)
  string(ASCII 65 3 pair)
  math(EXPR pairs "(${bytes} + 1) / 2")
  string(REPEAT "${pair}" ${pairs} text)
  string(SUBSTRING "${text}" 0 ${bytes} text)
  file(WRITE ${path} "${text}")
endfunction()
