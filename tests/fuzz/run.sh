#!/usr/bin/env bash
# Builds the key-mash fuzz target with clang (libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer over the whole program: the `fuzz`
# preset) into build-fuzz,
# then runs it for a bounded time from the corpus in tests/fuzz/corpus.
# New inputs go to a scratch directory in the build; the repository's
# corpus is only read. A finding fails the run and leaves its input in
# build-fuzz/fuzz-run/artifacts/.
#
#   tests/fuzz/run.sh [build|run]   (both when no step is named)
#   FUZZ_SECONDS   how long to fuzz (default 60)
set -euo pipefail
cd "$(dirname "$0")/../.."

step=${1:-all}
seconds=${FUZZ_SECONDS:-60}
build_dir=build-fuzz

# Configures and builds the fuzz target.
build() {
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j "$(nproc)"
}

# Fuzzes for the time given.
run() {
	# Readable stack traces in a report: Debian keeps clang's symbolizer
	# out of the PATH.
	if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]; then
		export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
	fi
	local work=$build_dir/fuzz-run
	rm -rf "$work"
	mkdir -p "$work/corpus" "$work/artifacts"
	echo "Fuzzing the five lessons with mashed keys for ${seconds} s"
	if ! "$build_dir/key_mash_fuzzer" "$work/corpus" tests/fuzz/corpus \
		-max_total_time="$seconds" -timeout=10 -max_len=4096 -rss_limit_mb=2048 \
		-artifact_prefix="$work/artifacts/" -print_final_stats=1 2>"$work/log"; then
		tail -n 60 "$work/log" >&2
		echo "The fuzz run found a fault; its input is in $work/artifacts/" >&2
		return 1
	fi
	grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)' "$work/log" || true
}

case "$step" in
build) build ;;
run) run ;;
all)
	build
	run
	;;
*)
	echo "usage: tests/fuzz/run.sh [build|run]" >&2
	exit 2
	;;
esac
