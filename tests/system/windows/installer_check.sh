#!/usr/bin/env bash
# The installer under wine, as a school administrator uses it: a silent
# install (/S) puts the programs, the README, the licence and the
# acknowledgements in Program Files, a Start-menu folder for all users
# with a shortcut per lesson (named by its menu name) and the README, and
# nothing else, and an uninstall entry that tells its size, its folder and
# how to uninstall without questions; each shortcut starts its lesson; a
# silent uninstall leaves no file, folder or registry key behind. Runs in
# a prefix of its own (in_wine.sh), on an X server with a window manager:
#   installer_check.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
source "$(dirname "$0")/../../lib/needs.sh"
needs xdotool wmctrl
BUILD=$1 SRC=$2
installer=$(ls "$BUILD"/tallywick-lessons-*-win64.exe)
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
c=$WINEPREFIX/drive_c
folder="$c/Program Files/Tallywick Lessons"
menu="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tallywick Lessons"
# What is there, leaving out the temporary folders wine fills by itself.
snapshot() {
	(cd "$c" && find . | grep -v -E '^\./(users/[^/]+/(Temp|AppData/Local/Temp)|windows/temp)(/|$)' | sort)
}
# Prints a value of the uninstall entry, as reg.exe shows it.
uninstall_value() {
	wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tallywick Lessons' /v "$1" 2>/dev/null |
		tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z]* *//p" || true
}
registry_lines() {
	cat "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg" | grep -ci tallywick || true
}

wine wineboot >/dev/null 2>&1 || true
wineserver -w
snapshot >"$TMP/before"
[ "$(registry_lines)" = 0 ] || fail "the fresh prefix already names Tallywick"

wine "$(winepath -w "$installer")" /S || fail "the installer ended with $?"
wineserver -w
mapfile -t programs <"$BUILD/programs.txt"
for p in "${programs[@]}"; do
	[ -f "$folder/$p.exe" ] || fail "no $p.exe in Program Files"
done
for f in README.txt LICENSE.txt ACKNOWLEDGEMENTS.txt Uninstall.exe; do
	[ -f "$folder/$f" ] || fail "no $f in Program Files"
done
grep -q 'Uninstall\\\\Tallywick Lessons\]' "$WINEPREFIX/system.reg" || fail "no uninstall entry"
# Settings > Apps: the size in KB, the folder, the uninstaller's command
# lines.
size_kb=$(uninstall_value EstimatedSize)
[ -n "$size_kb" ] && [ $((size_kb)) -gt 1000 ] || fail "the uninstall entry's EstimatedSize is '${size_kb}'"
[ "$(uninstall_value InstallLocation)" = 'C:\Program Files\Tallywick Lessons' ] ||
	fail "the uninstall entry's InstallLocation is '$(uninstall_value InstallLocation)'"
[ "$(uninstall_value UninstallString)" = '"C:\Program Files\Tallywick Lessons\Uninstall.exe"' ] ||
	fail "the uninstall entry's UninstallString is '$(uninstall_value UninstallString)'"
[ "$(uninstall_value QuietUninstallString)" = '"C:\Program Files\Tallywick Lessons\Uninstall.exe" /S' ] ||
	fail "the uninstall entry's QuietUninstallString is '$(uninstall_value QuietUninstallString)'"
shortcuts=()
for p in "${programs[@]}"; do
	name=$(sed -n 's/^MenuName=//p' "$SRC/lessons/$p/details.ini")
	[ -f "$menu/$name.lnk" ] || fail "no Start-menu shortcut '$name' (there: $(ls "$menu" | tr '\n' ' '))"
	shortcuts+=("$name")
done
[ -f "$menu/Read me.lnk" ] || fail "no Start-menu shortcut to the README"
# The children's folder holds the lessons and the README, no Uninstall.
[ "$(ls "$menu" | wc -l)" = $((${#programs[@]} + 1)) ] || fail "the Start-menu folder holds more: $(ls "$menu" | tr '\n' ' ')"
echo "installed: $(ls "$folder" | tr '\n' ' '); Start menu: $(ls "$menu" | tr '\n' ' '); uninstall entry: $((size_kb)) KB, quietly: $(uninstall_value QuietUninstallString)"

# Each shortcut opens its lesson's window (titled with the lesson's
# title); closed as a user closes it.
for i in "${!programs[@]}"; do
	name=${shortcuts[i]}
	title=$(sed -n 's/^Title=//p' "$SRC/lessons/${programs[i]}/details.ini" | paste -sd ' ')
	wine start "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Tallywick Lessons\\$name.lnk"
	regex=$(sed 's/[][()+.*?^$|\\{}]/\\&/g' <<<"$title")
	wid=$(timeout 20 xdotool search --sync --name "^$regex\$" | head -n 1) || fail "'$name' opened no window '$title'"
	wmctrl -c "$title"
	for _ in $(seq 60); do
		[ -z "$(xdotool search --name "^$regex\$" 2>/dev/null)" ] && break
		sleep 0.05
	done
	[ -z "$(xdotool search --name "^$regex\$" 2>/dev/null)" ] || fail "'$title' did not close"
	echo "shortcut '$name' started its lesson '$title' (window $wid)"
done
wineserver -w

# As a deployment tool uninstalls: the entry's QuietUninstallString
# ("PROGRAM" ARGUMENTS).
[[ $(uninstall_value QuietUninstallString) =~ ^\"([^\"]+)\"\ (.*)$ ]] || fail "the QuietUninstallString is no command line"
wine "${BASH_REMATCH[1]}" ${BASH_REMATCH[2]} || fail "the uninstaller ended with $?"
# The uninstaller runs on from a copy of itself: wait for every program.
wineserver -w
snapshot >"$TMP/after"
left=$(comm -13 "$TMP/before" "$TMP/after")
[ -z "$left" ] || fail "left after uninstalling: $left"
[ "$(registry_lines)" = 0 ] || fail "registry lines naming Tallywick after uninstalling: $(grep -i tallywick "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg")"
echo "silent install and uninstall: nothing left (files, folders, registry)"
