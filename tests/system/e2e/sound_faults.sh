#!/usr/bin/env bash
# Whatever the machine around a lesson does to its sound, the lesson goes
# on, ends when asked and keeps its cues (desktop-probe sound in a real
# window, each case one fault):
#   frozen   the sound server is stopped (SIGSTOP) while a tone plays: the
#            lesson goes on, and SIGTERM ends it with 255 while the server
#            is still stopped;
#   stopped  the lesson itself is stopped for 3 s in a two-second tone and
#            then continued: the tone, recorded by SDL's disk driver, lasts
#            at most its own length, not that of the stop;
#   restart  the sound server is killed in a tone and started again on the
#            same socket: the next cue is heard on it;
#   memory   under an address-space limit of 100 MB, where the sound
#            server's client library cannot map its shared memory, standard
#            error stays empty.
# Usage (on an X server larger than 640x480; every case but stopped inside
# tests/lib/with_pulse.sh):
#   sound_faults.sh BUILD_DIR CASE
set -euo pipefail
BUILD=$1
CASE=$2
source "$(dirname "$0")/e2e_lib.sh"

# Starts desktop-probe sound with the command's words before it (env,
# a limit) and the cues after it, and waits for it to be ready; its
# process id in $PID.
start_probe() {
	local before=() word
	while [ "$#" -gt 0 ]; do
		word=$1
		shift
		[ "$word" = -- ] && break
		before+=("$word")
	done
	start probe "${before[@]}" "$BUILD/desktop-probe" sound "$@"
	find_window 'Desktop Probe Sound' >/dev/null || exit 1
	wait_for_line "$TMP/probe.out" '^ready$' 20 || exit 1
}

# Presses Enter for the next cue and waits up to SECONDS for the line.
cue_until() {
	xdotool key Return
	wait_for_line "$TMP/probe.out" "$1" "$2" || exit 1
}

# Ends the probe with SIGTERM: it must exit with 255 within 3 s. Prints
# how long it took (for the record, not judged).
end_probe() {
	local from
	from=$(now_ms)
	kill -TERM "$1"
	wait_exit "$1" 3 || exit 1
	[ "$EXIT_STATUS" = 255 ] || fail "exit status $EXIT_STATUS, expected 255"
	echo "SIGTERM: exit 255 after $(($(now_ms) - from)) ms"
}

case $CASE in
frozen)
	[ -n "${PULSE_SERVER_PID:-}" ] || fail "no PULSE_SERVER_PID: run under tests/lib/with_pulse.sh"
	start_probe -- wrong 300
	pid=$PID
	cue_until '^sounded 1$' 10
	cue_until '^sounding 2$' 10
	sleep 1
	kill -STOP "$PULSE_SERVER_PID"
	wait_for_line "$TMP/probe.out" '^sounded 2$' 10 || exit 1
	end_probe "$pid"
	kill -CONT "$PULSE_SERVER_PID"
	echo "the sound server stopped in a tone: the lesson went on and ended with 255 on SIGTERM"
	;;
stopped)
	audio=$TMP/audio.raw
	start_probe env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" -- 200
	pid=$PID
	cue_until '^sounding 1$' 10
	# Half a second of the recording (44100 two-byte samples a second),
	# most of it the tone.
	for _ in $(seq 100); do
		[ "$(stat -c %s "$audio" 2>/dev/null || echo 0)" -ge 44100 ] && break
		sleep 0.05
	done
	kill -STOP "$pid"
	sleep 3
	kill -CONT "$pid"
	wait_for_line "$TMP/probe.out" '^sounded 1$' 10 || exit 1
	end_probe "$pid"
	"$BUILD/e2e-sound" "$audio" long || fail "the tone stopped for 3 s is not at most its own two seconds"
	echo "stopped for 3 s in a tone of 2 s: the tone lasted at most its own length"
	;;
restart)
	[ -n "${PULSE_SERVER_PID:-}" ] || fail "no PULSE_SERVER_PID: run under tests/lib/with_pulse.sh"
	start_probe -- 200 wrong
	pid=$PID
	cue_until '^sounding 1$' 10
	sleep 0.7
	kill -KILL "$PULSE_SERVER_PID"
	wait_for_line "$TMP/probe.out" '^sounded 1$' 10 || exit 1
	# The server again on the same socket, and a recording of its sink.
	start server "$E2E_DIR/../../lib/pulse_server.sh" "${PULSE_SERVER#unix:}" "$TMP/server.log"
	for _ in $(seq 100); do
		pactl info >/dev/null 2>&1 && break
		sleep 0.05
	done
	pactl info >/dev/null 2>&1 || fail "PulseAudio did not start again: $(cat "$TMP/server.log")"
	start recorder parec -d speaker.monitor --format=s16le --rate=44100 --channels=1 --raw
	recorder=$PID
	for _ in $(seq 100); do
		pactl list short source-outputs 2>/dev/null | grep -q . && break
		sleep 0.05
	done
	cue_until '^sounded 2$' 10
	end_probe "$pid"
	# What the sink played reaches the recording a moment later.
	sleep 0.5
	kill "$recorder"
	tones=$("$BUILD/e2e-sound" "$TMP/recorder.out" wrong 2>&1 || true)
	freq=$(sed -n 's/^cue 1 (wrong): \([0-9.]*\) Hz.*/\1/p' <<<"$tones")
	[ -n "$freq" ] || fail "nothing was heard after the sound server came back:$(printf '\n')$tones"
	awk -v f="$freq" 'BEGIN {exit !(f > 118 && f < 122)}' || fail "the server played $freq Hz, not the buzz:$(printf '\n')$tones"
	echo "the sound server killed in a tone and started again: the next buzz played on it at $freq Hz"
	;;
memory)
	start_probe bash -c 'ulimit -v 100000 && exec "$@"' limit -- wrong
	pid=$PID
	cue_until '^sounded 1$' 10
	end_probe "$pid"
	[ ! -s "$TMP/probe.err" ] || fail "standard error is not empty:$(printf '\n'; cat "$TMP/probe.err")"
	echo "a buzz under a 100 MB address-space limit: nothing on standard error"
	;;
*) fail "unknown case $CASE" ;;
esac
