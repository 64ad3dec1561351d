#!/usr/bin/env bash
# The lessons at rest and their frames, each beside its floor, in one run:
#  1. wake-ups (waiting system calls, every thread, counted with strace) and
#     all system calls in 10 s: addition at its title prompt against a
#     minimal SDL program waiting in SDL_WaitEvent (the floor: none), a
#     prompt after a wrong and a right answer (desktop-probe sound, three
#     runs), with a PulseAudio server and with no audio device, against the
#     same floor, and a program in pauses of a second against one wake-up
#     a pause (10 in 10 s; bench/pause/run.sh measures that floor beside it);
#     1b. the speaker's calls and SDL's opening and closing of a device,
#     timed (bench-speaker), with PulseAudio and with no device;
#  2. peak memory (VmHWM) when the first frame is on screen, addition
#     against the minimal SDL program, both in a 640x480 window (medians of
#     5 runs each, in turns); aim at most 1.10x;
#  3. a frame (bench-present frames) at 640x480, 1280x960 and 3840x2160
#     against a memcpy of the whole window surface, and the first frame
#     after a change of size; aim at most 1.2x the copy at 3840x2160;
#  4. drag-resize frames of a 3840x2160 window (bench-present resize, on an
#     X server of that size) against one fill of each new surface; aim
#     under 16 ms.
#
#   bench/idle/run.sh [BUILD_DIR]      (default: build)
# Nothing here runs in CI; the results go into bench/RESULTS.md by hand.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
count=$root/tests/system/desktop/count_calls.awk

if [ -z "${BENCH_IDLE_PART:-}" ]; then
	for tool in addition desktop-probe bench-startup-minimal bench-startup-launch; do
		[ -x "$build/$tool" ] || { echo "no $build/$tool: build the project first" >&2; exit 1; }
	done
	command -v strace >/dev/null || { echo "strace is not installed" >&2; exit 1; }
	echo "machine: $(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg); $(date -u '+%Y-%m-%d %H:%M UTC')"
	BENCH_IDLE_PART=rest "$root/tests/lib/with_xvfb.sh" 640x480x24 "$0" "$build"
	if [ -x "$build/bench-speaker" ]; then
		echo
		echo "== 1b. the speaker (bench-speaker, 10 cues): the program's time in its calls, SDL's to open and close a device"
		echo "PulseAudio:"
		"$root/tests/lib/with_pulse.sh" "$build/bench-speaker" 10
		echo "no audio device:"
		mkdir -p "$build/bench-no-pulse"
		XDG_RUNTIME_DIR=$build/bench-no-pulse PULSE_SERVER=unix:$build/bench-no-pulse/none "$build/bench-speaker" 10
	fi
	if [ ! -x "$build/bench-present" ]; then
		echo "frames: not measured (no $build/bench-present)"
		exit 0
	fi
	echo
	echo "== 3. a frame against one copy of the window surface (medians of 200)"
	"$build/bench-present" frames 200
	echo
	echo "== 4. drag-resize frames of a 3840x2160 window, 10 s each"
	BENCH_IDLE_PART=resize "$root/tests/lib/with_xvfb.sh" 3840x2160x24 "$0" "$build"
	exit 0
fi

if [ "$BENCH_IDLE_PART" = pulse ]; then
	BENCH_IDLE_PART=sounds exec "$root/tests/lib/with_pulse.sh" "$0" "$build"
fi

if [ "$BENCH_IDLE_PART" = resize ]; then
	"$build/bench-present" resize 10 3840x2160
	exit 0
fi

source "$root/bench/rest_trace.sh"

# Prints field NAME of a key=value line.
field() {
	sed -n "s/.*\\b$1=\\([^ ]*\\).*/\\1/p" <<<"$2"
}

# trace LABEL READY_PATTERN COMMAND...: a row of the system calls in 10 s
# of the command at rest (rest_trace).
trace() {
	local label=$1
	shift
	if rest_trace "$@"; then
		printf '%-44s %s\n' "$label" "$(awk -v from="$rest_from" -v to="$rest_to" -f "$count" "$work/trace")"
	else
		printf '%-44s not measured: not ready within 30 s\n' "$label"
	fi
}

# At a prompt after a wrong and a right answer, three runs: on the sound
# server of with_pulse.sh when there is one, else with no audio device.
after_sounds() {
	local where="no audio device"
	[ -n "${PULSE_SERVER_PID:-}" ] && where=PulseAudio
	for run in 1 2 3; do
		TRACE_CUES=2 trace "a prompt after sounds, $where ($run)" '^ready$' "$build/desktop-probe" sound wrong right
	done
}

if [ "$BENCH_IDLE_PART" = sounds ]; then
	after_sounds
	exit 0
fi

echo "== 1. system calls in 10 s (waits: calls that sleep until something happens)"
trace "minimal SDL program in SDL_WaitEvent (floor)" '^first-frame ' "$build/bench-startup-minimal"
LESSONS_REPORT_FIRST_FRAME=1 trace "addition at its title prompt" '^first-frame ' "$build/addition"
BENCH_IDLE_PART=pulse "$0" "$build"
mkdir "$work/no-pulse"
XDG_RUNTIME_DIR=$work/no-pulse PULSE_SERVER=unix:$work/no-pulse/none after_sounds
echo "pauses: the floor is one wake-up a pause, 10 in 10 s"
trace "desktop-probe in pauses" '^ready$' "$build/desktop-probe" pause 30

echo
echo "== 2. peak memory (VmHWM) at the first frame, 640x480 window, medians of 5 runs each"
median() {
	sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}
: >"$work/hwm"
for _ in 1 2 3 4 5; do
	sleep 0.5
	echo "minimal $(field hwm_kb "$("$build/bench-startup-launch" -- "$build/bench-startup-minimal")")" >>"$work/hwm"
	sleep 0.5
	echo "addition $(field hwm_kb "$(LESSONS_REPORT_FIRST_FRAME=1 "$build/bench-startup-launch" -- "$build/addition")")" >>"$work/hwm"
done
min_kb=$(awk '$1 == "minimal" {print $2}' "$work/hwm" | median)
add_kb=$(awk '$1 == "addition" {print $2}' "$work/hwm" | median)
awk -v a="$add_kb" -v m="$min_kb" 'BEGIN {printf "minimal SDL %d kB, addition %d kB, ratio %.3f (aim <= 1.10)\n", m, a, a / m}'
