#!/usr/bin/env bash
# Start-up benchmark, on a private X server (Xvfb, 640x480):
#  - time from starting build/addition to its first frame on screen, and its
#    peak memory when that frame is shown (VmHWM), side by side with a
#    minimal SDL program that shows one frame the same way (window surface,
#    same 640x480 size); medians of RUNS runs each, taken in turns, GAP
#    seconds apart (default 0.5: a start right after another one's end
#    can find the X server and the system still busy with it, and its
#    median came out up to twice as long); aim: addition at most 1.3x the minimal program in
#    time, 1.1x in memory;
#  - processor time of addition sitting 10 s at its title prompt (aim:
#    under 0.1 s) and of a program sitting 10 s in pauses (aim: under 1%).
#
#   bench/startup/run.sh [BUILD_DIR]      (default: build; RUNS=15, GAP=0.5)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${RUNS:-15}
gap=${GAP:-0.5}

if [ -z "${BENCH_ON_XVFB:-}" ]; then
	[ -x "$build/addition" ] || { echo "no $build/addition: build the project first" >&2; exit 1; }
	# The benchmark's own programs: from the main build when it includes
	# bench/startup, otherwise built here on their own.
	if [ -x "$build/bench-startup-minimal" ] && [ -x "$build/bench-startup-launch" ]; then
		tools=$build
	else
		tools=$build/bench-startup
		cmake -S "$root/bench/startup" -B "$tools" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
		cmake --build "$tools" >/dev/null
	fi
	BENCH_ON_XVFB=1 BENCH_TOOLS=$tools exec "$root/tests/lib/with_xvfb.sh" 640x480x24 "$0" "$build"
fi

tools=$BENCH_TOOLS
launch=$tools/bench-startup-launch
minimal=$tools/bench-startup-minimal
results=$(mktemp)
trap 'rm -f "$results"' EXIT

# Prints the value of field NAME from a launcher line.
field() {
	sed -n "s/.*\\b$1=\\([^ ]*\\).*/\\1/p" <<<"$2"
}

# Prints A / B.
ratio() {
	awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'
}

# Prints the median of the numbers on standard input.
median() {
	sort -g | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

echo "start-up: $runs runs each, in turns, $gap s apart (host load: $(cut -d' ' -f1-3 /proc/loadavg))"
for ((i = 1; i <= runs; i++)); do
	sleep "$gap"
	line=$("$launch" -- "$minimal")
	echo "minimal $(field startup_ms "$line") $(field hwm_kb "$line")" >>"$results"
	sleep "$gap"
	line=$(LESSONS_REPORT_FIRST_FRAME=1 "$launch" -- "$build/addition")
	echo "addition $(field startup_ms "$line") $(field hwm_kb "$line")" >>"$results"
done

min_ms=$(awk '$1 == "minimal" {print $2}' "$results" | median)
add_ms=$(awk '$1 == "addition" {print $2}' "$results" | median)
min_kb=$(awk '$1 == "minimal" {print $3}' "$results" | median)
add_kb=$(awk '$1 == "addition" {print $3}' "$results" | median)
best_min_ms=$(awk '$1 == "minimal" {print $2}' "$results" | sort -g | head -1)
best_add_ms=$(awk '$1 == "addition" {print $2}' "$results" | sort -g | head -1)

printf '%-34s %12s %12s %7s %s\n' "" "minimal SDL" "addition" "ratio" "aim"
printf '%-34s %12.1f %12.1f %7.2f %s\n' "first frame, median (ms)" "$min_ms" "$add_ms" "$(ratio "$add_ms" "$min_ms")" "<= 1.30"
printf '%-34s %12.1f %12.1f %7.2f\n' "first frame, best (ms)" "$best_min_ms" "$best_add_ms" "$(ratio "$best_add_ms" "$best_min_ms")"
printf '%-34s %12.0f %12.0f %7.2f %s\n' "peak memory at first frame (kB)" "$min_kb" "$add_kb" "$(ratio "$add_kb" "$min_kb")" "<= 1.10"

line=$(LESSONS_REPORT_FIRST_FRAME=1 "$launch" --after-frame 10 -- "$build/addition")
prompt_cpu=$(field cpu_after_frame_s "$line")
printf 'processor time, 10 s at the title prompt: %s s (aim: under 0.1 s)\n' "$prompt_cpu"

if [ -x "$build/desktop-probe" ]; then
	line=$(LESSONS_REPORT_FIRST_FRAME=1 "$launch" --after-frame 10 -- "$build/desktop-probe" pause 15)
	pause_cpu=$(field cpu_after_frame_s "$line")
	printf 'processor time, 10 s in pauses: %s s = %.2f%% (aim: under 1%%)\n' "$pause_cpu" "$(awk -v c="$pause_cpu" 'BEGIN {print c * 10}')"
else
	echo "processor time in pauses: not measured (no $build/desktop-probe)"
fi
