#!/usr/bin/env bash
# Installed like the programs people use: `cmake --install` gives the five
# programs in bin/, unstripped (a distribution strips when it packages), a menu entry for each (accepted by
# desktop-file-validate, with a name, a comment on what the child learns,
# the Education category, the program to start and its icon), each icon as
# SVG and as PNGs of 48, 64, 128 and 256 pixels, a manual page for each,
# the AppStream metadata with a screenshot of each and the README for
# parents, and nothing else. Then `cpack -G DEB` makes the Debian package
# of the same files, stripped, with Debian's copyright file, changelog and
# lintian override besides, whose dependencies name the package of every shared
# library the programs need. The package is
# left in OUT_DIR for the test that installs it.
# Usage: install_tree.sh BUILD_DIR OUT_DIR
set -euo pipefail
source "$(dirname "$0")/../../lib/needs.sh"
needs desktop-file-validate identify convert objdump file
BUILD=$1
OUT=$2
mapfile -t programs <"$BUILD/programs.txt"
sizes=(48 64 128 256)
keywords_seen=''

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Ends the test with a message.
fail() {
	echo "FAIL: $*" >&2
	exit 1
}

# Prints a key's value from a desktop entry: entry_value FILE KEY.
entry_value() {
	sed -n "s/^$2=//p" "$1"
}

# The files every install has, relative to the prefix, sorted; with
# "package", also those the .deb adds.
expected_files() {
	local p size
	{
		for p in "${programs[@]}"; do
			echo "bin/$p"
			echo "share/applications/tallywick-$p.desktop"
			echo "share/icons/hicolor/scalable/apps/tallywick-$p.svg"
			for size in "${sizes[@]}"; do
				echo "share/icons/hicolor/${size}x${size}/apps/tallywick-$p.png"
			done
			echo "share/man/man6/$p.6.gz"
			echo "share/tallywick-lessons/screenshots/$p.png"
			echo "share/metainfo/org.tallywick.lessons.$p.metainfo.xml"
		done
		echo share/doc/tallywick-lessons/README.parents.md.gz
		if [ "${1:-}" = package ]; then
			echo share/doc/tallywick-lessons/copyright
			echo share/doc/tallywick-lessons/changelog.Debian.gz
			echo share/lintian/overrides/tallywick-lessons
		fi
	} | LC_ALL=C sort
}

root=$work/root/usr
cmake --install "$BUILD" --prefix "$root" >"$work/install.log" || fail "cmake --install failed: $(cat "$work/install.log")"
installed=$(cd "$root" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$(expected_files)" ] || fail "the install tree is not the expected files:
$(diff <(expected_files) <(echo "$installed") || true)"

for p in "${programs[@]}"; do
	[ -x "$root/bin/$p" ] || fail "bin/$p is not executable"
	file -b "$root/bin/$p" | grep -q '^ELF .*executable' || fail "bin/$p is not an ELF program"
	file -b "$root/bin/$p" | grep -q ', not stripped' || fail "cmake --install stripped bin/$p"
	entry=$root/share/applications/tallywick-$p.desktop
	report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate rejects $entry: $report"
	[ -z "$report" ] || fail "desktop-file-validate warns about $entry: $report"
	[ "$(entry_value "$entry" Type)" = Application ] || fail "$p: Type is not Application"
	[ -n "$(entry_value "$entry" Name)" ] || fail "$p: no Name"
	# The entry says what the program's details say, and its name begins
	# with the word the menu sorts the lessons together by.
	details=$(dirname "$0")/../../../lessons/$p/details.ini
	for key in Name:MenuName Comment:Comment Keywords:Keywords Icon:Icon; do
		[ "$(entry_value "$entry" "${key%%:*}")" = "$(sed -n "s/^${key#*:}=//p" "$details")" ] ||
			fail "$p: ${key%%:*} is not the ${key#*:} of $details"
	done
	entry_value "$entry" Name | grep -q '^Tallywick ' || fail "$p: the Name does not begin with Tallywick"
	keywords_seen+="$(entry_value "$entry" Keywords)"$'\n'
	entry_value "$entry" Comment | grep -q '^Learn ' || fail "$p: the Comment does not say what the child learns"
	entry_value "$entry" Categories | tr ';' '\n' | grep -qx Education || fail "$p: not in the Education category"
	[ "$(entry_value "$entry" Exec)" = "$p" ] || fail "$p: Exec is '$(entry_value "$entry" Exec)'"
	[ "$(entry_value "$entry" Terminal)" = false ] || fail "$p: Terminal is not false"
	# The window's class (WM_CLASS) is the entry's name: desktops match them.
	[ "$(entry_value "$entry" StartupWMClass)" = "tallywick-$p" ] || fail "$p: StartupWMClass is not the entry's name tallywick-$p"
	icon=$(entry_value "$entry" Icon)
	[ "$icon" = "tallywick-$p" ] || fail "$p: Icon is '$icon'"
	svg=$root/share/icons/hicolor/scalable/apps/$icon.svg
	# ImageMagick parses and draws the SVG: a malformed one is refused.
	[ "$(identify -format '%wx%h' "$svg" 2>/dev/null)" = 128x128 ] || fail "$svg does not draw at 128x128"
	spread=$(convert "$svg" -colorspace gray -format '%[fx:standard_deviation]' info:)
	awk -v s="$spread" 'BEGIN {exit !(s > 0.05)}' || fail "$svg draws a plain picture (spread $spread)"
	for size in "${sizes[@]}"; do
		png=$root/share/icons/hicolor/${size}x${size}/apps/$icon.png
		[ "$(identify -format '%m %wx%h' "$png")" = "PNG ${size}x${size}" ] || fail "$png is not a PNG of ${size}x${size}"
	done
done
# Each lesson has keywords of its own.
[ "$(sort -u <<<"$keywords_seen" | grep -c .)" = "${#programs[@]}" ] || fail "two menu entries share their Keywords"
count=${#programs[@]}
echo "cmake --install: $count programs (not stripped), $count valid menu entries, $count icons in SVG and 4 PNG sizes, manual pages, AppStream data, documents, nothing else"

# The Debian package.
mkdir -p "$OUT"
rm -f "$OUT"/tallywick-lessons_*.deb
(cd "$work" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$OUT" >"$work/cpack.log" 2>&1) ||
	fail "cpack failed: $(cat "$work/cpack.log")"
debs=("$OUT"/tallywick-lessons_*.deb)
if [ "${#debs[@]}" != 1 ] || [ ! -f "${debs[0]}" ]; then
	fail "cpack made no tallywick-lessons package in $OUT"
fi
deb=${debs[0]}
[ "$(dpkg-deb -f "$deb" Package)" = tallywick-lessons ] || fail "the package name is wrong"
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "the package is not in the education section"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "the package is for another architecture"
# The font data compiled into the programs: its source package, at the
# version this machine has.
built_using=$(dpkg-query -W -f='${source:Package} (= ${source:Version})' hershey-fonts-data)
[ "$(dpkg-deb -f "$deb" Built-Using)" = "$built_using" ] ||
	fail "Built-Using is '$(dpkg-deb -f "$deb" Built-Using)', not '$built_using'"
packaged=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | LC_ALL=C sort)
[ "$packaged" = "$(expected_files package)" ] || fail "the package does not hold the install tree and Debian's files:
$(diff <(expected_files package) <(echo "$packaged") || true)"
dpkg-deb -x "$deb" "$work/unpacked"

# Dependencies: the package of every library a program needs is named.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
depends_names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//' | sort -u)
for p in "${programs[@]}"; do
	file -b "$work/unpacked/usr/bin/$p" | grep -q ', stripped' || fail "the packaged $p is not stripped"
	for library in $(objdump -p "$root/bin/$p" | awk '$1 == "NEEDED" {print $2}'); do
		# ldd writes "NAME => PATH (ADDRESS)", but the dynamic loader (needed
		# by a program with the C++ run time linked in) as "PATH (ADDRESS)".
		path=$(ldd "$root/bin/$p" | awk -v l="$library" '$1 == l {print $3} $1 ~ ("/" l "$") {print $1}')
		[ -n "$path" ] || fail "$p: $library is not found on this machine"
		# The path as the loader names it, else the file it links to.
		owner=$(dpkg -S "$path" 2>/dev/null | head -n 1 | cut -d: -f1) ||
			owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -n 1 | cut -d: -f1) || true
		[ -n "$owner" ] || fail "$p: no package owns $path"
		grep -qx "$owner" <<<"$depends_names" || fail "$p needs $library (package $owner), which Depends does not name"
	done
done
rm -rf "$OUT/_CPack_Packages"
echo "cpack -G DEB: $(basename "$deb"), the same files and Debian's, stripped, every needed library's package in Depends"
