# tavo check: the benchmark table, a filter that matches nothing, and how a faulty
# kernel is reported (through a program with a deliberately wrong kernel).
include(${CMAKE_CURRENT_LIST_DIR}/tool_test.cmake)

tool(STATUS 0 OUT out check --bench mcpy_blk_16)
expect_match("${out}" "kernel +tested +reference +speed-up\nmcpy_blk_16 16x16 +[0-9.]+ M[A-Za-z]+/s +[0-9.]+ M[A-Za-z]+/s +[0-9.]+x\n"
             "check --bench table")
expect_match("${out}" "\n1 of 1 kernels exact" "check --bench summary")

tool(STATUS 2 ERR err check no_such_kernel)
expect_one_line("${err}" "^tavo check: no kernel matches 'no_such_kernel'" "empty filter")
tool(STATUS 2 ERR err check --fast)
expect_one_line("${err}" "^tavo check: unknown option '--fast'" "unknown option")
tool(STATUS 2 ERR err check a b)
expect_one_line("${err}" "^tavo check: unexpected argument 'b'" "two filters")

run(TAVO_CHECK_FAULT STATUS 1 OUT out ERR err)
expect_match("${err}" "FAIL faulty_copy: first difference at x=5 y=3: want [0-9]+, got [0-9]+ \\[6x4 "
             "mismatch report")
expect_match("${out}" "copies +2 kernels FAILED\n" "family line")
expect_match("${out}" "\n1 of 2 kernels exact" "summary")
expect_match("${out}" "mismatches:\n  FAIL faulty_copy: " "list of mismatches")
run(TAVO_CHECK_FAULT STATUS 0 OUT out ARGS exact)
expect_match("${out}" "copies +1 kernel +ok\n1 of 1 kernels exact" "filtered to the exact kernel")
