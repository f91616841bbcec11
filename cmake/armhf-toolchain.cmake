# Cross build for 32-bit ARM (armhf) with Debian's cross compiler; the tests run under qemu-arm.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
# -Wno-psabi: GCC notes that the ARM calling convention for some types changed in GCC 7; every
# part of this build uses one compiler, so the note says nothing useful.
# _TIME_BITS=64: a 64-bit time_t on 32-bit ARM too, so the wall clock keeps counting past 2038.
set(CMAKE_CXX_FLAGS_INIT "-Wno-psabi -D_FILE_OFFSET_BITS=64 -D_TIME_BITS=64")

set(ANTARIKSA_ARM_SYSROOT /usr/arm-linux-gnueabihf)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L ${ANTARIKSA_ARM_SYSROOT})

# Libraries and headers of the target come from the cross sysroot and the armhf multiarch
# folders; header-only packages and CMake package files of the host serve both.
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(CMAKE_FIND_ROOT_PATH ${ANTARIKSA_ARM_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# qemu-arm 7.2 crashes dynamically linked programs at their first thread; static programs run
# threads fine, so the ARM build links everything into each program.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
