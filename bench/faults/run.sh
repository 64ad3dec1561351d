#!/usr/bin/env bash
# The faults of the machine around a lesson, each tried once, in one run:
# a window manager that never shows the window (with SIGTERM, SIGINT, or
# left alone), too little memory at start (ulimit -v 21 and 22 MiB), the
# X server killed at a prompt, a key held while the keyboard focus leaves
# and comes back, and the sound server frozen, the lesson stopped 10 s
# mid-buzz, the sound server killed mid-buzz and started again (through a
# private PulseAudio whose null sink is recorded), and 40,000 wrong tries
# in lesson-replay. Prints one table: fault -> outcome -> time to exit
# (from the fault, or from the start where the fault is at the start).
#
#   bench/faults/run.sh [BUILD_DIR]      (default: build)
# Nothing here runs in CI; the results go into bench/RESULTS.md by hand.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)

if [ -z "${BENCH_FAULTS_INSIDE:-}" ]; then
	for tool in addition counting desktop-probe deaf-wm e2e-look e2e-sound lesson-replay bench-complete-keys bench-time-runs; do
		[ -x "$build/$tool" ] || { echo "no $build/$tool: build the project first" >&2; exit 1; }
	done
	for tool in Xvfb xdotool xmessage pulseaudio parec pactl; do
		command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
	done
	echo "machine: $(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg); $(date -u '+%Y-%m-%d %H:%M UTC')"
	echo "build: $build"
	echo
	printf '| %-62s | %-58s | %s |\n' fault outcome "time to exit"
	printf '|%s|%s|%s|\n' "$(printf -- '-%.0s' $(seq 64))" "$(printf -- '-%.0s' $(seq 60))" "--------------"
	BENCH_FAULTS_INSIDE=1 "$root/tests/lib/with_xvfb.sh" 1024x768x24 "$0" "$build"
	exit 0
fi

# On the X server of with_xvfb.sh, without a window manager; the test
# helpers (start, find_window, wait_problem, wait_feedback ...) in $TMP.
BUILD=$build
source "$root/tests/system/e2e/e2e_lib.sh"
set +e

# One row of the table.
row() {
	printf '| %-62s | %-58s | %s |\n' "$1" "$2" "$3"
}

# Waits up to SECONDS for process PID (a child of this shell) to end, and
# sets OUTCOME ("exit STATUS", or "still runs after SECONDS s") and
# ENDED_MS (the time it ended; empty while it runs).
await_exit() {
	local pid=$1 seconds=$2 deadline status=0
	deadline=$(($(now_ms) + seconds * 1000))
	ENDED_MS=
	while kill -0 "$pid" 2>/dev/null; do
		if [ "$(now_ms)" -ge "$deadline" ]; then
			OUTCOME="still runs after $seconds s"
			return
		fi
		sleep 0.01
	done
	ENDED_MS=$(now_ms)
	wait "$pid" || status=$?
	OUTCOME="exit $status"
}

# The time from FROM_MS to the end, or "-" when it did not end.
time_to_exit() {
	if [ -n "$ENDED_MS" ]; then
		echo "$((ENDED_MS - $1)) ms"
	else
		echo "-"
	fi
}

# The first line a program wrote on standard error, quoted, or nothing.
first_line() {
	local line
	line=$(head -n 1 "$1" 2>/dev/null)
	[ -n "$line" ] && printf '"%s"' "$line"
}

# Ends a process by id, the hard way, when it still runs, and collects it.
put_down() {
	if [ -z "$ENDED_MS" ]; then
		kill -9 "$1" 2>/dev/null
		wait "$1" 2>/dev/null
	fi
}

# Starts a private PulseAudio on $TMP/pulse.sock (the socket stays the
# same from one start to the next) with a null sink recorded into FILE:
# start_pulse FILE. Sets PULSE_PID and RECORDER_PID.
start_pulse() {
	export XDG_RUNTIME_DIR=$TMP/runtime PULSE_RUNTIME_PATH=$TMP/runtime/pulse HOME=$TMP/home
	mkdir -p "$XDG_RUNTIME_DIR" "$HOME"
	chmod 700 "$XDG_RUNTIME_DIR"
	pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
		-L "module-null-sink sink_name=speaker format=s16le rate=44100 channels=1 norewinds=1" \
		-L "module-native-protocol-unix socket=$TMP/pulse.sock auth-anonymous=1" >>"$TMP/pulse.log" 2>&1 &
	PULSE_PID=$!
	export PULSE_SERVER=unix:$TMP/pulse.sock
	for _ in $(seq 100); do
		pactl info >/dev/null 2>&1 && break
		sleep 0.05
	done
	pactl set-default-sink speaker
	parec -d speaker.monitor --format=s16le --rate=44100 --channels=1 --raw >"$1" &
	RECORDER_PID=$!
	for _ in $(seq 100); do
		pactl list short source-outputs 2>/dev/null | grep -q . && break
		sleep 0.05
	done
}

# Stops the recorder and the server, by process id.
stop_pulse() {
	kill "$RECORDER_PID" 2>/dev/null
	wait "$RECORDER_PID" 2>/dev/null
	kill -CONT "$PULSE_PID" 2>/dev/null
	kill "$PULSE_PID" 2>/dev/null
	wait "$PULSE_PID" 2>/dev/null
}

# The lengths of the first three tones in a recording ("0.502 s, ..."), or
# "no tone".
tone_lengths() {
	local lengths
	lengths=$("$BUILD/e2e-sound" "$1" wrong wrong wrong 2>/dev/null |
		sed -n 's/^cue [0-9] (wrong): [^,]*, \([0-9.]*\) s,.*/\1 s/p' | paste -sd ',' | sed 's/,/, /g')
	echo "${lengths:-no tone}"
}

# The number of tones in a recording.
tones_in() {
	"$BUILD/e2e-sound" "$1" 2>/dev/null | sed -n 's/^recording: .* s, \([0-9]*\) tones$/\1/p'
}

addition_title=$(literal_regex "$(window_title addition)")
counting_title=$(literal_regex "$(window_title counting)")
unset SDL_AUDIODRIVER

# ---- 1. a window manager that never shows the window
start wm "$BUILD/deaf-wm"
wm=$PID
wait_for_line "$TMP/wm.out" '^ready$' 10
for signal in TERM INT; do
	start "never-shown-$signal" env --default-signal=INT SDL_AUDIODRIVER=dummy "$BUILD/addition"
	pid=$PID
	timeout 10 xdotool search --sync --name "^$addition_title\$" >/dev/null 2>&1
	sleep 0.5
	sent=$(now_ms)
	kill -"$signal" "$pid"
	await_exit "$pid" 5
	row "1. window never shown by the window manager, SIG$signal at 0.5 s" "$OUTCOME" "$(time_to_exit "$sent")"
	put_down "$pid"
done
started=$(now_ms)
start never-shown env SDL_AUDIODRIVER=dummy "$BUILD/addition"
pid=$PID
await_exit "$pid" 20
row "1. window never shown by the window manager, left alone" "$OUTCOME $(first_line "$TMP/never-shown.err")" \
	"$(time_to_exit "$started")"
put_down "$pid"
kill "$wm"
wait "$wm" 2>/dev/null
sleep 0.3

# ---- 5. too little memory at start
"$BUILD/lesson-replay" counting --shots "$TMP/ref" >/dev/null 2>&1
convert "$TMP/ref/001.png" -depth 8 "rgb:$TMP/title.rgb"
for mib in 21 22; do
	kb=$((mib * 1024))
	started=$(now_ms)
	(
		ulimit -v "$kb"
		exec env SDL_AUDIODRIVER=dummy "$BUILD/counting"
	) </dev/null >"$TMP/memory-$mib.out" 2>"$TMP/memory-$mib.err" &
	pid=$!
	shown=
	for _ in $(seq 50); do
		kill -0 "$pid" 2>/dev/null || break
		wid=$(xdotool search --onlyvisible --name "^$counting_title\$" 2>/dev/null | head -n 1)
		if [ -n "$wid" ] && import -window "$wid" -depth 8 "rgb:$TMP/shot.rgb" 2>/dev/null &&
			cmp -s "$TMP/shot.rgb" "$TMP/title.rgb"; then
			shown=1
			break
		fi
		sleep 0.1
	done
	await_exit "$pid" 0
	if [ -z "$ENDED_MS" ]; then
		if [ -n "$shown" ]; then
			OUTCOME="runs, the title shows"
		else
			OUTCOME="runs, its window shows no title after 5 s"
		fi
	else
		OUTCOME="$OUTCOME $(first_line "$TMP/memory-$mib.err")"
	fi
	row "5. address space $mib MiB at start (ulimit -v $kb)" "$OUTCOME" "$(time_to_exit "$started")"
	put_down "$pid"
done

# ---- 8. the X server killed at a prompt (a server of its own)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$TMP/lost.display" 2>"$TMP/lost.xvfb" &
lost_server=$!
for _ in $(seq 100); do
	[ -s "$TMP/lost.display" ] && break
	sleep 0.05
done
lost_display=":$(tr -d '[:space:]' <"$TMP/lost.display")"
start lost env DISPLAY="$lost_display" SDL_AUDIODRIVER=dummy "$BUILD/addition"
pid=$PID
DISPLAY=$lost_display timeout 10 xdotool search --sync --name "^$addition_title\$" >/dev/null 2>&1
sleep 0.5
sent=$(now_ms)
kill "$lost_server"
await_exit "$pid" 5
wait "$lost_server" 2>/dev/null
row "8. X server killed at the title prompt" "$OUTCOME $(first_line "$TMP/lost.err")" "$(time_to_exit "$sent")"
put_down "$pid"

# ---- 6. a key held while the focus leaves and comes back
start probe env SDL_AUDIODRIVER=dummy "$BUILD/desktop-probe" keys 1
pid=$PID
probe=$(find_window 'Desktop Probe Keys')
wait_for_line "$TMP/probe.out" '^paused$' 10
start thief xmessage -name focus-thief "another window"
thief_pid=$PID
thief=$(find_window focus-thief)
xdotool windowfocus --sync "$probe"
xdotool keydown 7
sleep 1
xdotool windowfocus --sync "$thief"
sleep 1
xdotool windowfocus --sync "$probe"
sleep 1
xdotool keyup 7
xdotool key period
wait_for_line "$TMP/probe.out" '^46$' 10
xdotool key ctrl+Pause
await_exit "$pid" 5
presses=$(grep -cx 55 "$TMP/probe.out")
row "6. key 7 held 3 s, the focus away and back meanwhile" "$presses press(es) of 7" "-"
put_down "$pid"
kill "$thief_pid" 2>/dev/null

# ---- 2. the sound server frozen after a buzz, then SIGTERM
start_pulse "$TMP/frozen.raw"
start frozen "$BUILD/desktop-probe" sound wrong
pid=$PID
wait_for_line "$TMP/frozen.out" '^ready$' 10
find_window 'Desktop Probe Sound' >/dev/null
xdotool key x
wait_for_line "$TMP/frozen.out" '^sounded' 10
kill -STOP "$PULSE_PID"
sleep 0.5
sent=$(now_ms)
kill -TERM "$pid"
await_exit "$pid" 10
if [ -z "$ENDED_MS" ]; then
	continued=$(now_ms)
	kill -CONT "$PULSE_PID"
	await_exit "$pid" 10
	OUTCOME="still runs after 10 s; $OUTCOME $((${ENDED_MS:-$continued} - continued)) ms after the server continued"
fi
row "2. sound server stopped (SIGSTOP) after a buzz, then SIGTERM" "$OUTCOME" "$(time_to_exit "$sent")"
put_down "$pid"
stop_pulse

# ---- 3. the lesson stopped 10 s mid-buzz
start_pulse "$TMP/stopped.raw"
start stopped "$BUILD/desktop-probe" sound wrong
pid=$PID
wait_for_line "$TMP/stopped.out" '^ready$' 10
find_window 'Desktop Probe Sound' >/dev/null
xdotool key x
sleep 0.2
kill -STOP "$pid"
sleep 10
kill -CONT "$pid"
wait_for_line "$TMP/stopped.out" '^sounded' 15
sleep 1
sent=$(now_ms)
kill -TERM "$pid"
await_exit "$pid" 5
sleep 0.5
stop_pulse
row "3. lesson stopped (SIGSTOP) 10 s, 0.2 s into a 0.5 s buzz" "tones heard: $(tone_lengths "$TMP/stopped.raw"); SIGTERM: $OUTCOME" \
	"$(time_to_exit "$sent")"
put_down "$pid"

# ---- 4. the sound server killed mid-buzz and started again on its socket
start_pulse "$TMP/before-restart.raw"
pages=$(pages_before_game addition)
start restarted "$BUILD/addition"
pid=$PID
wid=$(find_window "$addition_title")
for _ in $(seq "$pages"); do
	xdotool key Return
done
wait_problem "$wid" addition
xdotool key "${WRONG[@]}"
sleep 0.2
kill -9 "$PULSE_PID" "$RECORDER_PID" 2>/dev/null
wait "$PULSE_PID" "$RECORDER_PID" 2>/dev/null
start_pulse "$TMP/after-restart.raw"
wait_feedback "$wid" addition none 8
xdotool key "${WRONG[@]}"
wait_feedback "$wid" addition wrong
wait_feedback "$wid" addition none 8
sent=$(now_ms)
xdotool key ctrl+Pause
await_exit "$pid" 5
sleep 0.5
stop_pulse
row "4. sound server killed mid-buzz and started again" "the next buzz: $(tones_in "$TMP/after-restart.raw") tone(s) heard; Ctrl+Pause: $OUTCOME" \
	"$(time_to_exit "$sent")"
put_down "$pid"

# ---- 10. 40,000 wrong tries in a headless run, before the game's right answers
keys=$("$BUILD/bench-complete-keys" addition 7)
for tries in 0 40000; do
	wrong=$(head -c "$tries" /dev/zero | tr '\0' x)
	line=$("$BUILD/bench-time-runs" 1 -- "$BUILD/lesson-replay" addition --seed 7 --keys "${keys%%\\x*}$wrong\\x${keys#*\\x}")
	row "10. $tries wrong tries in a whole run of lesson-replay addition" \
		"peak memory $(sed -n 's/.*max_rss_kb=\([0-9]*\).*/\1/p' <<<"$line") kB" \
		"$(sed -n 's/.*median_ms=\([0-9.]*\).*/\1/p' <<<"$line") ms (the run)"
done
