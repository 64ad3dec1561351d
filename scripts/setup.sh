#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds
# into build/:
#   scripts/setup.sh run    only what building and starting a lesson needs;
#                           builds the five programs, without the tests
#   scripts/setup.sh test   that, and every tool the tests call; builds
#                           everything (the default)
# Packages are installed directly as root, through sudo otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
purpose=${1:-test}

# Building the lessons and running them in a window.
packages=(
  build-essential cmake pkg-config
  libsdl2-dev libasound2-dev libwayland-dev libpng-dev hershey-fonts-data
  # the lessons' icons, drawn from their SVG files at build time
  librsvg2-bin
)
# The tests and benchmarks, and the tools that they call.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  # real windows: a private X server, keys, keyboard layouts (setxkbmap),
  # window manager, screenshots
  xvfb xauth xdotool x11-utils x11-xserver-utils x11-xkb-utils openbox wmctrl
  # a sound device for a lesson to play on: a private PulseAudio server
  # and its recorder (parec)
  pulseaudio pulseaudio-utils
  # ImageMagick, for the Windows icons and for reading pictures
  imagemagick
  sox strace file
  # the layout of the C++ sources (the format test)
  clang-format-14
  # the key-mash fuzzer (libFuzzer) and its symbolizer
  clang libclang-rt-14-dev llvm-14
  # the install and the package: menu entries, lintian, AppStream,
  # hardening-check (devscripts), two clones built the same (git), the
  # manual pages formatted (man-db)
  desktop-file-utils dpkg-dev lintian appstream devscripts git man-db
  # the platform's layering check, the AppStream and copyright checks
  python3
  # the lessons for Windows (scripts/build-windows.sh): the mingw-w64 cross
  # compiler, SDL2, zlib and libpng from Debian's sources (which need the
  # deb-src entries below), GoogleTest's sources, wine, NSIS, icoutils
  # (the icons, and to look into what was made), unzip, and osslsigncode
  # and openssl for the signing test
  g++-mingw-w64-x86-64-posix ninja-build bc googletest
  wine wine64 nsis icoutils unzip osslsigncode openssl
  # the web edition: its build (emscripten; terser and zopfli pack its
  # pages) and its tests in a real browser
  emscripten terser zopfli chromium python3-websocket
  # the checks beside the tests: the Debian-way build in a chroot
  # (scripts/debian_check.sh) and the test command under load (bench/stress)
  debootstrap autopkgtest stress-ng
)
# The browser tests' npm tools (tests/system/web/package.json) need npm; a
# machine that has its own Node.js and npm keeps them.
if [ "$purpose" = test ] && ! command -v npm >/dev/null 2>&1; then
  test_packages+=(npm)
fi
case "$purpose" in
run) ;;
test) packages+=("${test_packages[@]}") ;;
*) echo "usage: scripts/setup.sh [run|test]" >&2; exit 2 ;;
esac

# Source packages come from the same archive as the binary ones: its
# entries again, as deb-src (for the tests: SDL2 for Windows). Debian 12
# lists them in debian.sources (deb822) or, as debootstrap leaves it, in
# sources.list (one line an entry).
add_sources=0
if [ "$purpose" = test ] && ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if [ -f /etc/apt/sources.list.d/debian.sources ] || grep -qsE '^deb ' /etc/apt/sources.list; then
    add_sources=1
  fi
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ] || [ "$add_sources" = 1 ]; then
  [ "${#missing[@]}" -gt 0 ] && echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    as_root=()
  elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
  fi
  if [ "$add_sources" = 1 ] && [ -f /etc/apt/sources.list.d/debian.sources ]; then
    echo "Adding /etc/apt/sources.list.d/debian-src.sources"
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${as_root[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  elif [ "$add_sources" = 1 ]; then
    echo "Adding /etc/apt/sources.list.d/debian-src.list"
    sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list |
      "${as_root[@]}" tee /etc/apt/sources.list.d/debian-src.list >/dev/null
  fi
  "${as_root[@]}" apt-get update -qq
  if [ "${#missing[@]}" -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
fi

# The browser tests' tools from the npm registry, as their lock file
# pins them (axe-core, which the tests inject into the pages).
installed=tests/system/web/node_modules/.package-lock.json
if [ "$purpose" = test ] && { [ ! -f "$installed" ] || [ tests/system/web/package-lock.json -nt "$installed" ]; }; then
  npm ci --prefix tests/system/web --no-audit --no-fund --loglevel=error
fi

# The `native` preset, into build/ (or BUILD_DIR).
build_dir=${BUILD_DIR:-build}
cmake_args=(--preset native -B "$build_dir" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}")
if [ "$purpose" = test ]; then
  cmake_args+=(-DLESSONS_TESTS=ON)
elif [ ! -f "$build_dir/CMakeCache.txt" ]; then
  # A first build for running only: no test packages, so no tests. A build
  # directory that has the tests keeps them.
  cmake_args+=(-DLESSONS_TESTS=OFF)
fi
cmake "${cmake_args[@]}" ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
