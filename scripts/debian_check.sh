#!/usr/bin/env bash
# Builds the lessons the Debian way, as a distribution would: in a new,
# minimal Debian 12 chroot (`debootstrap --variant=minbase bookworm`), a
# clone of the committed tree with packaging/debian/ copied to debian/ and
# its orig tarball; only build-essential and the Build-Depends installed
# (apt-get build-dep); `dpkg-buildpackage -us -uc` as a normal user. Then
# lintian on what it made (no error and no warning may be reported), then
# the package's autopkgtest tests against the built package in the same
# chroot. Prints the skips of the build's own tests, lintian's output and
# autopkgtest's summary. Needs root, debootstrap and autopkgtest; takes the
# package archive from this machine's apt sources. Not run by the tests.
#   scripts/debian_check.sh [WORK_DIR]   (default: a new folder in /tmp;
#                                         KEEP=1 keeps it afterwards;
#                                         BASE=DIR copies a minbase tree
#                                         made earlier instead of making one)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
source "$repo/scripts/chroot_lib.sh"
chroot_needs debootstrap autopkgtest
mirror=$(chroot_archive)

work=${1:-$(mktemp -d /tmp/debian-check.XXXXXX)}
root=$work/root
mkdir -p "$work"
log=$work/log
trap 'chroot_cleanup "$root" "$work"' EXIT

# fail_step MESSAGE [LOG LINES]: ends the check with MESSAGE after the
# last LINES lines of LOG, keeping the chroot to look into.
fail_step() {
	[ -z "${2:-}" ] || tail -n "$3" "$2" >&2
	echo "FAIL: $1" >&2
	KEEP=1
	exit 1
}

# Runs a command inside the chroot as root, with a clean environment.
in_chroot() {
	chroot_run "$root" DEBIAN_FRONTEND=noninteractive "$@"
}

# Runs a shell command inside the chroot as the user `builder`, in its home.
as_builder() {
	in_chroot runuser -u builder -- env HOME=/home/builder sh -c "cd /home/builder && $1"
}

if [ -n "${BASE:-}" ]; then
	echo "== a copy of the minbase tree $BASE"
	cp -a "$BASE" "$root"
else
	echo "== debootstrap --variant=minbase bookworm from $mirror into $root"
	chroot_debootstrap "$root" "$mirror" "$log.debootstrap"
fi
chroot_mount "$root" proc sys dev dev/pts
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_chroot useradd --create-home --shell /bin/bash builder

# The source package's parts: the clone with debian/, and the orig tarball
# of the same commit.
version=$(dpkg-parsechangelog -l "$repo/packaging/debian/changelog" -SVersion)
upstream=${version%-*}
src=tallywick-lessons-$upstream
git clone --quiet --no-hardlinks "$repo" "$root/home/builder/$src"
git -C "$repo" archive --format=tar --prefix="$src/" HEAD | xz -c >"$root/home/builder/tallywick-lessons_$upstream.orig.tar.xz"
cp -r "$root/home/builder/$src/packaging/debian" "$root/home/builder/$src/debian"
chroot "$root" chown -R builder:builder /home/builder
echo "== $(git -C "$repo" log -1 --format="%h %s"), version $version"

echo "== apt-get build-dep: build-essential and the Build-Depends"
in_chroot apt-get update -qq
in_chroot apt-get install -y -qq --no-install-recommends build-essential >"$log.essential" 2>&1 ||
	{ tail -n 30 "$log.essential" >&2; exit 1; }
in_chroot apt-get build-dep -y -qq --no-install-recommends "/home/builder/$src" >"$log.build-dep" 2>&1 ||
	{ tail -n 30 "$log.build-dep" >&2; exit 1; }
echo "   $(grep -c '^Setting up' "$log.build-dep") packages"

echo "== dpkg-buildpackage -us -uc, as the user builder"
start=$SECONDS
status=0
as_builder "cd $src && DEB_BUILD_OPTIONS=parallel=${JOBS:-8} dpkg-buildpackage -us -uc" >"$log.build" 2>&1 || status=$?
[ "$status" = 0 ] || fail_step "dpkg-buildpackage ended with $status" "$log.build" 80
echo "   built in $((SECONDS - start)) s:"
(cd "$root/home/builder" && ls -1 ./*.deb ./*.dsc ./*.changes | sed 's|^\./|   |')
echo "   the build's tests: $(grep -E 'tests passed' "$log.build")"
# Each skipped test with the reason it gave (ctest --verbose prefixes each
# line of a test's output with its number): a script's "SKIP: ...", the
# line after GoogleTest's "Skipped".
awk '
	match($0, /Test +#[0-9]+: [^ ]+/) { split(substr($0, RSTART, RLENGTH), t, /#|: /); name[t[2] + 0] = t[3] }
	/^[0-9]+: SKIP: / { n = $1 + 0; sub(/^[0-9]+: SKIP: /, ""); reason[n] = $0 }
	/^[0-9]+: .*: Skipped$/ { after[$1 + 0] = 1; next }
	/^[0-9]+: / { n = $1 + 0; if (after[n]) { sub(/^[0-9]+: /, ""); reason[n] = $0; after[n] = 0 } }
	/\*\*\*Skipped/ { match($0, /#[0-9]+/); skipped[substr($0, RSTART + 1, RLENGTH - 1) + 0] = 1 }
	END { for (n in skipped) print "   skipped: " name[n] ": " reason[n] }
' "$log.build" | sort

echo "== lintian (its own package, then on the .changes and what it lists)"
in_chroot apt-get install -y -qq --no-install-recommends lintian >"$log.lintian-install" 2>&1 ||
	{ tail -n 30 "$log.lintian-install" >&2; exit 1; }
status=0
as_builder "lintian --display-info --color never --fail-on error,warning ./tallywick-lessons_${version}_*.changes" \
	>"$log.lintian" 2>&1 || status=$?
sed 's/^/   /' "$log.lintian"
[ "$status" = 0 ] || fail_step "lintian reports errors or warnings (status $status)"
echo "   no error, no warning"

echo "== autopkgtest, against the built package, in the chroot"
status=0
autopkgtest --output-dir "$work/autopkgtest" "$root/home/builder/tallywick-lessons_${version}_"*.changes \
	-- chroot "$root" >"$log.autopkgtest" 2>&1 || status=$?
# Its summary: each test and its verdict.
sed -n '/@@@@@@@@@@@@@@@@@@@@ summary/,$p' "$log.autopkgtest" | grep -v '^autopkgtest \[' | sed 's/^/   /'
[ "$status" = 0 ] || fail_step "autopkgtest ended with $status" "$log.autopkgtest" 60
echo "== passed"
