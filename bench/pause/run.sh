#!/usr/bin/env bash
# Wake-ups in pauses on the desktop, side by side with the floor, in one
# run on a private X server (Xvfb, 640x480): the system calls that wait
# (every thread, and the main thread alone), and all system calls, in 10 s
#  - of pauses of one second each (desktop-probe pause), against a minimal
#    SDL window program that wakes once a second (the floor: one wake-up a
#    pause);
#  - of the game's wrong-answer feedback, a buzz (Pause(50) inside) and a
#    2-second pause, again and again (desktop-probe feedback, with SDL's
#    dummy audio driver), against the same program waking every 1.25 s
#    (the floor: one wake-up a pause, two pauses in 2.5 s).
# Aim: a pause costs at most one wake-up a second of its length, plus one.
# RUNS runs of each (default 3), in turns; min, median and max. Given a
# second build (BEFORE_DIR), its probe is measured in the same turns.
#
#   bench/pause/run.sh [BUILD_DIR [BEFORE_DIR]]      (default: build)
# Nothing here runs in CI; the results go into bench/RESULTS.md by hand.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
before=${2:+$(cd "$2" && pwd)}
runs=${RUNS:-3}
count=$root/tests/system/desktop/count_calls.awk

if [ -z "${BENCH_ON_XVFB:-}" ]; then
	for tool in desktop-probe bench-startup-minimal; do
		[ -x "$build/$tool" ] || { echo "no $build/$tool: build the project first" >&2; exit 1; }
	done
	command -v strace >/dev/null || { echo "strace is not installed" >&2; exit 1; }
	echo "machine: $(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg); $(date -u '+%Y-%m-%d %H:%M UTC')"
	BENCH_ON_XVFB=1 exec "$root/tests/lib/with_xvfb.sh" 640x480x24 "$0" "$build" "$before"
fi

source "$root/bench/rest_trace.sh"

# trace LABEL COMMAND...: the system calls in 10 s of the command at rest
# (rest_trace, from its window or "ready" line); appends "LABEL calls
# waits main_waits" to the results.
trace() {
	local label=$1
	shift
	rest_trace '^(ready|first-frame )' "$@" || { echo "$label: not ready within 30 s" >&2; return 0; }
	local all main
	all=$(awk -v from="$rest_from" -v to="$rest_to" -f "$count" "$work/trace")
	main=$(awk -v pid="$rest_pid" '$1 == pid' "$work/trace" | awk -v from="$rest_from" -v to="$rest_to" -f "$count")
	echo "$label ${all//[a-z=]/} ${main##*waits=}" | tr -s ' ' >>"$work/results"
}

# Prints min, median and max of the numbers on standard input.
spread() {
	sort -g | awk '{v[NR] = $1} END {printf "%s / %s / %s", v[1], v[int((NR + 1) / 2)], v[NR]}'
}

: >"$work/results"
for ((i = 1; i <= runs; i++)); do
	trace floor-pause "$build/bench-startup-minimal" 1000
	trace after-pause "$build/desktop-probe" pause 30
	[ -n "$before" ] && trace before-pause "$before/desktop-probe" pause 30
	trace floor-feedback "$build/bench-startup-minimal" 1250
	SDL_AUDIODRIVER=dummy trace after-feedback "$build/desktop-probe" feedback 20
	[ -n "$before" ] && SDL_AUDIODRIVER=dummy trace before-feedback "$before/desktop-probe" feedback 20
done

echo "10 s each, $runs runs (min / median / max)"
echo "| in 10 s | | waits, every thread | waits, main thread | system calls |"
echo "|---|---|---|---|---|"
for what in pause feedback; do
	for who in floor before after; do
		grep -q "^$who-$what " "$work/results" || continue
		printf '| %s | %s | %s | %s | %s |\n' "$what" "$who" \
			"$(awk -v l="$who-$what" '$1 == l {print $3}' "$work/results" | spread)" \
			"$(awk -v l="$who-$what" '$1 == l {print $4}' "$work/results" | spread)" \
			"$(awk -v l="$who-$what" '$1 == l {print $2}' "$work/results" | spread)"
	done
done
