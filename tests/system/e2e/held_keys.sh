#!/usr/bin/env bash
# A held or mashed key in a real window cannot jam the lesson:
#   title  Enter held 3 s at the title screen turns one page: the first
#          lesson page shows and stays, and nothing sounds;
#   game   a letter held 3 s at a problem is one wrong try (one buzz), and
#          the problem then waits for the right answer;
#   mash   500 letters mashed during the buzz of a wrong key give at most
#          15 more wrong tries (a key queue's worth), after which the
#          problem waits for the right answer.
# Held keys go down and up through xdotool keydown/keyup, so the X server
# repeats them as a keyboard does. The sound is recorded by SDL's disk
# audio driver and must be the cues of the tries, in order.
# Usage (on an X server larger than 640x480):
#   held_keys.sh BUILD_DIR CASE
set -euo pipefail
BUILD=$1
CASE=$2
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/../../lib/needs.sh"
needs xdotool import compare
PROGRAM=counting
title=$(window_title "$PROGRAM")
pages=$(pages_before_game "$PROGRAM")
status=0
"$BUILD/lesson-replay" "$PROGRAM" --keys "$(enters 1)" --shots "$TMP/ref" >/dev/null 2>&1 || status=$?
[ "$status" = 3 ] || fail "lesson-replay did not stop at the first lesson page (status $status)"

audio=$TMP/audio.raw
start "$PROGRAM" env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" "$BUILD/$PROGRAM"
pid=$PID
wid=$(find_window "$(literal_regex "$title")") || exit 1
expect_picture "$wid" "$TMP/ref/001.png" title || exit 1

# Waits until the feedback line has shown no message for 2 s in a row (a
# wrong try's message comes within a second of the last one's end), at
# most SECONDS; prints how many times "Sorry...try again" came meanwhile.
wait_quiet() {
	local seconds=$1
	local deadline=$((SECONDS + seconds)) quiet_since=$SECONDS seen= last=none sorries=0
	while [ "$SECONDS" -le "$deadline" ]; do
		if shoot "$wid" "$TMP/quiet.png"; then
			seen=$("$BUILD/e2e-look" feedback "$PROGRAM" "$TMP/quiet.png") || seen=error
			if [ "$seen" = wrong ] && [ "$last" != wrong ]; then
				sorries=$((sorries + 1))
			fi
			[ "$seen" != none ] && quiet_since=$SECONDS
			last=$seen
			if [ "$seen" = none ] && [ $((SECONDS - quiet_since)) -ge 2 ]; then
				echo "$sorries"
				return 0
			fi
		fi
		sleep 0.1
	done
	fail "the game did not settle within $seconds s (feedback '$seen')"
}

cues=()
case $CASE in
title)
	xdotool keydown Return
	sleep 3
	xdotool keyup Return
	expect_picture "$wid" "$TMP/ref/002.png" first-lesson-page || exit 1
	sleep 2
	expect_picture "$wid" "$TMP/ref/002.png" still-the-first-lesson-page || exit 1
	;;
game)
	for _ in $(seq "$pages"); do
		xdotool key Return
	done
	wait_problem "$wid" "$PROGRAM"
	xdotool keydown x
	sleep 3
	xdotool keyup x
	tries=$(wait_quiet 20) || exit 1
	[ "$tries" -le 1 ] || fail "a letter held 3 s gave $tries wrong tries"
	cues=(wrong)
	xdotool key "${RIGHT[@]}"
	wait_feedback "$wid" "$PROGRAM" right
	cues+=(right)
	sleep 2.5
	;;
mash)
	for _ in $(seq "$pages"); do
		xdotool key Return
	done
	wait_problem "$wid" "$PROGRAM"
	xdotool key x
	wait_feedback "$wid" "$PROGRAM" wrong
	mash=
	for ((i = 0; i < 100; i++)); do
		mash+=qwzvk
	done
	xdotool type --delay 0 "$mash"
	wait_quiet 70 >/dev/null || exit 1
	xdotool key "${RIGHT[@]}"
	wait_feedback "$wid" "$PROGRAM" right
	# The break waits in the key queue until the pause after the double
	# beep is over: the recording holds the whole beep.
	;;
*) fail "unknown case $CASE" ;;
esac

xdotool key ctrl+Pause
wait_exit "$pid" 5 || exit 1
[ "$EXIT_STATUS" = 255 ] || fail "exit status $EXIT_STATUS, expected 255"
if [ "$CASE" = mash ]; then
	# The recording must be 2 to 16 buzzes (the first key's try and 1 to
	# 15 more), then the double beep.
	for n in $(seq 16 -1 1); do
		wrongs=()
		for ((i = 0; i < n; i++)); do
			wrongs+=(wrong)
		done
		if "$BUILD/e2e-sound" "$audio" "${wrongs[@]}" right >/dev/null 2>&1; then
			echo "mash: 500 keys mashed during a buzz gave $((n - 1)) more tries"
			[ "$n" -ge 2 ] || fail "the mash gave no try at all"
			exit 0
		fi
	done
	"$BUILD/e2e-sound" "$audio" >&2 || true
	fail "the recording is not 1 to 16 buzzes and the double beep"
fi
if [ "${#cues[@]}" = 0 ]; then
	[ ! -s "$audio" ] || "$BUILD/e2e-sound" "$audio" || fail "something sounded"
else
	"$BUILD/e2e-sound" "$audio" "${cues[@]}" || fail "the recorded sound is not: ${cues[*]}"
fi
echo "$CASE: as a child would hold it, one key (cues: ${cues[*]:-none})"
