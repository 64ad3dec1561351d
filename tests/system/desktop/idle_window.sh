#!/usr/bin/env bash
# A lesson that waits uses nothing meanwhile, and still ends at once:
#  - at the title prompt (a wait for Enter, traced with strace), no look at
#    the clock or the display: a handful of system calls at most in 4 s,
#    where a wait that looks every 250 ms makes some 16 polls and 100 reads;
#    then SIGTERM (a session ending) ends the run with 255 at once;
#  - in pauses of a second, one wake-up a pause, not one a PC clock tick
#    (18.2 a second) nor a busy loop on the clock: at most two a pause;
#  - at a prompt after a wrong and a right answer, as at the title: with a
#    sound server (a private PulseAudio), whose stream an open device
#    would feed some 340 times a second, and with no audio device, where
#    the sounds also leave no thread running for them.
# Usage (on an X server of 640x480): idle_window.sh BUILD_DIR
#   (idle_window.sh BUILD_DIR pulse: only the prompt after sounds, run
#   inside with_pulse.sh)
BUILD=$1
source "$(dirname "$0")/window_lib.sh"
source "$(dirname "$0")/../../lib/needs.sh"
needs xdotool strace pgrep
count=$(dirname "$0")/count_calls.awk
# LeakSanitizer cannot run under ptrace (the sanitizer build's other tests
# check for leaks).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# Seconds since the epoch, as strace -ttt writes them.
now_s() {
	date +%s.%N
}

# traced LABEL COMMAND...: starts the command under strace (start's files,
# and the trace in $TMP/LABEL.trace); sets TRACER (strace) and TRACED (the
# program it started).
traced() {
	local label=$1
	shift
	start "$label" strace -f -qq -ttt -o "$TMP/$label.trace" "$@"
	TRACER=$PID
	TRACED=
	for _ in $(seq 100); do
		TRACED=$(pgrep -P "$TRACER" | head -n 1)
		[ -n "$TRACED" ] && break
		sleep 0.05
	done
	[ -n "$TRACED" ] || fail "strace started no program"
}

# idle_calls LABEL SECONDS: lets the traced program settle for a second,
# counts its system calls over the next 4 s, then ends it with SIGTERM,
# which must end the run with 255 within SECONDS; sets CALLS to the
# count_calls.awk line of those 4 s.
idle_calls() {
	local label=$1 within_s=$2 t0 t1
	sleep 1
	t0=$(now_s)
	sleep 4
	t1=$(now_s)
	kill -0 "$TRACED" 2>/dev/null || fail "the program ended while it waited ($label)"
	kill -TERM "$TRACED"
	expect_exit "$TRACER" 255 "$within_s"
	CALLS=$(awk -v from="$t0" -v to="$t1" -f "$count" "$TMP/$label.trace")
}

# Prints field NAME of a count_calls.awk line.
field() {
	sed -n "s/.*\\b$1=\\([0-9]*\\).*/\\1/p" <<<"$2"
}

# At a prompt after a wrong and a right answer (desktop-probe sound), the
# waits and calls of 4 s: at most 2 waits and as few calls as at the title.
prompt_after_sounds() {
	local label=$1
	traced "$label" "$BUILD/desktop-probe" sound wrong right
	find_window 'Desktop Probe Sound' >/dev/null
	wait_for_line "$TMP/$label.out" '^ready$' 20
	xdotool key Return
	wait_for_line "$TMP/$label.out" '^sounded 1$' 20
	xdotool key Return
	wait_for_line "$TMP/$label.out" '^sounded 2$' 20
	idle_calls "$label" 2
	echo "4 s at a prompt after sounds ($label): $CALLS"
	[ "$(field waits "$CALLS")" -le 2 ] || fail "the prompt after sounds ($label) woke up: $CALLS"
	[ "$(field calls "$CALLS")" -le 40 ] || fail "the prompt after sounds ($label) made system calls: $CALLS"
}

if [ "${2:-}" = pulse ]; then
	prompt_after_sounds pulse
	exit 0
fi

# At the title prompt.
LESSONS_REPORT_FIRST_FRAME=1 traced prompt "$BUILD/addition"
wait_for_line "$TMP/prompt.err" '^first-frame ' 20
idle_calls prompt 1
echo "4 s at the title prompt: $CALLS"
[ "$(field waits "$CALLS")" -le 4 ] || fail "the wait for Enter woke up: $CALLS"
[ "$(field calls "$CALLS")" -le 40 ] || fail "the wait for Enter made system calls: $CALLS"
echo "SIGTERM at the title prompt: ended with 255 within 1 s"

# In pauses.
traced pause "$BUILD/desktop-probe" pause 30
wait_for_line "$TMP/pause.out" '^ready$' 20
idle_calls pause 2
echo "4 s in pauses: $CALLS"
waits=$(field waits "$CALLS")
[ "$waits" -ge 1 ] || fail "no wait at all in 4 s of pauses (is the trace empty?): $CALLS"
# 4 s hold the ends of 5 pauses at most.
[ "$waits" -le 10 ] || fail "more than two wake-ups a pause: $CALLS"

# After sounds with a sound server.
status=0
"$(dirname "$0")/../../lib/with_pulse.sh" "$0" "$BUILD" pulse || status=$?
if [ "$status" = 77 ]; then
	echo "SKIP (the prompt after sounds with a sound server): no PulseAudio"
elif [ "$status" != 0 ]; then
	fail "the prompt after sounds with a sound server"
fi

# After sounds with no audio device (no sound card, no sound server).
if [ -e /dev/snd ]; then
	echo "SKIP (no audio device case): this machine has /dev/snd"
	exit 0
fi
runtime=$TMP/no-pulse
mkdir "$runtime"
export XDG_RUNTIME_DIR=$runtime PULSE_SERVER=unix:$runtime/no-server SDL_AUDIODRIVER=alsa
prompt_after_sounds no-device
start sound "$BUILD/desktop-probe" sound wrong
probe=$PID
find_window 'Desktop Probe Sound' >/dev/null
wait_for_line "$TMP/sound.out" '^ready$' 20
sleep 0.3
before=$(ls "/proc/$probe/task" | wc -l)
xdotool key Return
wait_for_line "$TMP/sound.out" '^sounded 1$' 10
after=$(ls "/proc/$probe/task" | wc -l)
names=$(cat /proc/"$probe"/task/*/comm | tr '\n' ' ')
kill -TERM "$probe"
expect_exit "$probe" 255 2
echo "threads before the sound: $before, after it: $after ($names)"
[ "$after" -le "$before" ] || fail "a thread runs on for a speaker without a device: $names"
