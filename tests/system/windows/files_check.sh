#!/usr/bin/env bash
# What a school gets, looked at from here: each lesson's .exe is a GUI
# program that imports nothing but Windows' own DLLs, carries the lesson's
# icon (each size the lesson's SVG drawn at that size, pixel for pixel,
# the 128- and 256-pixel images stored as PNG), its menu name as its description and a manifest that declares
# it per-monitor DPI-aware; the zip holds the programs, the README, the
# licence and the acknowledgements, nothing else, and the README names
# the zip and the installer by their file names; the installer is a
# 64-bit Windows program, DPI-aware, with its own version information,
# and under half the size of the zip.
#   files_check.sh WINDOWS_BUILD SOURCE_DIR
set -euo pipefail
source "$(dirname "$0")/../../lib/needs.sh"
needs identify unzip wrestool file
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
	# Each size drawn from the lesson's SVG at that size (none shrunk
	# from a larger picture).
	svg=$SRC/lessons/$p/icon.svg
	i=0
	for size in 16 32 48 64 128 256; do
		rsvg-convert -w "$size" -h "$size" -o "$TMP/$p-$size.png" "$svg"
		diff=$(compare -metric AE "$TMP/$p-res.ico[$i]" "$TMP/$p-$size.png" null: 2>&1) || true
		[ "$diff" = 0 ] || fail "$p.exe's ${size}-pixel icon is not the SVG drawn at that size ($diff pixels differ)"
		i=$((i + 1))
	done
	# The icon images stored as PNG, by width.
	png_sizes=$(wrestool -l --type=3 "$exe" | sed -n 's/.*--name=\([0-9]*\) .*/\1/p' | while read -r n; do
		wrestool -x --raw --type=3 --name="$n" "$exe" | file -b - | sed -n 's/^PNG image data, \([0-9]*\) x.*/\1/p'
	done | sort -n | tr '\n' ' ')
	[ "$png_sizes" = "128 256 " ] || fail "$p.exe's icon images stored as PNG: ${png_sizes:-none} (expected 128 256)"
	wrestool -x --raw --type=24 "$exe" >"$TMP/$p.manifest" 2>/dev/null || true
	grep -q '<dpiAwareness[^>]*>PerMonitorV2' "$TMP/$p.manifest" && grep -q '<dpiAware[^>]*>true/pm<' "$TMP/$p.manifest" ||
		fail "$p.exe has no manifest that makes it per-monitor DPI-aware: '$(cat "$TMP/$p.manifest")'"
	name=$(sed -n 's/^MenuName=//p' "$SRC/lessons/$p/details.ini")
	wrestool -x --raw --type=version "$exe" | iconv -c -f UTF-16LE -t UTF-8 2>/dev/null | tr '\0' '\n' >"$TMP/$p.version" || true
	grep -qxF "$name" "$TMP/$p.version" || fail "$p.exe's version information has no description '$name'"
	echo "$p.exe: GUI, Windows' own DLLs only, icon of $(echo $sizes | wc -w) sizes (PNG: $png_sizes), DPI-aware, described as '$name', $(stat -c %s "$exe") bytes"
done

zip=$(ls "$WIN"/tallywick-lessons-*-win64.zip)
listing=$(unzip -Z1 "$zip" | sed 's|^[^/]*/||' | grep -v '^$' | sort | tr '\n' ' ')
expected=$( (printf '%s\n' README.txt LICENSE.txt ACKNOWLEDGEMENTS.txt; printf '%s.exe\n' "${programs[@]}") | sort | tr '\n' ' ')
[ "$listing" = "$expected" ] ||
	fail "the zip holds: $listing"
installer=${zip%.zip}.exe
# The README tells the files by their real names.
for f in "$zip" "$installer"; do
	unzip -p "$zip" '*/README.txt' | grep -qF "$(basename "$f")" || fail "the README does not name $(basename "$f")"
done
file "$installer" | grep -q 'PE32+ executable (GUI) x86-64' || fail "the installer is: $(file -b "$installer")"
# One solid stream: the programs share most of their bytes.
[ "$(stat -c %s "$installer")" -lt $(($(stat -c %s "$zip") / 2)) ] ||
	fail "the installer ($(stat -c %s "$installer") bytes) is not under half the zip ($(stat -c %s "$zip") bytes)"
wrestool -x --raw --type=24 "$installer" >"$TMP/installer.manifest" 2>/dev/null || true
grep -q '<dpiAware[^>]*>true<' "$TMP/installer.manifest" && grep -q '<dpiAwareness[^>]*>PerMonitorV2' "$TMP/installer.manifest" ||
	fail "the installer's manifest declares no DPI awareness: '$(cat "$TMP/installer.manifest")'"
wrestool -x --raw --type=version "$installer" | iconv -c -f UTF-16LE -t UTF-8 2>/dev/null | tr '\0' '\n' >"$TMP/installer.version" || true
grep -qxF "Tallywick Lessons" "$TMP/installer.version" || fail "the installer's version information has no product name"
grep -qxF "$(basename "$installer")" "$TMP/installer.version" || fail "the installer's version information has no file name"
echo "$(basename "$zip"): $listing($(stat -c %s "$zip") bytes); $(basename "$installer"): 64-bit, DPI-aware, with version information ($(stat -c %s "$installer") bytes)"
