# Smoke run of an instruction-count driver: every argument list of its --list, with N
# appended, must run to the end with exit status 0.
#   cmake -DDRIVER=<program> -DN=<n> [-DEMULATOR=<command>] -P icount_smoke.cmake
# EMULATOR is the cross build's emulator command (a list), empty on the host.
if(NOT DRIVER OR NOT N)
  message(FATAL_ERROR "usage: cmake -DDRIVER=<program> -DN=<n> [-DEMULATOR=<cmd>] -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
get_filename_component(driver_name ${DRIVER} NAME)

execute_process(COMMAND ${EMULATOR} ${DRIVER} --list
  RESULT_VARIABLE rc OUTPUT_VARIABLE listed ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${driver_name} --list: exit status ${rc}\n${err}")
endif()
string(REGEX REPLACE "\n+$" "" listed "${listed}")
if(listed STREQUAL "")
  message(FATAL_ERROR "${driver_name} --list: no argument lists")
endif()
string(REPLACE "\n" ";" lines "${listed}")

set(runs 0)
set(failures 0)
foreach(line IN LISTS lines)
  # Tabs separate the arguments; an argument may hold spaces ("sad 16x16").
  string(REPLACE "\t" ";" args "${line}")
  execute_process(COMMAND ${EMULATOR} ${DRIVER} ${args} ${N}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  math(EXPR runs "${runs} + 1")
  if(NOT rc EQUAL 0)
    math(EXPR failures "${failures} + 1")
    string(REPLACE "\t" " " shown "${line}")
    message("${driver_name} ${shown} ${N}: exit status ${rc}\n${out}${err}")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${driver_name}: ${failures} of ${runs} runs failed")
endif()
message(STATUS "${driver_name}: ${runs} runs with N = ${N}, every one exited with status 0")
