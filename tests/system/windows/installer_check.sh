#!/usr/bin/env bash
# The installer under wine, as a school administrator uses it: a silent
# install (/S) puts the programs and the README in Program Files, a
# Start-menu folder for all users with a shortcut per lesson (named by its
# menu name) and the README, and an uninstall entry; each shortcut starts
# its lesson; a silent uninstall leaves no file, folder or registry key
# behind. Runs in a prefix of its own (in_wine.sh), on an X server with a
# window manager:
#   installer_check.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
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
[ -f "$folder/README.txt" ] || fail "no README.txt in Program Files"
[ -f "$folder/Uninstall.exe" ] || fail "no Uninstall.exe"
grep -q 'Uninstall\\\\Tallywick Lessons\]' "$WINEPREFIX/system.reg" || fail "no uninstall entry"
shortcuts=()
for p in "${programs[@]}"; do
	name=$(sed -n 's/^MenuName=//p' "$SRC/lessons/$p/details.ini")
	[ -f "$menu/$name.lnk" ] || fail "no Start-menu shortcut '$name' (there: $(ls "$menu" | tr '\n' ' '))"
	shortcuts+=("$name")
done
[ -f "$menu/Read me.lnk" ] || fail "no Start-menu shortcut to the README"
echo "installed: $(ls "$folder" | tr '\n' ' '); Start menu: $(ls "$menu" | tr '\n' ' ')"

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

wine "C:\\Program Files\\Tallywick Lessons\\Uninstall.exe" /S || fail "the uninstaller ended with $?"
# The uninstaller runs on from a copy of itself: wait for every program.
wineserver -w
snapshot >"$TMP/after"
left=$(comm -13 "$TMP/before" "$TMP/after")
[ -z "$left" ] || fail "left after uninstalling: $left"
[ "$(registry_lines)" = 0 ] || fail "registry lines naming Tallywick after uninstalling: $(grep -i tallywick "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg")"
echo "silent install and uninstall: nothing left (files, folders, registry)"
