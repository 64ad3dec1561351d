#!/usr/bin/env bash
# Runs a command with a private PulseAudio server whose only output is a
# null sink (signed 16-bit mono at 44100 Hz), recorded whole from its
# monitor into a raw file (the format of SDL's disk audio driver) named by
# PULSE_RECORDING for the command:
#   with_pulse.sh COMMAND ARGS...
# The sink never rewinds: a sink that rewinds mixes a new stream into time
# it has already handed to its monitor, so the recording would miss the
# start of the first sound that a real device plays (a few ms to half a
# second of it, measured here). The server has its own runtime folder (no one else's server is touched)
# and is told to programs by PULSE_SERVER, and its process id by
# PULSE_SERVER_PID (a test may stop it and continue it; one that kills it
# starts the next one with pulse_server.sh and ends that one itself).
# Exits 77 (skip) when there is no PulseAudio, otherwise with the command's
# status.
set -u
source "$(dirname "$0")/needs.sh"
needs pulseaudio parec pactl

work=$(mktemp -d)
server_pid=
recorder_pid=
# Stops what this script started, by process id.
cleanup() {
	[ -n "$recorder_pid" ] && kill "$recorder_pid" 2>/dev/null && wait "$recorder_pid" 2>/dev/null
	# A server that the command stopped would keep the signal pending.
	[ -n "$server_pid" ] && kill -CONT "$server_pid" 2>/dev/null
	[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
	rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$work/runtime PULSE_RUNTIME_PATH=$work/runtime/pulse HOME=$work/home
mkdir -p "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
socket=$work/runtime/server.sock
"$(dirname "$0")/pulse_server.sh" "$socket" "$work/server.log" &
server_pid=$!
export PULSE_SERVER=unix:$socket PULSE_SERVER_PID=$server_pid
for _ in $(seq 100); do
	pactl info >/dev/null 2>&1 && break
	sleep 0.05
done
if ! pactl info >/dev/null 2>&1; then
	echo "PulseAudio did not start:" >&2
	cat "$work/server.log" >&2
	exit 1
fi
pactl set-default-sink speaker
# The recording starts before the command and ends after it: everything
# the sink played is in it.
export PULSE_RECORDING=$work/recording.raw
parec -d speaker.monitor --format=s16le --rate=44100 --channels=1 --raw >"$PULSE_RECORDING" &
recorder_pid=$!
for _ in $(seq 100); do
	pactl list short source-outputs 2>/dev/null | grep -q . && break
	sleep 0.05
done
unset SDL_AUDIODRIVER

"$@"
