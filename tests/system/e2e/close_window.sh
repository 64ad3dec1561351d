#!/usr/bin/env bash
# Closing a lesson's window as a user does (the window manager asks it to
# close) ends the run within a second with exit status 255, the window
# gone and the speaker silent, wherever the lesson is:
#   prompt  at the prompt of the first lesson page;
#   game    in the game, while a problem waits for its answer;
#   buzz    in the game, while the buzz of a wrong answer sounds: the buzz
#           stops early, on a ramp, and nothing sounds after it;
#   pause   in the game, in the pause after "Great Job!!!": the double
#           beep is whole, and nothing sounds after it.
# The sound is recorded by SDL's disk audio driver and measured.
# Usage (on an X server larger than 640x480, with a window manager):
#   close_window.sh BUILD_DIR PROGRAM CASE
set -euo pipefail
BUILD=$1
PROGRAM=$2
CASE=$3
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/../../lib/needs.sh"
needs xdotool wmctrl import compare

pages=$(pages_before_game "$PROGRAM")
status=0
"$BUILD/lesson-replay" "$PROGRAM" --keys "$(enters "$pages")" --shots "$TMP/ref" >/dev/null 2>&1 || status=$?
[ "$status" = 3 ] || fail "lesson-replay did not stop at the game's first problem (status $status)"

audio=$TMP/audio.raw
start "$PROGRAM" env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" "$BUILD/$PROGRAM"
pid=$PID
title=$(window_title "$PROGRAM")
wid=$(find_window "$(literal_regex "$title")") || exit 1
expect_picture "$wid" "$TMP/ref/001.png" title || exit 1

# Waits up to 5 s for the recording to hold a tenth of a second of sound
# (44100 two-byte samples a second).
wait_for_sound() {
	for _ in $(seq 100); do
		[ "$(stat -c %s "$audio" 2>/dev/null || echo 0)" -ge 8820 ] && return 0
		sleep 0.05
	done
	fail "no sound was recorded"
}

cues=()
case $CASE in
prompt)
	xdotool key Return
	expect_picture "$wid" "$TMP/ref/002.png" first-lesson-page || exit 1
	;;
game)
	# Enter at every page at once: the keys wait in the queue.
	for _ in $(seq "$pages"); do
		xdotool key Return
	done
	wait_problem "$wid" "$PROGRAM"
	;;
buzz)
	for _ in $(seq "$pages"); do
		xdotool key Return
	done
	wait_problem "$wid" "$PROGRAM"
	xdotool key "${WRONG[@]}"
	wait_for_sound
	cues=(cut)
	;;
pause)
	for _ in $(seq "$pages"); do
		xdotool key Return
	done
	wait_problem "$wid" "$PROGRAM"
	xdotool key "${RIGHT[@]}"
	wait_feedback "$wid" "$PROGRAM" right
	# Past the double beep (under half a second), within the 2 s pause.
	sleep 0.8
	cues=(right)
	;;
*) fail "unknown case $CASE" ;;
esac

kill -0 "$pid" 2>/dev/null || fail "the program ended before the window was closed"
closed_at=$(now_ms)
wmctrl -c "$title" || fail "wmctrl could not close the window"
wait_exit "$pid" 3 || exit 1
took=$(($(now_ms) - closed_at))
[ "$EXIT_STATUS" = 255 ] || fail "exit status $EXIT_STATUS, expected 255"
[ "$took" -le 1000 ] || fail "the run took $took ms to end after the window was closed"
[ -z "$(xdotool search --name "^$(literal_regex "$title")\$" 2>/dev/null)" ] || fail "the window outlived the run"
"$BUILD/e2e-sound" "$audio" "${cues[@]}" || fail "the recorded sound is not: ${cues[*]:-silence}"
echo "$PROGRAM, closed ($CASE): exit 255 after $took ms, the window gone, the speaker silent"
