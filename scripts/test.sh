#!/usr/bin/env bash
# Sets up and builds, then runs every test. Then the same tests again,
# built with AddressSanitizer and UndefinedBehaviorSanitizer, beside a fuzz
# run of about a minute that mashes keys into the five lessons.
set -euo pipefail
cd "$(dirname "$0")/.."
CMAKE_ARGS="-DLESSONS_WERROR=ON ${CMAKE_ARGS:-}" bash scripts/setup.sh test
bash scripts/build-web.sh   # the web edition's pages, for the web tests (label web)
# The real-window and browser tests run against the clock of a machine
# that is busy with the other tests meanwhile: a test that fails (any test:
# the others pass or fail alike every time) is run once more, and fails
# the run when it fails again. A first failure still shows in the output.
retry=(--repeat until-pass:2)
cd build
ctest --output-on-failure -j "$(nproc)" --timeout 300 "${retry[@]}"
cd ..
bash scripts/build-windows.sh   # the lessons for Windows (build-windows/), for the Windows tests
echo "== The Windows tests under wine (build-windows), after ${SECONDS} s"
(cd build-windows && ctest --output-on-failure -j "$(nproc)" --timeout 300 "${retry[@]}" -L windows)

# The tests once more, built with gcc's AddressSanitizer and
# UndefinedBehaviorSanitizer (the `asan` preset: any report ends the test
# that made it).
echo "== The tests under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan), after ${SECONDS} s"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)"

# Arbitrary keys, seeds, start times and adapters for every lesson: the
# fuzz target, built with clang and libFuzzer into build-fuzz, runs while
# the sanitized tests do. Those mostly wait on real time (windows, pauses,
# sounds), so the fuzzer takes the idle processor time, at the lowest
# priority so as not to make them late.
echo "== Key-mash fuzzing (build-fuzz), after ${SECONDS} s"
bash tests/fuzz/run.sh build
FUZZ_SECONDS=${FUZZ_SECONDS:-60} nice -n 19 bash tests/fuzz/run.sh run >build-fuzz/run.out 2>&1 &
fuzz_pid=$!

# Every test but some real-time ones from the end-to-end suite: the five
# whole runs (half a minute each in real time, and on a 2-processor machine
# more than CI's budget) and the two package tests (cmake --install, cpack
# and dpkg, which test packaging rather than code); nor the package checks
# (label package: lintian, hardening, two builds alike), which are about
# the release build. The desktop and the other end-to-end tests run the
# same window backend under the sanitizers.
# LeakSanitizer leaves out what tests/lib/lsan.supp names: system
# libraries' own leaks, never the project's code.
status=0
(
	cd build-asan
	export ASAN_OPTIONS=detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1
	export UBSAN_OPTIONS=print_stacktrace=1
	export LSAN_OPTIONS=suppressions=$PWD/../tests/lib/lsan.supp:print_suppressions=0
	ctest --output-on-failure -j "$(nproc)" --timeout 300 "${retry[@]}" -E '^e2e\.(whole_run\..*|install|package)$'
) || status=$?

fuzz_status=0
wait "$fuzz_pid" || fuzz_status=$?
cat build-fuzz/run.out
if [ "$status" != 0 ] || [ "$fuzz_status" != 0 ]; then
	echo "== Failed: sanitized tests status $status, fuzz run status $fuzz_status" >&2
	exit 1
fi
echo "== All tests passed, in ${SECONDS} s"
