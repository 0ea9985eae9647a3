# The replay program's own test: runs tavo_replay_selftest (PROG, under EMULATOR, whose
# list separators are given as '|') on inputs it writes to WORK, and checks the exit
# status and the report of each case.
set(emulator "")
if(EMULATOR)
  string(REPLACE "|" ";" emulator "${EMULATOR}")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/good ${WORK}/bad ${WORK}/empty)
file(WRITE ${WORK}/good/a "good")
file(WRITE ${WORK}/good/b "")
file(WRITE ${WORK}/bad/a "fine")
file(WRITE ${WORK}/bad/b "bad input")

# expect(<name> <status: 0, 2 or FAIL> <regex of the output> <arguments>...)
function(expect name want regex)
  execute_process(COMMAND ${emulator} ${PROG} ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(ok TRUE)
  if(want STREQUAL "FAIL")
    if(rc STREQUAL "0" OR rc STREQUAL "1" OR rc STREQUAL "2")
      set(ok FALSE)
    endif()
  elseif(NOT rc STREQUAL want)
    set(ok FALSE)
  endif()
  if(NOT "${out}${err}" MATCHES "${regex}")
    set(ok FALSE)
  endif()
  if(NOT ok)
    message(FATAL_ERROR "${name}: status '${rc}', want ${want}, output:\n${out}${err}")
  endif()
endfunction()

expect("good inputs and generated ones pass" 0
  "replay: 2 files and 300 generated inputs ran, no check failed"
  -generate=300 -max_len=2 ${WORK}/good)
# Status 1 would be a usage error: a failed check ends in abort().
expect("a failed check fails the program and names its input" FAIL
  "check failed: .*replay: failed on input [^\n]*/bad/b \\(9 bytes\\)"
  ${WORK}/good ${WORK}/bad)
expect("a directory without inputs fails" 2 "no input" ${WORK}/empty)
expect("a missing path fails" 1 "cannot read" ${WORK}/missing)
