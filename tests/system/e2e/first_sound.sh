#!/usr/bin/env bash
# The first sound of a run is whole through a real sound server: in the
# game, a wrong answer and then the right one, as the speaker plays them
# into a PulseAudio null sink (with_pulse.sh) and its monitor records them:
# the first buzz lasts as long as every later one, then the double beep.
# At the prompt between them the lesson's stream is closed, so the double
# beep is the first sound of a device opened afresh, and whole too.
# A silence of up to 40 ms inside a tone is the sound server's dropout on a
# busy machine (the lesson's audio thread woke too late for its one
# buffer): counted and printed, while each tone must still sound its whole
# length, the first of the run and the first after the silence alike.
# Usage (on an X server with a window manager, inside with_pulse.sh):
#   first_sound.sh BUILD_DIR PROGRAM
set -euo pipefail
BUILD=$1
PROGRAM=$2
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/../../lib/needs.sh"
needs xdotool wmctrl import
[ -n "${PULSE_RECORDING:-}" ] || fail "no PULSE_RECORDING: run under tests/lib/with_pulse.sh"

pages=$(pages_before_game "$PROGRAM")
start "$PROGRAM" "$BUILD/$PROGRAM"
pid=$PID
title=$(window_title "$PROGRAM")
wid=$(find_window "$(literal_regex "$title")") || exit 1
for _ in $(seq "$pages"); do
	xdotool key Return
done

wait_problem "$wid" "$PROGRAM"
xdotool key "${WRONG[@]}"
wait_feedback "$wid" "$PROGRAM" wrong
wait_feedback "$wid" "$PROGRAM" none 8
for _ in $(seq 40); do
	[ -z "$(pactl list short sink-inputs)" ] && break
	sleep 0.05
done
[ -z "$(pactl list short sink-inputs)" ] || fail "the lesson's stream is still open at the prompt after the buzz"
xdotool key "${RIGHT[@]}"
wait_feedback "$wid" "$PROGRAM" right

# Measures what the sink has recorded so far against the two cues.
sounds_right() {
	cp "$PULSE_RECORDING" "$TMP/recording.raw"
	"$BUILD/e2e-sound" --dropouts 40 "$TMP/recording.raw" wrong right \
		>"$TMP/sound.txt" 2>&1
}
# The window closes once the recording holds the whole double beep (what
# the sink played reaches it a moment later, later on a busy machine), in
# the pause after it: at most 10 s.
deadline=$((SECONDS + 10))
until sounds_right; do
	if [ "$SECONDS" -ge "$deadline" ]; then
		cat "$TMP/sound.txt" >&2
		fail "the sound server did not play a whole buzz, then the double beep"
	fi
	sleep 0.2
done
wmctrl -c "$title" || fail "wmctrl could not close the window"
wait_exit "$pid" 3 || exit 1
[ "$EXIT_STATUS" = 255 ] || fail "exit status $EXIT_STATUS, expected 255"
# Nothing more after the cues: the end of the run is silent.
sleep 0.5
sounds_right || { cat "$TMP/sound.txt" >&2; fail "the recording changed after the double beep"; }
cat "$TMP/sound.txt"
echo "$PROGRAM: through PulseAudio, the first buzz whole, then the double beep"
