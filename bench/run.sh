#!/usr/bin/env bash
# The benchmarks, each figure beside its physical floor, in one run:
#  1. the drawing core (bench-drawing, Google Benchmark): the busiest lesson
#     page, stroked text per character and Bar over the full screen, each
#     against a memset of the same bytes;
#  2. a whole headless run of each program (lesson-replay: every page, the
#     game answered right, the exit prompt) against the process start-up
#     alone (lesson-replay --measure Triplex 4 M);
#  3. a real program's start-up to its first frame under Xvfb and its peak
#     memory, against a minimal SDL program (bench/startup/run.sh, when it
#     is there);
#  4. the processor time of a real program in a window (Xvfb, dummy audio,
#     driven with xdotool) while it waits at a prompt, during the pauses of
#     its GameIntroPage and during the game's feedback pauses, against the
#     wall time that passes (aim: under 1 %);
#  5. the lessons at rest and their frames (bench/idle/run.sh): wake-ups in
#     10 s at a prompt and in pauses, peak memory at the first frame, and a
#     frame at three sizes, each beside its floor.
#
#   bench/run.sh [BUILD_DIR]      (default: build; BENCH_RUNS=200 for part 2;
#                                  BENCH_SHOTS=DIR keeps a picture of the
#                                  window at the end of each part-4 figure)
# Nothing here runs in CI; the results go into bench/RESULTS.md by hand.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${BENCH_RUNS:-200}

if [ -z "${BENCH_RUN_PART:-}" ]; then
	for tool in lesson-replay bench-drawing bench-complete-keys bench-time-runs; do
		[ -x "$build/$tool" ] || { echo "no $build/$tool: build the project first" >&2; exit 1; }
	done
	# The programs, in catalogue order, as the build lists them.
	mapfile -t programs <"$build/programs.txt"

	echo "machine: $(nproc) processors, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1); $(date -u '+%Y-%m-%d %H:%M UTC')"
	echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"

	echo
	echo "== 1. drawing core (VGA 640x480), x_floor = time / memset of the same bytes"
	"$build/bench-drawing" --benchmark_min_time=0.5 2>/dev/null | sed -n '/^Benchmark/,$p'

	echo
	echo "== 2. whole headless runs ($runs each) against the start-up alone"
	field() {
		sed -n "s/.*\\b$1=\\([^ ]*\\).*/\\1/p" <<<"$2"
	}
	ratio() {
		awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'
	}
	base=$("$build/bench-time-runs" "$runs" -- "$build/lesson-replay" --measure Triplex 4 M)
	base_ms=$(field median_ms "$base")
	printf '%-12s %10s %10s %8s %10s\n' "" "median ms" "cpu ms" "x start" "max RSS kB"
	printf '%-12s %10s %10s %8s %10s\n' start-up "$base_ms" "$(field cpu_ms "$base")" 1.00 "$(field max_rss_kb "$base")"
	for p in "${programs[@]}"; do
		keys=$("$build/bench-complete-keys" "$p" 7)
		line=$("$build/bench-time-runs" "$runs" -- "$build/lesson-replay" "$p" --seed 7 --keys "$keys")
		printf '%-12s %10s %10s %8s %10s\n' "$p" "$(field median_ms "$line")" "$(field cpu_ms "$line")" \
			"$(ratio "$(field median_ms "$line")" "$base_ms")" "$(field max_rss_kb "$line")"
	done

	echo
	echo "== 3. start-up to the first frame and peak memory, against a minimal SDL program"
	if [ -x "$root/bench/startup/run.sh" ]; then
		"$root/bench/startup/run.sh" "$build"
	else
		echo "not measured: there is no bench/startup/run.sh"
	fi

	echo
	echo "== 4. processor time of addition in a window, against the wall time"
	if [ ! -x "$build/addition" ]; then
		echo "not measured: no $build/addition (built without SDL)"
		exit 0
	fi
	for tool in Xvfb xdotool; do
		command -v "$tool" >/dev/null || { echo "not measured: $tool is not installed"; exit 0; }
	done
	BENCH_RUN_PART=window "$root/tests/lib/with_xvfb.sh" 1024x768x24 "$0" "$build"

	echo
	echo "== 5. at rest and full screen, against the floors"
	"$root/bench/idle/run.sh" "$build"
	exit 0
fi

# 4., on the X server of with_xvfb.sh.
work=$(mktemp -d)
lesson=
# Stops the lesson, by process id, and tidies up.
cleanup() {
	[ -n "$lesson" ] && kill "$lesson" 2>/dev/null
	rm -rf "$work"
}
trap cleanup EXIT
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"

# Processor seconds (user + system, every thread) the lesson has used.
cpu_s() {
	awk -v tck="$(getconf CLK_TCK)" '{sub(/.*\) /, ""); print ($12 + $13) / tck}' "/proc/$lesson/stat"
}
# The same to the nanosecond: the scheduler's count for each thread.
sched_s() {
	cat /proc/"$lesson"/task/*/schedstat | awk '{s += $1} END {print s / 1e9}'
}
# Seconds on the monotonic clock.
now_s() {
	awk '{print $1}' /proc/uptime
}
# measure LABEL SECONDS: the lesson's processor time over the next SECONDS.
# Prints the wall time, utime + stime from /proc/PID/stat (clock ticks) and
# the threads' scheduler time (nanoseconds), each as a share of the wall.
measure() {
	local c0 s0 t0 c1 s1 t1
	c0=$(cpu_s)
	s0=$(sched_s)
	t0=$(now_s)
	sleep "$2"
	c1=$(cpu_s)
	s1=$(sched_s)
	t1=$(now_s)
	if [ -n "${BENCH_SHOTS:-}" ]; then
		mkdir -p "$BENCH_SHOTS"
		import -window "$window" "$BENCH_SHOTS/$(tr ' ' '-' <<<"$1" | tr -cd 'a-z-').png"
	fi
	awk -v l="$1" -v c0="$c0" -v c1="$c1" -v s0="$s0" -v s1="$s1" -v t0="$t0" -v t1="$t1" \
		'BEGIN {w = t1 - t0; printf "%-44s %6.2f s wall  stat %6.3f s = %5.2f %%  sched %6.4f s = %5.2f %%\n",
		        l, w, c1 - c0, 100 * (c1 - c0) / w, s1 - s0, 100 * (s1 - s0) / w}'
}

# The Enters before the game's first problem: the title, the lesson pages
# and the intro page (the keys up to the first answer key).
keys=$("$build/bench-complete-keys" addition 7)
to_game=$(grep -o '\\r' <<<"${keys%%\\x*}" | wc -l)
SDL_AUDIODRIVER=dummy "$build/addition" </dev/null >/dev/null 2>&1 &
lesson=$!
window=$(xdotool search --sync --name '^Addition Tallywick' | head -n 1)
sleep 1
measure "waiting at the title prompt" 10
# Through the lesson pages to the intro page, whose pauses start at once.
for _ in $(seq $((to_game - 1))); do
	xdotool key Return
	sleep 0.3
done
measure "the intro page's pauses (and its drawing)" 3.5
sleep 1
measure "waiting at the intro page's prompt" 5
xdotool key Return
sleep 0.5
# Wrong answers typed ahead: 2.5 s of buzz and pause each (an answer of
# two keys takes two of them).
xdotool key x x x x x x x x
sleep 0.2
measure "the game's wrong-answer sounds and pauses" 9
