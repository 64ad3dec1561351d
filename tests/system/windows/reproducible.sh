#!/usr/bin/env bash
# Two clones of the last commit, at different paths (on file systems of
# two kinds where the machine has them), cross-built for Windows from
# scratch with a different time zone and locale, give the same zip and
# the same installer, byte for byte (and so the same .exe files in
# them). Only what a school gets is built (no tests), with the
# build's SDL2 and build-machine generators. SOURCE_DATE_EPOCH is left
# unset: the build takes it from the last commit. Both build with umask
# 022: the zip keeps the files' modes.
#   reproducible.sh SOURCE_DIR FIND_ROOTS HOST_TOOLS
# (the arguments of cross_build.sh)
set -euo pipefail
source "$(dirname "$0")/../../lib/needs.sh"
needs git unzip
SOURCE=$1
shift
work=$(mktemp -d)
# The second clone on another kind of file system where there is one:
# tmpfs lists a folder's files in another order than ext4 does.
other=$work
if [ -w /dev/shm ] && [ "$(stat -f -c %T /dev/shm)" != "$(stat -f -c %T "$work")" ]; then
	other=$(mktemp -d -p /dev/shm)
fi
trap 'rm -rf "$work" "$other"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Clones are built, so a tree without its history (a source tarball) has
# none to make: skipped, as the package's reproducibility test is.
if ! git -C "$SOURCE" rev-parse --verify -q HEAD >/dev/null 2>&1; then
	echo "SKIP: $SOURCE is not a git clone with a commit"
	exit 77
fi
commit=$(git -C "$SOURCE" rev-parse HEAD)

# Clones the commit at DIR and makes its zip and installer, with TZ and
# LC_ALL.
build_packages() {
	local dir=$1 zone=$2 locale=$3
	shift 3
	git clone --quiet --no-hardlinks "$SOURCE" "$dir" && git -C "$dir" checkout --quiet "$commit"
	(
		umask 022
		export TZ=$zone LC_ALL=$locale
		unset SOURCE_DATE_EPOCH
		"$SOURCE/tests/system/windows/cross_build.sh" "$dir" "$dir/build" "$@"
	)
}

start=$SECONDS
build_packages "$work/first/tallywick" UTC C.UTF-8 "$@" &
first=$!
build_packages "$other/second clone/lessons-elsewhere" Pacific/Auckland C "$@" &
second=$!
wait "$first" || exit 1
wait "$second" || exit 1
for kind in zip exe; do
	a=("$work/first/tallywick/build"/tallywick-lessons-*-win64.$kind)
	b=("$other/second clone/lessons-elsewhere/build"/tallywick-lessons-*-win64.$kind)
	[ -f "${a[0]}" ] && [ -f "${b[0]}" ] || fail "a build made no .$kind"
	if ! cmp -s "${a[0]}" "${b[0]}"; then
		if [ "$kind" = zip ]; then
			diff <(unzip -Zv "${a[0]}") <(unzip -Zv "${b[0]}") >&2 || true
			mkdir "$work/x" "$work/y"
			unzip -q "${a[0]}" -d "$work/x" && unzip -q "${b[0]}" -d "$work/y"
			diff -r "$work/x" "$work/y" >&2 || true
		fi
		fail "two builds of $commit give different $(basename "${a[0]}") files"
	fi
	echo "reproducible: two clones at different paths ($(stat -f -c %T "$work"), $(stat -f -c %T "$other")), time zones and locales gave the same $(basename "${a[0]}") ($(stat -c %s "${a[0]}") bytes, sha256 $(sha256sum "${a[0]}" | cut -c1-16)...)"
done
echo "in $((SECONDS - start)) s"
