#!/usr/bin/env bash
# Cross-builds what a school gets (the five programs, no tests) from a
# source tree with its `windows` preset, and makes the zip and the
# installer, with the SDL2 and the build machine's generators of the
# Windows build that runs the tests:
#   cross_build.sh SOURCE BUILD FIND_ROOTS HOST_TOOLS [CMAKE_ARGS...]
# FIND_ROOTS is CMAKE_FIND_ROOT_PATH with commas between the folders,
# HOST_TOOLS a native build's host-tools.cmake. The output goes to
# BUILD.log; on failure its end is shown.
set -euo pipefail
source=$1 build=$2 roots=${3//,/;} host_tools=$4
shift 4
# Two jobs at most: these builds run beside the real-time window tests.
jobs=$(( $(nproc) > 2 ? 2 : 1 ))
{
	(cd "$source" && cmake --preset windows -B "$build" "-DCMAKE_FIND_ROOT_PATH=$roots" \
		-DLESSONS_HOST_TOOLS="$host_tools" -DLESSONS_TOOLS=OFF -DLESSONS_TESTS=OFF "$@") &&
		cmake --build "$build" -j "$jobs" &&
		(cd "$build" && cpack -G ZIP && cpack -G NSIS)
} >"$build.log" 2>&1 || { echo "FAIL: the build in $build failed:" >&2; tail -n 30 "$build.log" >&2; exit 1; }
