#!/usr/bin/env bash
# Sets up and builds, then runs every test. Then the same tests again,
# built with AddressSanitizer and UndefinedBehaviorSanitizer, beside a fuzz
# run of about a minute that mashes keys into the five lessons.
set -euo pipefail
cd "$(dirname "$0")/.."
CMAKE_ARGS="-DLESSONS_WERROR=ON ${CMAKE_ARGS:-}" bash scripts/setup.sh test
bash scripts/build-web.sh   # the web edition's pages, for the web tests (label web)
# Each ctest run goes through scripts/run_ctest.py: a real-time test
# (label realtime: windows, browsers, wine, sound) that fails runs once
# more, every other test counts at its first run. Each run's retries and
# skips, with their reasons, are gathered here and printed at the end.
export LESSONS_TEST_NOTES=$PWD/build/test-notes.txt
rm -f "$LESSONS_TEST_NOTES"
ctest_args=(-j "$(nproc)" --timeout 300)
if [ "$(id -u)" = 0 ]; then
	# No test needs root but the one that installs the package on this
	# machine: the others run as nobody, with a home of their own, in the
	# build folder lent to nobody meanwhile. Then that one, as root.
	# Folders above the tree that nobody may not pass through (such as
	# /root) let it pass (o+x, not read) until the run ends.
	home=$(mktemp -d)
	chown nobody "$home"
	passed=()
	dir=
	IFS=/ read -ra parts <<<"${PWD#/}"
	for part in "${parts[@]}"; do
		dir=$dir/$part
		if ! runuser -u nobody -- test -x "$dir"; then
			chmod o+x "$dir"
			passed+=("$dir")
		fi
	done
	chown -R nobody build
	status=0
	(cd build && runuser -u nobody -- env -u XDG_RUNTIME_DIR -u DBUS_SESSION_BUS_ADDRESS HOME="$home" \
		python3 ../scripts/run_ctest.py "${ctest_args[@]}" -E '^e2e\.package$') || status=$?
	chown -R "$(stat -c %u:%g .)" build
	[ "${#passed[@]}" = 0 ] || chmod o-x "${passed[@]}"
	rm -rf "$home"
	[ "$status" = 0 ] || { cat "$LESSONS_TEST_NOTES"; exit 1; }
	(cd build && LESSONS_TEST_PACKAGE_INSTALL=1 python3 ../scripts/run_ctest.py "${ctest_args[@]}" -R '^e2e\.(install|package)$')
else
	(cd build && python3 ../scripts/run_ctest.py "${ctest_args[@]}")
fi
bash scripts/build-windows.sh   # the lessons for Windows (build-windows/), for the Windows tests
echo "== The Windows tests under wine (build-windows), after ${SECONDS} s"
(cd build-windows && python3 ../scripts/run_ctest.py "${ctest_args[@]}" -L windows)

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
	python3 ../scripts/run_ctest.py "${ctest_args[@]}" -E '^e2e\.(whole_run\..*|install|package)$'
) || status=$?

fuzz_status=0
wait "$fuzz_pid" || fuzz_status=$?
cat build-fuzz/run.out
echo "== What each test run skipped, and the real-time tests that needed their retry"
cat "$LESSONS_TEST_NOTES"
if [ "$status" != 0 ] || [ "$fuzz_status" != 0 ]; then
	echo "== Failed: sanitized tests status $status, fuzz run status $fuzz_status" >&2
	exit 1
fi
echo "== All tests passed, in ${SECONDS} s"
