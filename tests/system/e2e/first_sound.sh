#!/usr/bin/env bash
# The first sound of a run is whole through a real sound server: in the
# game, a wrong answer and then the right one, as the speaker plays them
# into a PulseAudio null sink (with_pulse.sh) and its monitor records them:
# the first buzz lasts as long as every later one, then the double beep.
# At the prompt between them the lesson's stream is closed, so the double
# beep is the first sound of a device opened afresh, and whole too.
# E2E_SOUND_DROPOUTS_MS=N lets silences of up to N ms inside a tone pass as
# the sound server's dropouts (counted and printed).
# Usage (on an X server with a window manager, inside with_pulse.sh):
#   first_sound.sh BUILD_DIR PROGRAM
set -euo pipefail
BUILD=$1
PROGRAM=$2
source "$(dirname "$0")/e2e_lib.sh"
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
# Past the double beep, within the pause after it.
sleep 1
wmctrl -c "$title" || fail "wmctrl could not close the window"
wait_exit "$pid" 3 || exit 1
[ "$EXIT_STATUS" = 255 ] || fail "exit status $EXIT_STATUS, expected 255"
# What the sink played reaches the recording a moment later.
sleep 0.5
cp "$PULSE_RECORDING" "$TMP/recording.raw"
"$BUILD/e2e-sound" ${E2E_SOUND_DROPOUTS_MS:+--dropouts "$E2E_SOUND_DROPOUTS_MS"} "$TMP/recording.raw" wrong right || fail "the sound server did not play a whole buzz, then the double beep"
echo "$PROGRAM: through PulseAudio, the first buzz whole, then the double beep"
