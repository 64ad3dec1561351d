#!/usr/bin/env bash
# The release's source tarball (scripts/source-tarball.sh): named after
# the project's version, it holds exactly the committed files under one
# folder (no build folders, no .git), two runs give the same bytes, and
# its tree configures on its own, outside any git repository.
# Usage: source_tarball.sh SOURCE_DIR VERSION
set -euo pipefail
src=$1
version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The clone may belong to another user (the tests run as nobody): git is
# told to trust it, in a global configuration of this test's own.
printf '[safe]\n\tdirectory = *\n' >"$tmp/gitconfig"
export GIT_CONFIG_GLOBAL=$tmp/gitconfig

# A tree without its history (itself a source tarball) makes none: skipped.
if [ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" != "$(cd "$src" && pwd -P)" ]; then
	echo "$src is not a git repository: no source tarball to make"
	exit 77
fi

tarball=$(bash "$src/scripts/source-tarball.sh" "$tmp/a")
[ "$tarball" = "$tmp/a/tallywick-lessons-$version.tar.gz" ] || fail "the tarball is $tarball"
bash "$src/scripts/source-tarball.sh" "$tmp/b" >/dev/null
cmp -s "$tarball" "$tmp/b/tallywick-lessons-$version.tar.gz" || fail "two tarballs of one commit differ"

# Its files are the commit's, each under the one folder.
prefix=tallywick-lessons-$version/
tar -tzf "$tarball" | grep -v '/$' | LC_ALL=C sort >"$tmp/listed"
git -C "$src" ls-tree -r --name-only HEAD | sed "s|^|$prefix|" | LC_ALL=C sort >"$tmp/committed"
diff -u "$tmp/committed" "$tmp/listed" >"$tmp/diff" || fail "the tarball's files are not the commit's: $(head -n 20 "$tmp/diff")"
! grep -qE "^$prefix(build[^/]*|\.git)/" "$tmp/listed" || fail "the tarball holds a build folder or .git"
for f in CMakeLists.txt README.md NEWS.md LICENSE scripts/test.sh packaging/debian/changelog; do
	grep -qx "$prefix$f" "$tmp/listed" || fail "the tarball has no $f"
done

# Unpacked where no git repository is around it, it configures (the
# package's dates then come from the Debian changelog).
mkdir "$tmp/unpacked"
tar -xzf "$tarball" -C "$tmp/unpacked"
cmake -S "$tmp/unpacked/$prefix" -B "$tmp/unpacked/build" -DLESSONS_WITH_SDL=OFF -DLESSONS_TOOLS=OFF >"$tmp/configure.log" 2>&1 ||
	fail "the unpacked tarball does not configure: $(tail -n 20 "$tmp/configure.log")"
echo "source tarball: $(wc -l <"$tmp/listed") committed files under $prefix, the same bytes twice, configures on its own"
