# Cross build for 64-bit Arm Linux with clang, the compiler of the Android NDK, and
# Debian's aarch64-linux-gnu libraries; programs run under qemu-aarch64.
include(${CMAKE_CURRENT_LIST_DIR}/aarch64-linux-gnu.cmake)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET aarch64-linux-gnu)
set(CMAKE_CXX_COMPILER_TARGET aarch64-linux-gnu)
