#!/usr/bin/env bash
# The Debian package for another architecture (arm64: a Raspberry Pi with a
# 64-bit system; i386: older PCs), cross-built from the source tarball with
# Debian's own cross toolchains and tested under qemu-user, all inside a
# Debian 12 chroot that this script makes (debootstrap --variant=minbase)
# and keeps for the next run. The build machine's own packages are left
# alone: the :ARCH libraries go into the chroot only.
#
# In the chroot: the generators (fontgen, icongen) built for the build
# machine; the cross build with its tests, run through qemu-ARCH-static
# (the unit and replay tests; not the strace ones, which qemu-user cannot
# serve, nor those that need a display, a sound server or the package
# tools); the package (cpack -G DEB); every lesson's pictures and trace
# from lesson-replay, which must be byte-identical to REFERENCE_DIR's
# (scripts/replay_all.sh on the build machine); then the package
# installed there with apt and `counting --version` run under qemu.
#
#   scripts/build-cross.sh ARCH TARBALL OUT_DIR [REFERENCE_DIR]
#
# Needs root and debootstrap. The chroot is kept in
# ${LESSONS_CROSS_CACHE:-${XDG_CACHE_HOME:-~/.cache}/tallywick-lessons/cross}/ARCH;
# JOBS sets the build's parallel jobs (default 8); CMAKE_ARGS adds to the
# cross build's configuration (e.g. -DLESSONS_WEB_URL=...).
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: scripts/build-cross.sh ARCH TARBALL OUT_DIR [REFERENCE_DIR]" >&2; exit 2; }
arch=$1
tarball=$(realpath "$2")
mkdir -p "$3"
out=$(realpath "$3")
reference=${4:+$(realpath "$4")}
source "$(dirname "$0")/chroot_lib.sh"
chroot_needs debootstrap
case $arch in
arm64) qemu=qemu-aarch64-static ;;
i386) qemu=qemu-i386-static ;;
*) echo "build-cross.sh: no cross build for '$arch' (arm64, i386)" >&2; exit 2 ;;
esac
jobs=${JOBS:-8}
cache=${LESSONS_CROSS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tallywick-lessons/cross}
root=$cache/$arch
log=$cache/$arch.log
mkdir -p "$cache"
# One run at a time in a chroot: a second one waits.
exec 9>"$cache/$arch.lock"
flock 9
trap 'chroot_cleanup "$root"' EXIT

# Runs a shell command inside the chroot as root, with a clean environment.
in_chroot() {
	chroot_run "$root" DEBIAN_FRONTEND=noninteractive bash -euo pipefail -c "$1"
}

# 1. The chroot: a minimal Debian 12, once.
if [ ! -x "$root/usr/bin/apt-get" ] || [ -d "$root/debootstrap" ]; then
	rm -rf --one-file-system "$root"
	echo "== $arch: debootstrap --variant=minbase bookworm into $root"
	mirror=$(chroot_archive)
	chroot_debootstrap "$root" "$mirror" "$log"
fi
chroot_mount "$root" proc sys dev dev/pts
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

# 2. The cross toolchain, qemu-user and the :ARCH libraries (installing
# what is there already changes nothing).
echo "== $arch: the cross toolchain and the $arch libraries"
in_chroot "dpkg --add-architecture $arch
apt-get update -qq
apt-get install -y -qq --no-install-recommends build-essential crossbuild-essential-$arch cmake ninja-build pkg-config \
  dpkg-dev file qemu-user-static hershey-fonts-data librsvg2-bin libpng-dev \
  libsdl2-dev:$arch libasound2-dev:$arch libwayland-dev:$arch libpng-dev:$arch \
  libgtest-dev:$arch libgmock-dev:$arch" >>"$log" 2>&1 || { tail -n 30 "$log" >&2; exit 1; }

# 3. The source, fresh from the tarball; the generators for this machine;
# the cross build and its tests.
rm -rf "$root/work"
mkdir -p "$root/work"
tar -xzf "$tarball" -C "$root/work"
src=/work/$(basename "$tarball" .tar.gz)
echo "== $arch: build"
in_chroot "cmake -S $src -B /work/host -G Ninja -DLESSONS_WITH_SDL=OFF -DLESSONS_TOOLS=OFF >/dev/null
cmake --build /work/host --target fontgen icongen -j $jobs >/dev/null
cmake -S $src -B /work/build -G Ninja -DCMAKE_TOOLCHAIN_FILE=$src/cmake/debian-cross.cmake \
  -DLESSONS_CROSS_ARCH=$arch -DLESSONS_BENCH=OFF -DLESSONS_WERROR=ON \
  -DLESSONS_HOST_TOOLS=/work/host/host-tools.cmake ${CMAKE_ARGS:-} >/dev/null
cmake --build /work/build -j $jobs >/dev/null" >>"$log" 2>&1 || { tail -n 40 "$log" >&2; exit 1; }

echo "== $arch: the unit and replay tests under $qemu"
# Not the tests that need a display, a sound server or the package tools
# (labels), nor the traced runs: qemu-user cannot run strace.
status=0
in_chroot "cd /work/build && ctest -j $jobs --timeout 300 --output-on-failure \
  -LE '^(desktop|e2e|package|web|windows)\$' -E '^NoFiles'" >"$out/tests-$arch.log" 2>&1 || status=$?
grep -E 'tests passed|tests failed' "$out/tests-$arch.log" | sed "s/^/   /"
[ "$status" = 0 ] || { grep -E '\(Failed\)|\(Timeout\)|\*\*\*' "$out/tests-$arch.log" >&2 || true; exit 1; }

echo "== $arch: the package"
in_chroot "cd /work/build && cpack -G DEB" >>"$log" 2>&1 || { tail -n 20 "$log" >&2; exit 1; }
deb=$(ls "$root"/work/build/tallywick-lessons_*_"$arch".deb)
cp "$deb" "$out/"
echo "   $(basename "$deb"): $(stat -c %s "$deb") bytes"

# 4. Every lesson's pictures and trace, the same as the build machine's.
if [ -n "$reference" ]; then
	in_chroot "bash $src/scripts/replay_all.sh /work/replay $qemu /work/build/lesson-replay" >>"$log" 2>&1
	if ! diff -r "$reference" "$root/work/replay" >"$out/replay-$arch.diff"; then
		echo "FAIL: lesson-replay on $arch differs from the build machine's (see $out/replay-$arch.diff)" >&2
		exit 1
	fi
	rm -f "$out/replay-$arch.diff"
	echo "   lesson-replay: $(find "$root/work/replay" -type f | wc -l) pictures and traces byte-identical to the build machine's"
fi

# 5. The package installed with apt (its :ARCH dependencies from the
# archive), and a program run under qemu.
echo "== $arch: installed with apt, counting --version under $qemu"
cp "$deb" "$root/work/"
in_chroot "apt-get install -y -qq --no-install-recommends /work/$(basename "$deb")" >>"$log" 2>&1 ||
	{ tail -n 20 "$log" >&2; exit 1; }
answer=$(in_chroot "$qemu /usr/bin/counting --version")
echo "   $answer"
[ "$answer" = "counting $(basename "$tarball" .tar.gz | sed 's/^tallywick-lessons-//')" ] ||
	{ echo "FAIL: the installed counting --version answered '$answer'" >&2; exit 1; }
in_chroot "apt-get purge -y -qq tallywick-lessons:$arch" >>"$log" 2>&1
