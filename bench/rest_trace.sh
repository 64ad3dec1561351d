# Sourced by the benchmarks that count a program's system calls at rest
# (bench/idle/run.sh, bench/pause/run.sh): a scratch folder in `work`,
# removed on exit, when the program still traced is ended too, and
# rest_trace, which makes the trace.
work=$(mktemp -d)
traced=
# Stops what this script started, by process id.
cleanup() {
	[ -n "$traced" ] && kill "$traced" 2>/dev/null
	rm -rf "$work"
}
trap cleanup EXIT

# rest_trace READY_PATTERN COMMAND...: starts the command under strace (the
# trace in $work/trace, the command's output in $work/out and $work/err),
# waits up to 30 s for a line matching READY_PATTERN in either, lets it
# settle for a second, traces 10 s, then ends it with SIGTERM. With
# TRACE_CUES=N, first presses Enter N times, each once the line "sounded I"
# of the one before is out (desktop-probe sound), and waits for the last.
# Sets rest_pid (the program), rest_from and rest_to (the 10 s, in seconds
# since the epoch, as strace -ttt writes them); fails when the program was
# not ready in time.
rest_trace() {
	local pattern=$1
	shift
	strace -f -qq -ttt -o "$work/trace" "$@" </dev/null >"$work/out" 2>"$work/err" &
	local tracer=$!
	local child= ready=0
	for _ in $(seq 600); do
		child=$(pgrep -P "$tracer" | head -n 1) || true
		if [ -n "$child" ] && grep -qE "$pattern" "$work/out" "$work/err" 2>/dev/null; then
			ready=1
			break
		fi
		sleep 0.05
	done
	if [ "$ready" != 1 ]; then
		kill "$tracer" 2>/dev/null || true
		wait "$tracer" || true
		return 1
	fi
	traced=$child
	local cue
	for cue in $(seq "${TRACE_CUES:-0}"); do
		xdotool key Return
		for _ in $(seq 200); do
			grep -q "^sounded $cue\$" "$work/out" && break
			sleep 0.05
		done
	done
	sleep 1
	rest_from=$(date +%s.%N)
	sleep 10
	rest_to=$(date +%s.%N)
	kill -TERM "$child"
	wait "$tracer" || true
	traced=
	rest_pid=$child
}
