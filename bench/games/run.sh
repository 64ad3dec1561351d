#!/usr/bin/env bash
# A whole scripted run of each of the five lessons on the headless backend,
# answered right throughout and without pictures, side by side with the
# start-up alone (lesson-replay --measure, which starts the same way and
# draws nothing). The game should add next to nothing to the process.
#
# Usage: bench/games/run.sh [BUILD_DIR]   (default: build)
# Uses hyperfine when it is installed, otherwise a loop timed with date.
set -euo pipefail

BUILD=${1:-build}
REPLAY=$BUILD/lesson-replay
SEED=7
[ -x "$REPLAY" ] || { echo "no $REPLAY: build first" >&2; exit 2; }
COMPLETE=$BUILD/bench-complete-keys
[ -x "$COMPLETE" ] || { echo "no $COMPLETE: build first" >&2; exit 2; }
[ -f "$BUILD/programs.txt" ] || { echo "no $BUILD/programs.txt: configure first" >&2; exit 2; }
mapfile -t PROGRAMS <"$BUILD/programs.txt"

# The keys of a whole run answered right throughout (Enter at every page,
# the right answer to every problem), worked out by bench-complete-keys.
declare -A KEYS
for p in "${PROGRAMS[@]}"; do
	KEYS[$p]=$("$COMPLETE" "$p" "$SEED")
	echo "$p: keys ${KEYS[$p]}"
done

if command -v hyperfine >/dev/null; then
	commands=("$REPLAY --measure Triplex 4 M")
	names=(start-up)
	for p in "${PROGRAMS[@]}"; do
		commands+=("$REPLAY $p --seed $SEED --keys '${KEYS[$p]}'")
		names+=("$p")
	done
	args=()
	for i in "${!commands[@]}"; do
		args+=(-n "${names[$i]}" "${commands[$i]}")
	done
	hyperfine -N --warmup 5 --runs 200 "${args[@]}"
else
	RUNS=200
	time_runs() {
		local start end
		start=$(date +%s%N)
		for _ in $(seq $RUNS); do "$@" >/dev/null; done
		end=$(date +%s%N)
		echo "$(( (end - start) / RUNS / 1000 )) us a run"
	}
	printf '%-12s ' start-up; time_runs "$REPLAY" --measure Triplex 4 M
	for p in "${PROGRAMS[@]}"; do
		printf '%-12s ' "$p"; time_runs "$REPLAY" "$p" --seed "$SEED" --keys "${KEYS[$p]}"
	done
fi
