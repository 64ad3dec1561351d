# Cross-compiling for 64-bit Windows with Debian's mingw-w64 compilers.
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(LESSONS_MINGW_PREFIX x86_64-w64-mingw32)

# The -posix compilers by name: their runtime has clock_gettime and
# std::thread, which the -win32 ones (Debian's default alternative) lack.
set(CMAKE_C_COMPILER ${LESSONS_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LESSONS_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${LESSONS_MINGW_PREFIX}-windres)

# Libraries, headers and packages only from the Windows sysroot and the
# roots given in CMAKE_FIND_ROOT_PATH (the cross-built libraries); programs
# that run during the build from this machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${LESSONS_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests and try_run start the .exe through wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# One self-contained .exe: the C and C++ runtimes and winpthread linked in
# (-static-libgcc -static-libstdc++ alone still need libwinpthread-1.dll).
# No link time in the header (zero): two builds give the same bytes; strip
# (cpack) then writes SOURCE_DATE_EPOCH there.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
