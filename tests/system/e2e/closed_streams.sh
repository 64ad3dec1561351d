#!/usr/bin/env bash
# A lesson started with one of its standard descriptors closed (as some
# launchers and session scripts start programs: `2>&-`) runs and ends as
# any other, in each of the moments that write to standard error or close
# the display connection:
#   break   Ctrl+Break at the title screen: "^C", exit 255;
#   sound   the first buzz of the game on a machine without a sound device
#           (the sound library's own diagnostics then), then Ctrl+Break;
#   close   the window closed through the window manager: exit 255.
# Each must end within 5 s (a descriptor that the display connection had
# taken would be written into, and the program would stall in the X
# library for good). Where standard error is open, it must hold the
# program's own "^C" and nothing else: no library's diagnostics.
# Usage (on an X server larger than 640x480, with a window manager):
#   closed_streams.sh BUILD_DIR FD
set -euo pipefail
BUILD=$1
FD=$2
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/../../lib/needs.sh"
needs xdotool wmctrl import
PROGRAM=counting
title=$(window_title "$PROGRAM")
pages=$(pages_before_game "$PROGRAM")

# No sound device: no PulseAudio server to reach, and ALSA with a card
# that no machine has (the sound library writes its diagnostics then).
no_sound=(env PULSE_SERVER="unix:$TMP/no-pulse" SDL_AUDIODRIVER=alsa ALSA_CARD=NoSuchCard)

# Starts the lesson with descriptor $FD closed; sets PID and WID.
start_closed() {
	local name=$1
	case $FD in
	0) "${no_sound[@]}" "$BUILD/$PROGRAM" <&- >"$TMP/$name.out" 2>"$TMP/$name.err" & ;;
	1) "${no_sound[@]}" "$BUILD/$PROGRAM" </dev/null >&- 2>"$TMP/$name.err" & ;;
	2) "${no_sound[@]}" "$BUILD/$PROGRAM" </dev/null >"$TMP/$name.out" 2>&- & ;;
	*) fail "no standard descriptor $FD" ;;
	esac
	PID=$!
	started_pids+=("$PID")
	WID=$(find_window "$(literal_regex "$title")") || exit 1
}

# Checks that a run ended within 5 s with 255 and, where standard error
# was open, wrote exactly "^C" there.
expect_end() {
	local name=$1 pid=$2 caret=$3
	wait_exit "$pid" 5 || exit 1
	[ "$EXIT_STATUS" = 255 ] || fail "$name: exit status $EXIT_STATUS, expected 255"
	if [ "$FD" != 2 ]; then
		local expected=
		[ "$caret" = 1 ] && expected='^C'
		[ "$(cat "$TMP/$name.err")" = "$expected" ] ||
			fail "$name: standard error is not just '$expected':$(printf '\n'; cat "$TMP/$name.err")"
	fi
}

start_closed break
sleep 0.5
xdotool key ctrl+Pause
expect_end break "$PID" 1

start_closed sound
for _ in $(seq "$pages"); do
	xdotool key Return
done
wait_problem "$WID" "$PROGRAM"
xdotool key x
wait_feedback "$WID" "$PROGRAM" wrong
# Past the buzz's start, when the sound library has opened its device.
sleep 0.6
xdotool key ctrl+Pause
expect_end sound "$PID" 1

start_closed close
sleep 0.5
wmctrl -c "$title" || fail "wmctrl could not close the window"
expect_end close "$PID" 0

echo "descriptor $FD closed: Ctrl+Break, the first buzz without a sound device and closing the window each ended the run with 255"
