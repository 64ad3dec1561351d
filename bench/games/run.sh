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
TRACE=$(mktemp)
trap 'rm -f "$TRACE"' EXIT

# The Random results of the problem waiting (its last CALLS calls).
last_values() {
	grep '"op":"Random"' "$TRACE" | tail -n "$1" | sed 's/.*"value":\([0-9]*\).*/\1/'
}

# The keys that answer the problem waiting, from its Random results.
answer() {
	local v
	case $1 in
	counting) v=($(last_values 1)); echo $((v[0] + 1)) ;;
	counting10) v=($(last_values 2)); echo "$((v[0] + 1))${v[1]}" ;;
	addition) v=($(last_values 2)); echo $((v[0] + v[1])) ;;
	subtraction) v=($(last_values 2)); echo $((v[0] + 1 - v[1])) ;;
	comparing)
		v=($(last_values 3))
		local q=${v[1]}
		[ "${v[2]}" = 3 ] && q=${v[0]}
		if [ "${v[0]}" -gt "$q" ]; then echo '>'; elif [ "${v[0]}" -lt "$q" ]; then echo '<'; else echo '='; fi ;;
	esac
}

# Runs the program again and again, adding Enter at a prompt and the right
# answer at a problem, until it runs to its end; prints the keys.
right_answer_keys() {
	local program=$1 calls=$2 keys='' status
	for _ in $(seq 60); do
		status=0
		"$REPLAY" "$program" --keys "$keys" --seed "$SEED" --trace "$TRACE" || status=$?
		if [ "$status" != 3 ]; then
			[ "$status" = 0 ] || { echo "$program ended with $status" >&2; exit 1; }
			printf '%s' "$keys"
			return
		fi
		local posed praised
		posed=$(( $(grep -c '"op":"Random"' "$TRACE") / calls ))
		praised=$(grep -c '"text":"Great Job!!!"' "$TRACE" || true)
		if [ "$posed" -gt "$praised" ]; then
			keys+=$(answer "$program")
		else
			keys+='\r'
		fi
	done
	echo "$program did not finish" >&2
	exit 1
}

declare -A CALLS=([counting]=1 [counting10]=2 [addition]=2 [subtraction]=2 [comparing]=3)
PROGRAMS=(counting counting10 addition subtraction comparing)
declare -A KEYS
for p in "${PROGRAMS[@]}"; do
	KEYS[$p]=$(right_answer_keys "$p" "${CALLS[$p]}")
	echo "$p: keys $(printf '%s' "${KEYS[$p]}")"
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
