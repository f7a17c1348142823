# 64-bit ARM Linux with Debian's cross compilers, against the sysroot of tools/arm64-sysroot
# (SKYPARK_SYSROOT); what the build runs, it runs under qemu-user, the static one, so that loader
# variables (LD_*) reach the emulated program only. tools/build-arm64 uses it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# GCC fuses a * b + c into one instruction on aarch64, which x86-64 has not: unfused, the same
# drive gives the same physics on both.
set(CMAKE_C_FLAGS_INIT -ffp-contract=off)
set(CMAKE_CXX_FLAGS_INIT -ffp-contract=off)

# try_compile projects read this file again and see only what is passed on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SKYPARK_SYSROOT)
if(NOT SKYPARK_SYSROOT OR NOT EXISTS "${SKYPARK_SYSROOT}/.complete")
  message(FATAL_ERROR "SKYPARK_SYSROOT must name a sysroot made by tools/arm64-sysroot")
endif()
set(CMAKE_SYSROOT "${SKYPARK_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_DIR} "")
set(ENV{PKG_CONFIG_LIBDIR} "${SKYPARK_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${SKYPARK_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${SKYPARK_SYSROOT}")

# The sysroot holds the cross toolchain's loader and runtime too (tools/arm64-sysroot), so that it is
# the whole root of the emulated programs.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L "${SKYPARK_SYSROOT}")
