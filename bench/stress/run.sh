#!/usr/bin/env bash
# The test command on a busy machine: a clone of the committed tree runs
# `bash scripts/test.sh` (as CI does: CI=true, no standard input) ROUNDS
# times in a row while stress-ng keeps twice as many processor workers
# busy as the machine has processors, at the lowest priority (nice 19).
# Prints, for each round, how long it took, how it ended and the load
# average, then the first-attempt failures per test over all rounds: the
# real-time tests that needed their retry and the tests that failed (from
# the notes of scripts/run_ctest.py). The goal is none.
#   bench/stress/run.sh [WORK_DIR]   (default: a new folder in /tmp;
#                                     ROUNDS=3; KEEP=1 keeps the clone)
# Needs stress-ng; takes about as long as ROUNDS runs of the test command
# under load. Not run by the tests.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
rounds=${ROUNDS:-3}
command -v stress-ng >/dev/null || { echo "stress-ng is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
work=${1:-$(mktemp -d /tmp/stress-bench.XXXXXX)}
mkdir -p "$work"
# The tests run as nobody when this runs as root: it must reach the clone.
chmod 755 "$work"
clone=$work/tallywick
stress_pid=
# Stops the load (by process id) and, unless KEEP=1, removes the clone.
cleanup() {
	[ -n "$stress_pid" ] && kill "$stress_pid" 2>/dev/null && wait "$stress_pid" 2>/dev/null
	[ "${KEEP:-0}" = 1 ] || rm -rf "$work"
}
trap cleanup EXIT

git clone --quiet --no-hardlinks "$repo" "$clone"
workers=$((2 * $(nproc)))
echo "machine: $(nproc) processors, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)"
echo "commit: $(git -C "$clone" log -1 --format='%h %s')"
echo "load: stress-ng --cpu $workers at nice 19; $rounds rounds of bash scripts/test.sh"
nice -n 19 stress-ng --cpu "$workers" --timeout 0 --quiet &
stress_pid=$!

: >"$work/failures"
for round in $(seq "$rounds"); do
	start=$SECONDS
	status=0
	(cd "$clone" && CI=true bash scripts/test.sh </dev/null >"$work/round-$round.log" 2>&1) || status=$?
	notes=$work/round-$round.notes
	cp "$clone/build/test-notes.txt" "$notes" 2>/dev/null || echo "   (no notes: the run ended before its tests)" >"$notes"
	grep -hE '^   (needed its retry|failed|failed twice): ' "$notes" | sed 's/^   [^:]*: //' >"$work/round-$round.failures" || true
	cat "$work/round-$round.failures" >>"$work/failures"
	echo "round $round: status $status after $((SECONDS - start)) s, load average $(cut -d' ' -f1-3 /proc/loadavg);" \
		"first-attempt failures: $(wc -l <"$work/round-$round.failures")"
	[ "$status" = 0 ] || tail -n 30 "$work/round-$round.log"
done

echo "first-attempt failures per test over $rounds rounds:"
if [ -s "$work/failures" ]; then
	sort "$work/failures" | uniq -c | sort -rn
else
	echo "   none"
fi
