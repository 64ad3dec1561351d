#!/usr/bin/env bash
# Two clones of the last commit, at different paths, configured and
# built from scratch with a different time zone and locale, give
# bit-identical Debian packages. Only what the package holds is built
# (no tests). Skipped outside a git clone. SOURCE_DATE_EPOCH is left unset: the build takes it from
# the last commit. Both build with umask 022, as packages are built:
# cpack writes the umask into the modes of the .deb's ar members.
# Usage: reproducible.sh SOURCE_DIR
set -euo pipefail
source "$(dirname "$0")/../../lib/needs.sh"
needs git
SOURCE=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The clone may belong to another user (the tests run as nobody): git, and
# the upload-pack of a local clone, are told to trust it, in a global
# configuration of this test's own.
printf '[safe]\n\tdirectory = *\n' >"$work/gitconfig"
export GIT_CONFIG_GLOBAL=$work/gitconfig

# Ends the test with a message.
fail() {
	echo "FAIL: $*" >&2
	exit 1
}

if ! git -C "$SOURCE" rev-parse --verify -q HEAD >/dev/null 2>&1; then
	echo "SKIP: $SOURCE is not a git clone with a commit"
	exit 77
fi
commit=$(git -C "$SOURCE" rev-parse HEAD)
jobs=$(( $(nproc) > 2 ? $(nproc) / 2 : 1 ))

# Clones and packages the commit at DIR, with TZ and LC_ALL.
build_package() {
	local dir=$1 zone=$2 locale=$3
	git clone --quiet --no-hardlinks "$SOURCE" "$dir" && git -C "$dir" checkout --quiet "$commit"
	(
		cd "$dir"
		umask 022
		export TZ=$zone LC_ALL=$locale
		unset SOURCE_DATE_EPOCH
		cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLESSONS_TESTS=OFF >"$dir.log" 2>&1 &&
			cmake --build build -j "$jobs" >>"$dir.log" 2>&1 &&
			(cd build && cpack -G DEB -B "$dir-deb" >>"$dir.log" 2>&1)
	) || fail "building at $dir failed: $(tail -n 30 "$dir.log")"
}

start=$SECONDS
build_package "$work/first/tallywick" UTC C.UTF-8 &
first=$!
build_package "$work/second clone/lessons-elsewhere" Pacific/Auckland C &
second=$!
wait "$first" || exit 1
wait "$second" || exit 1
a=("$work/first/tallywick-deb"/tallywick-lessons_*.deb)
b=("$work/second clone/lessons-elsewhere-deb"/tallywick-lessons_*.deb)
[ -f "${a[0]}" ] && [ -f "${b[0]}" ] || fail "a build made no package"
if ! cmp -s "${a[0]}" "${b[0]}"; then
	echo "The two packages differ. Contents:" >&2
	diff <(dpkg-deb -c "${a[0]}") <(dpkg-deb -c "${b[0]}") >&2 || true
	diff <(dpkg-deb -I "${a[0]}") <(dpkg-deb -I "${b[0]}") >&2 || true
	mkdir "$work/x" "$work/y"
	dpkg-deb -x "${a[0]}" "$work/x"
	dpkg-deb -x "${b[0]}" "$work/y"
	diff -r "$work/x" "$work/y" >&2 || true
	fail "two builds of $commit give different packages"
fi
echo "reproducible: two clones at different paths, time zones and locales gave the same $(basename "${a[0]}") ($(stat -c %s "${a[0]}") bytes, sha256 $(sha256sum "${a[0]}" | cut -c1-16)...), in $((SECONDS - start)) s"
