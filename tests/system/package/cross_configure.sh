#!/usr/bin/env bash
# A Debian cross build (cmake/debian-cross.cmake, as scripts/build-cross.sh
# uses it for arm64 and i386) configures with its tests: here "across" to
# the build machine's own architecture, so that it needs no foreign
# libraries. It registers the unit tests and none of the Windows ones, and
# its screenshots are taken through the emulator.
# Usage: cross_configure.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1
build=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

arch=$(dpkg --print-architecture)
# The emulator: a program that runs its arguments as they are.
cmake -S "$src" -B "$tmp/cross" -DCMAKE_TOOLCHAIN_FILE="$src/cmake/debian-cross.cmake" -DLESSONS_CROSS_ARCH="$arch" \
	-DLESSONS_CROSS_EMULATOR=/usr/bin/env -DLESSONS_BENCH=OFF \
	-DLESSONS_HOST_TOOLS="$build/host-tools.cmake" \
	>"$tmp/configure.log" 2>&1 || fail "the cross build does not configure: $(grep -A5 -m3 'Error' "$tmp/configure.log")"
grep -q 'CMAKE_CROSSCOMPILING "TRUE"' "$tmp/cross"/CMakeFiles/*/CMakeSystem.cmake || fail "the build is not a cross build"
(cd "$tmp/cross" && ctest -N) >"$tmp/tests"
! grep -q ' windows\.' "$tmp/tests" || fail "the cross build registers Windows tests: $(grep -m3 ' windows\.' "$tmp/tests")"
grep -q ' e2e\.command_line$' "$tmp/tests" || fail "the cross build registers no end-to-end tests"
grep -rqs -- '-DEMULATOR=/usr/bin/env' "$tmp/cross" --include='*.make' --include='*.ninja' ||
	fail "the screenshots are not taken through the emulator"
echo "cross build to $arch: configures, $(grep -c 'Test *#' "$tmp/tests") tests and no Windows ones, screenshots through the emulator"
