# Cross-compiling for another Debian architecture with Debian's own cross
# toolchains (crossbuild-essential-ARCH) and multiarch libraries (:ARCH):
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/debian-cross.cmake -DLESSONS_CROSS_ARCH=arm64
# Tests and try_run start the target's programs through qemu-user
# (qemu-CPU-static), or through LESSONS_CROSS_EMULATOR when it is given.
# A cross build also needs the build machine's generators
# (LESSONS_HOST_TOOLS: the host-tools.cmake of a native build);
# scripts/build-cross.sh does all of it in a chroot.
set(CMAKE_SYSTEM_NAME Linux)
if(NOT LESSONS_CROSS_ARCH)
  message(FATAL_ERROR "debian-cross.cmake needs LESSONS_CROSS_ARCH (a Debian architecture: arm64, i386, ...)")
endif()
# try_compile projects see the architecture too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LESSONS_CROSS_ARCH LESSONS_CROSS_EMULATOR)

# The GNU triplet and CPU of the architecture, as dpkg knows them.
foreach(field GNU_TYPE GNU_CPU)
  execute_process(COMMAND dpkg-architecture -a${LESSONS_CROSS_ARCH} -qDEB_HOST_${field}
    OUTPUT_VARIABLE LESSONS_CROSS_${field} OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set(CMAKE_SYSTEM_PROCESSOR ${LESSONS_CROSS_GNU_CPU})
set(CMAKE_C_COMPILER ${LESSONS_CROSS_GNU_TYPE}-gcc)
set(CMAKE_CXX_COMPILER ${LESSONS_CROSS_GNU_TYPE}-g++)
# pkg-config's wrapper that looks only at the architecture's .pc files.
set(PKG_CONFIG_EXECUTABLE ${LESSONS_CROSS_GNU_TYPE}-pkg-config CACHE FILEPATH "")

# qemu-user names i386 "i386" and arm64 "aarch64", as the GNU CPU does,
# except i686.
string(REGEX REPLACE "^i[3-6]86$" "i386" qemu_cpu ${LESSONS_CROSS_GNU_CPU})
set(LESSONS_CROSS_EMULATOR qemu-${qemu_cpu}-static CACHE STRING "What runs the target's programs here")
set(CMAKE_CROSSCOMPILING_EMULATOR ${LESSONS_CROSS_EMULATOR})

# The package for that architecture.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${LESSONS_CROSS_ARCH})
