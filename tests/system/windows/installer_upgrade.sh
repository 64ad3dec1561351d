#!/usr/bin/env bash
# Installing over an install, as a school's IT person does: the lessons
# are installed in a folder of the school's choosing (with spaces and a
# non-ASCII letter), and a file of the school's own is put beside them.
# Then the installer is started again and left with Cancel (answering Yes
# first if it asks whether to uninstall the old version): nothing is lost.
# Then it is run again silently, as a deployment tool upgrades, without
# and with another folder (/D=): the install stays in its folder, whole,
# with the school's file, the uninstall entry names that folder, and no
# other folder is made. Runs in a prefix
# of its own (in_wine.sh), on an X server with a window manager:
#   installer_upgrade.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/../../lib/needs.sh"
needs xdotool
BUILD=$1
installer=$(winepath -w "$(ls "$BUILD"/tallywick-lessons-*-win64.exe)")
fail() { echo "FAIL: $*" >&2; exit 1; }
c=$WINEPREFIX/drive_c
custom_win='C:\Schule Zürich\Zahlen lernen'
custom="$c/Schule Zürich/Zahlen lernen"
default="$c/Program Files/Tallywick Lessons"
mapfile -t programs <"$BUILD/programs.txt"

# Fails unless the install in the custom folder is whole, with the
# school's own file.
check_whole() {
	local when=$1 f
	for f in "${programs[@]/%/.exe}" README.txt Uninstall.exe notes.txt; do
		[ -f "$custom/$f" ] || fail "$when: $f is gone from '$custom_win' (there: $(ls "$custom" 2>/dev/null | tr '\n' ' '))"
	done
}
# Prints the ids of the installer's visible windows (its pages, its
# questions), one a line.
setup_windows() {
	xdotool search --onlyvisible --name '^Tallywick Lessons Setup$' 2>/dev/null || true
}
# Prints the id of a visible window of the installer, or nothing.
setup_window() {
	setup_windows | head -n 1
}
# Prints the height of a window.
window_height() {
	xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p'
}

wine wineboot >/dev/null 2>&1 || true
wineserver -w
# NSIS takes /D= unquoted, spaces and all, as the last word of its
# command line: wine joins its words with spaces.
# shellcheck disable=SC2086
wine "$installer" /S /D=$custom_win || fail "the first install ended with $?"
wineserver -w
echo "my class list" >"$custom/notes.txt"
check_whole "after the first install"

# Started again and cancelled. A question (a small window) is answered
# Yes (its default button); on the installer's page, Escape asks whether
# to quit, and Enter says Yes.
wine "$installer" &
installer_pid=$!
wid=
for _ in $(seq 200); do
	wid=$(setup_window)
	[ -n "$wid" ] && break
	sleep 0.1
done
[ -n "$wid" ] || fail "the installer showed no window"
sleep 1
wid=$(setup_window)
if [ "$(window_height "$wid")" -lt 250 ]; then
	echo "the installer asks a question first: Yes"
	xdotool windowactivate --sync "$wid" key Return
	for _ in $(seq 300); do
		wid=$(setup_window)
		[ -n "$wid" ] && [ "$(window_height "$wid")" -ge 250 ] && break
		sleep 0.1
	done
	sleep 1
fi
xdotool windowactivate --sync "$wid" key Escape
# The question whether to quit comes as a second window.
for _ in $(seq 100); do
	[ "$(setup_windows | wc -l)" -ge 2 ] && break
	sleep 0.1
done
xdotool key Return
for _ in $(seq 300); do
	kill -0 "$installer_pid" 2>/dev/null || break
	sleep 0.1
done
! kill -0 "$installer_pid" 2>/dev/null || fail "the installer did not quit on Cancel"
wineserver -w
check_whole "after Cancel"
echo "started again and cancelled: the install in '$custom_win' is whole"

# Run again silently, as it is and with another folder: the upgrade
# stays in the install's folder.
wine "$installer" /S || fail "the silent reinstall ended with $?"
wineserver -w
check_whole "after a silent reinstall"
wine "$installer" /S '/D=C:\Elsewhere' || fail "the silent reinstall with /D ended with $?"
wineserver -w
check_whole "after a silent reinstall with /D"
for other in "$default" "$c/Elsewhere"; do
	[ ! -e "$other" ] || fail "a reinstall made '$other' too: $(ls "$other" | tr '\n' ' ')"
done
# reg.exe shows a value in the console's code page: the entry is read
# from an export, which is UTF-16.
export_file=$(mktemp --suffix=.reg)
trap 'rm -f "$export_file"' EXIT
wine reg export 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tallywick Lessons' "$(winepath -w "$export_file")" /y >/dev/null
location=$(iconv -f UTF-16 -t UTF-8 "$export_file" | tr -d '\r' | sed -n 's/^"InstallLocation"="\(.*\)"$/\1/p' | sed 's/\\\\/\\/g')
[ "$location" = "$custom_win" ] || fail "the uninstall entry names the folder '$location'"
echo "silent reinstall: upgraded in '$custom_win', nothing else made"
