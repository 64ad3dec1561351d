#!/usr/bin/env bash
# What a school gets, looked at from here: each lesson's .exe is a GUI
# program that imports nothing but Windows' own DLLs, carries the lesson's
# icon (the build's .ico, pixel for pixel) and its menu name as its
# description; the zip holds the programs and the README, nothing
# else; the installer is a 64-bit Windows program.
#   files_check.sh WINDOWS_BUILD SOURCE_DIR
set -euo pipefail
WIN=$1 SRC=$2
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# The DLLs that come with every Windows.
system_dlls='^(KERNEL32|msvcrt|USER32|GDI32|WINMM|IMM32|ole32|OLEAUT32|VERSION|SETUPAPI|SHELL32|ADVAPI32|CFGMGR32|dinput8)\.dll$'

mapfile -t programs <"$WIN/programs.txt"
for p in "${programs[@]}"; do
	exe=$WIN/$p.exe
	x86_64-w64-mingw32-objdump -p "$exe" >"$TMP/$p.headers"
	grep -q '^Subsystem.*(Windows GUI)' "$TMP/$p.headers" || fail "$p.exe is not a GUI program"
	others=$(sed -n 's/^\tDLL Name: //p' "$TMP/$p.headers" | grep -viE "$system_dlls" || true)
	[ -z "$others" ] || fail "$p.exe needs DLLs that Windows lacks: $others"
	wrestool -x --type=group_icon "$exe" -o "$TMP/$p-res.ico" 2>/dev/null
	sizes=$(identify -format '%wx%h ' "$TMP/$p-res.ico")
	[ "$sizes" = "16x16 32x32 48x48 64x64 128x128 256x256 " ] || fail "$p.exe's icon has the sizes $sizes"
	for i in 0 1 2 3 4 5; do
		diff=$(compare -metric AE "$TMP/$p-res.ico[$i]" "$WIN/hosts/window/$p.ico[$i]" null: 2>&1) || true
		[ "$diff" = 0 ] || fail "$p.exe's icon $i is not that of $p.ico ($diff pixels differ)"
	done
	name=$(sed -n 's/^MenuName=//p' "$SRC/lessons/$p/details.ini")
	wrestool -x --raw --type=version "$exe" | iconv -c -f UTF-16LE -t UTF-8 2>/dev/null | tr '\0' '\n' >"$TMP/$p.version" || true
	grep -qxF "$name" "$TMP/$p.version" || fail "$p.exe's version information has no description '$name'"
	echo "$p.exe: GUI, Windows' own DLLs only, icon of $(echo $sizes | wc -w) sizes, described as '$name', $(stat -c %s "$exe") bytes"
done

zip=$(ls "$WIN"/tallywick-lessons-*-win64.zip)
listing=$(unzip -Z1 "$zip" | sed 's|^[^/]*/||' | grep -v '^$' | sort | tr '\n' ' ')
expected=$( (echo README.txt; printf '%s.exe\n' "${programs[@]}") | sort | tr '\n' ' ')
[ "$listing" = "$expected" ] ||
	fail "the zip holds: $listing"
installer=${zip%.zip}.exe
file "$installer" | grep -q 'PE32+ executable (GUI) x86-64' || fail "the installer is: $(file -b "$installer")"
echo "$(basename "$zip"): $listing($(stat -c %s "$zip") bytes); $(basename "$installer"): 64-bit ($(stat -c %s "$installer") bytes)"
