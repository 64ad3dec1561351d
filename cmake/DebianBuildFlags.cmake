# Compiles and links with the flags Debian builds its packages with, from
# dpkg-buildflags with every hardening feature on: stack protector,
# _FORTIFY_SOURCE, format checks, full RELRO with bind-now (gcc makes PIE
# by default). The build type keeps choosing -O and -g. Source and build
# paths are mapped to "." and "build" in the objects and debug data, so
# that two builds from different folders give the same programs.
# Left out of the sanitizer builds (ASan and _FORTIFY_SOURCE both wrap the
# string functions) and of Debug builds (_FORTIFY_SOURCE needs -O).
# The option LESSONS_DPKG_BUILDFLAGS (root CMakeLists.txt) turns it off.

# Debian's flags are for Debian's programs: a build for Windows leaves them
# out too (the PE linker has no RELRO).
if(NOT LESSONS_DPKG_BUILDFLAGS OR LESSONS_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Debug" OR WIN32)
  return()
endif()
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(WARNING "dpkg-buildflags (package dpkg-dev) not found: building without Debian's hardening flags")
  return()
endif()

# Sets OUT to dpkg-buildflags' value of FLAG as a list, -O and -g left out,
# and without the flags that HELD (CMAKE_CXX_FLAGS, from CXXFLAGS, or
# CMAKE_EXE_LINKER_FLAGS, from LDFLAGS) already has: a package build
# (dpkg-buildpackage, debhelper) sets those to the same flags.
function(dpkg_buildflags flag held out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            "DEB_CXXFLAGS_MAINT_STRIP=-O2 -g" ${DPKG_BUILDFLAGS} --get ${flag}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(value UNIX_COMMAND "${value}")
  separate_arguments(held_flags UNIX_COMMAND "${${held}}")
  list(REMOVE_ITEM value ${held_flags})
  set(${out} ${value} PARENT_SCOPE)
endfunction()

dpkg_buildflags(CPPFLAGS CMAKE_CXX_FLAGS LESSONS_DPKG_CPPFLAGS)
dpkg_buildflags(CXXFLAGS CMAKE_CXX_FLAGS LESSONS_DPKG_CXXFLAGS)
dpkg_buildflags(LDFLAGS CMAKE_EXE_LINKER_FLAGS LESSONS_DPKG_LDFLAGS)
add_compile_options(${LESSONS_DPKG_CPPFLAGS} ${LESSONS_DPKG_CXXFLAGS}
  -ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
add_link_options(${LESSONS_DPKG_LDFLAGS})

# Stack clash protection too, which later dpkg-buildflags add where the
# compiler has it. (Not -fcf-protection: Debian 12's own start files,
# Scrt1.o, crti.o and crtn.o, carry no IBT/SHSTK property, so the linker
# cannot mark a program as protected whatever its own code does.)
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-fstack-clash-protection LESSONS_HAS_STACK_CLASH_PROTECTION)
if(LESSONS_HAS_STACK_CLASH_PROTECTION)
  add_compile_options(-fstack-clash-protection)
endif()
