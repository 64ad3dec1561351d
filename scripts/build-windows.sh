#!/usr/bin/env bash
# The lessons for 64-bit Windows, cross-built here (the `windows` preset):
# SDL2 (and zlib, libpng and GoogleTest for the tests) from Debian's own
# sources, built once and kept in a cache between runs; the five .exe,
# the unit tests and lesson-replay.exe; the zip and the installer. The
# Windows tests (CTest label `windows`, under wine) then run in the build
# folder: (cd build-windows && ctest -L windows).
#
#   bash scripts/build-windows.sh [NATIVE_BUILD_DIR]   (default: build)
#
# The native build (scripts/setup.sh) gives the Linux tools the tests read
# pictures and sound with. Environment: BUILD_WINDOWS_DIR (default
# build-windows), LESSONS_WINDOWS_CACHE (default
# ${XDG_CACHE_HOME:-~/.cache}/tallywick-lessons/windows), JOBS, and for a
# signed release LESSONS_SIGN_PKCS12, LESSONS_SIGN_PASSWORD_FILE and
# LESSONS_SIGN_TIMESTAMP_URL (cmake/WindowsPackaging.cmake).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
NATIVE=$(cd "${1:-build}" && pwd)
OUT=${BUILD_WINDOWS_DIR:-build-windows}
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
JOBS=${JOBS:-$(nproc)}
CACHE=${LESSONS_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tallywick-lessons/windows}
TOOLCHAIN=$ROOT/cmake/mingw-w64-x86_64.cmake
mkdir -p "$CACHE"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Prints a step's name and the seconds since START.
stamp() {
	printf '== windows: %-34s %6.1f s\n' "$1" "$(echo "$(date +%s.%N) - $2" | bc)"
}
t_all=$(date +%s.%N)

gcc_version=$(x86_64-w64-mingw32-gcc-posix -dumpfullversion)

# Prints the versions of a source package the archive offers, newest first.
source_versions() {
	apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -u -r -V
}

# Unpacks a source package into DIR: the newest version that downloads
# (the security archive's newest sources are not always there).
fetch_source() {
	local package=$1 dir=$2 version
	for version in $(source_versions "$package"); do
		if (cd "$dir" && apt-get source -qq "$package=$version" >/dev/null 2>&1); then
			return 0
		fi
	done
	echo "no source of $package could be had: the deb-src entries are missing (scripts/setup.sh adds them)" >&2
	return 1
}

# Prints a cache key: a hash of the source versions, the compiler, the
# toolchain file's contents and any further text given, so that every
# clone of the repository, wherever it is, finds the same cache entries.
cache_key() {
	{
		for package in "$@"; do source_versions "$package"; done
		echo "$gcc_version"
		sha256sum <"$TOOLCHAIN"
		echo "${KEY_EXTRA:-}"
	} | sha256sum | cut -c1-12
}

# A step's scratch folder in the cache; removed if the script stops in it.
work=
trap 'rm -rf "${work:-/nonexistent}"' EXIT

# Moves a finished folder to its place in the cache, whole or not at all;
# when another run put it there first, that one stays (it may be in use).
into_cache() {
	mv -T "$1" "$2" 2>/dev/null || [ -d "$2" ]
}

# 1. SDL2 from Debian's source package, a static library for Windows.
sdl_options=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF)
t=$(date +%s.%N)
[ -n "$(source_versions libsdl2)" ] || { echo "no deb-src entry gives libsdl2 (scripts/setup.sh adds them)" >&2; exit 1; }
SDL_PREFIX=$CACHE/sdl2-$(KEY_EXTRA="${sdl_options[*]}" cache_key libsdl2)
if [ -f "$SDL_PREFIX/lib/cmake/SDL2/SDL2Config.cmake" ]; then
	stamp "SDL2 (cached)" "$t"
else
	work=$(mktemp -d "$CACHE/work.XXXXXX")
	fetch_source libsdl2 "$work"
	cmake -S "$(find "$work" -maxdepth 1 -type d -name 'libsdl2-*')" -B "$work/build" -G Ninja \
		-DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_INSTALL_PREFIX="$work/prefix" "${sdl_options[@]}" >"$work/configure.log"
	cmake --build "$work/build" -j "$JOBS" >"$work/build.log"
	cmake --install "$work/build" >/dev/null
	into_cache "$work/prefix" "$SDL_PREFIX"
	rm -rf "$work" && work=
	stamp "SDL2 from source" "$t"
fi

# 2. For lesson-replay.exe and the unit tests: zlib and libpng from
# Debian's sources, GoogleTest from Debian's googletest package.
t=$(date +%s.%N)
TEST_PREFIX=$CACHE/testdeps-$(KEY_EXTRA="$(dpkg-query -W -f='${Version}' googletest)" cache_key zlib libpng1.6)
if [ -f "$TEST_PREFIX/lib/cmake/GTest/GTestConfig.cmake" ]; then
	stamp "zlib, libpng, GoogleTest (cached)" "$t"
else
	work=$(mktemp -d "$CACHE/work.XXXXXX")
	P=$work/prefix
	fetch_source zlib "$work"
	fetch_source libpng1.6 "$work"
	# Debian's zlib source lacks the win32/ folder its DLL needs: the
	# static library alone.
	cmake -S "$(find "$work" -maxdepth 1 -type d -name 'zlib-*')" -B "$work/zlib" -G Ninja \
		-DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build "$work/zlib" --target zlibstatic -j "$JOBS" >/dev/null
	mkdir -p "$P/lib" "$P/include"
	cp "$work/zlib/libzlibstatic.a" "$P/lib/libz.a"
	cp "$(find "$work" -maxdepth 1 -type d -name 'zlib-*')/zlib.h" "$work/zlib/zconf.h" "$P/include/"
	cmake -S "$(find "$work" -maxdepth 1 -type d -name 'libpng1.6-*')" -B "$work/png" -G Ninja \
		-DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$P" \
		-DCMAKE_FIND_ROOT_PATH="$P" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF >/dev/null
	cmake --build "$work/png" -j "$JOBS" >/dev/null
	cmake --install "$work/png" >/dev/null
	cmake -S /usr/src/googletest -B "$work/gtest" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
		-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$P" >/dev/null
	cmake --build "$work/gtest" -j "$JOBS" >/dev/null
	cmake --install "$work/gtest" >/dev/null
	into_cache "$P" "$TEST_PREFIX"
	rm -rf "$work" && work=
	stamp "zlib, libpng, GoogleTest from source" "$t"
fi

# 3. A wine prefix that the tests copy (hard links) for each test.
t=$(date +%s.%N)
PREFIX=$CACHE/wineprefix-$(dpkg-query -W -f='${Version}' wine64)
if [ -f "$PREFIX/system.reg" ]; then
	stamp "wine prefix (cached)" "$t"
else
	work=$(mktemp -d "$CACHE/work.XXXXXX")
	WINEPREFIX=$work/prefix "$ROOT/tests/lib/with_xvfb.sh" 1024x768x24 \
		sh -c 'wine wineboot --init >/dev/null 2>&1; wineserver -w'
	into_cache "$work/prefix" "$PREFIX"
	rm -rf "$work" && work=
	stamp "wine prefix" "$t"
fi

# 4. fontgen and icongen run during the build: the native build's.
cmake --build "$NATIVE" --target fontgen icongen >/dev/null

# 5. The programs, lesson-replay.exe and the unit tests, then the zip and
# the installer.
cmake --preset windows -B "$OUT" "-DCMAKE_FIND_ROOT_PATH=$SDL_PREFIX;$TEST_PREFIX" \
	-DLESSONS_HOST_TOOLS="$NATIVE/host-tools.cmake" \
	-DLESSONS_WINE_PREFIX="$PREFIX" -DLESSONS_NATIVE_BUILD="$NATIVE" \
	-DLESSONS_SIGN_PKCS12="${LESSONS_SIGN_PKCS12:-}" -DLESSONS_SIGN_PASSWORD_FILE="${LESSONS_SIGN_PASSWORD_FILE:-}" \
	-DLESSONS_SIGN_TIMESTAMP_URL="${LESSONS_SIGN_TIMESTAMP_URL:-}" >"$OUT/configure.log"
cmake --build "$OUT" -j "$JOBS" >"$OUT/build.log" || { tail -n 40 "$OUT/build.log" >&2; exit 1; }
stamp "programs and tests built" "$t"
t=$(date +%s.%N)
(cd "$OUT" && cpack -G ZIP >"$OUT/cpack-zip.log" && cpack -G NSIS >"$OUT/cpack-nsis.log") ||
	{ cat "$OUT"/cpack-*.log >&2; exit 1; }
stamp "zip and installer" "$t"
ls -l "$OUT"/*.exe "$OUT"/tallywick-lessons-*-win64.*

stamp "all" "$t_all"
