# Cross build for 64-bit Arm Linux with Debian's aarch64-linux-gnu toolchain; programs
# run under qemu-aarch64. The loader is named explicitly instead of giving qemu the
# sysroot with -L, with which qemu-aarch64 7.2 hangs programs that start threads.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(TAVO_A64_SYSROOT /usr/aarch64-linux-gnu CACHE PATH "AArch64 libraries for qemu")
set(CMAKE_FIND_ROOT_PATH ${TAVO_A64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR
  qemu-aarch64 ${TAVO_A64_SYSROOT}/lib/ld-linux-aarch64.so.1 --library-path ${TAVO_A64_SYSROOT}/lib)
