#!/usr/bin/env bash
# Where there is a sound device, the lesson's buzz plays on it: a private
# PulseAudio server with a null sink stands for the device, and the sink's
# monitor is recorded (with_pulse.sh). Standard error stays empty meanwhile (keeping the
# sound libraries' diagnostics off the console loses no sound).
# Usage (on an X server larger than 640x480, inside with_pulse.sh): sound_device.sh BUILD_DIR
set -euo pipefail
BUILD=$1
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/../../lib/needs.sh"
needs xdotool import
PROGRAM=counting

[ -n "${PULSE_RECORDING:-}" ] || fail "no PULSE_RECORDING: run under tests/lib/with_pulse.sh"

pages=$(pages_before_game "$PROGRAM")
start "$PROGRAM" "$BUILD/$PROGRAM"
pid=$PID
wid=$(find_window "$(literal_regex "$(window_title "$PROGRAM")")") || exit 1
for _ in $(seq "$pages"); do
	xdotool key Return
done
wait_problem "$wid" "$PROGRAM"
# Two wrong tries; the last buzz must be heard (e2e.first_sound checks
# that the first one is whole).
xdotool key x
wait_feedback "$wid" "$PROGRAM" wrong
wait_feedback "$wid" "$PROGRAM" none
xdotool key x
wait_feedback "$wid" "$PROGRAM" wrong
sleep 1
xdotool key ctrl+Pause
wait_exit "$pid" 5 || exit 1
[ "$EXIT_STATUS" = 255 ] || fail "exit status $EXIT_STATUS, expected 255:$(printf "\n"; cat "$TMP/$PROGRAM.err")"
# What the sink played reaches the recording a moment later.
sleep 0.5
cp "$PULSE_RECORDING" "$TMP/sound.raw"

[ "$(cat "$TMP/$PROGRAM.err")" = '^C' ] || fail "standard error is not just '^C':$(printf '\n'; cat "$TMP/$PROGRAM.err")"
# The tones as the shared tone analysis finds them (its judgement of the
# cue's exact length is for the disk driver's recordings, not this one).
tones=$("$BUILD/e2e-sound" "$TMP/sound.raw" wrong wrong 2>&1 || true)
freq=$(sed -n 's/^cue [0-9]* (wrong): \([0-9.]*\) Hz.*/\1/p' <<<"$tones" | tail -n 1)
[ -n "$freq" ] || fail "nothing was heard on the device:$(printf '\n')$tones"
awk -v f="$freq" 'BEGIN {exit !(f > 118 && f < 122)}' || fail "the device played $freq Hz, not the buzz:$(printf "\n")$tones"
echo "the buzz played on the device at $freq Hz; standard error held only ^C"
