#!/usr/bin/env bash
# Where there is a sound device, the lesson's buzz plays on it: a private
# PulseAudio server with a null sink stands for the device, and the sink's
# monitor is recorded. Standard error stays empty meanwhile (keeping the
# sound libraries' diagnostics off the console loses no sound).
# Usage (on an X server larger than 640x480): sound_device.sh BUILD_DIR
set -euo pipefail
BUILD=$1
source "$(dirname "$0")/e2e_lib.sh"
command -v pulseaudio >/dev/null && command -v parec >/dev/null || { echo "SKIP: no pulseaudio"; exit 77; }
PROGRAM=counting

# The server in a runtime directory of this test's own.
export XDG_RUNTIME_DIR=$TMP/runtime PULSE_RUNTIME_PATH=$TMP/runtime/pulse HOME=$TMP
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset PULSE_SERVER
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes \
	-L module-null-sink -L module-native-protocol-unix --log-target=file:"$TMP/pulse.log" >/dev/null 2>&1 &
started_pids+=("$!")
for _ in $(seq 100); do
	pactl info >/dev/null 2>&1 && break
	sleep 0.05
done
pactl info >/dev/null 2>&1 || fail "PulseAudio did not start: $(cat "$TMP/pulse.log")"
parec -d null.monitor --format=s16le --channels=1 --rate=44100 "$TMP/sound.raw" &
recorder=$!
started_pids+=("$recorder")

pages=$(pages_before_game "$PROGRAM")
start "$PROGRAM" "$BUILD/$PROGRAM"
pid=$PID
wid=$(find_window "$(literal_regex "$(window_title "$PROGRAM")")") || exit 1
for _ in $(seq "$pages"); do
	xdotool key Return
done
wait_problem "$wid" "$PROGRAM"
# Two wrong tries: the device opens at the first tone, and a PulseAudio
# stream takes a moment to start, so the first buzz is heard in part or
# not at all; the last one must be heard.
xdotool key x
wait_feedback "$wid" "$PROGRAM" wrong
wait_feedback "$wid" "$PROGRAM" none
xdotool key x
wait_feedback "$wid" "$PROGRAM" wrong
sleep 1
xdotool key ctrl+Pause
wait_exit "$pid" 5 || exit 1
[ "$EXIT_STATUS" = 255 ] || fail "exit status $EXIT_STATUS, expected 255:$(printf "\n"; cat "$TMP/$PROGRAM.err")"
kill "$recorder"
wait "$recorder" 2>/dev/null || true

[ "$(cat "$TMP/$PROGRAM.err")" = '^C' ] || fail "standard error is not just '^C':$(printf '\n'; cat "$TMP/$PROGRAM.err")"
# The tones as the shared tone analysis finds them (its judgement of the
# cue's exact length is for the disk driver's recordings, not this one).
tones=$("$BUILD/e2e-sound" "$TMP/sound.raw" wrong wrong 2>&1 || true)
freq=$(sed -n 's/^cue [0-9]* (wrong): \([0-9.]*\) Hz.*/\1/p' <<<"$tones" | tail -n 1)
[ -n "$freq" ] || fail "nothing was heard on the device:$(printf '\n')$tones"
awk -v f="$freq" 'BEGIN {exit !(f > 118 && f < 122)}' || fail "the device played $freq Hz, not the buzz:$(printf "\n")$tones"
echo "the buzz played on the device at $freq Hz; standard error held only ^C"
