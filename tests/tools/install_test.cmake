# cmake --install puts the tool beside the library, and the installed copy runs.
include(${CMAKE_CURRENT_LIST_DIR}/tool_test.cmake)

set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${out}\n${err}")
endif()
include(GNUInstallDirs)
set(installed ${prefix}/${CMAKE_INSTALL_BINDIR}/tavo)
if(NOT EXISTS ${installed})
  message(FATAL_ERROR "not installed: ${CMAKE_INSTALL_BINDIR}/tavo\n${out}")
endif()
set(INSTALLED_TOOL ${TAVO_EMULATOR} ${installed})
string(REPLACE "." "\\." version "${VERSION}")
run(INSTALLED_TOOL STATUS 0 OUT out ARGS --version)
expect_match("${out}" "^tavo ${version}, library of " "installed tavo --version")
