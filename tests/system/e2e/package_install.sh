#!/usr/bin/env bash
# The Debian package on this machine: `dpkg -i` installs it (its
# dependencies already present), the installed menu entries pass
# desktop-file-validate and start programs that are there, and
# /usr/bin/addition started from its installed path shows its title
# screen in a window, as the headless picture, and ends with 255 on
# SIGTERM. `dpkg -r` then removes it and every file it brought, leaving
# the machine as it was, also when the test fails half-way.
# It changes the machine, so it runs only when asked to:
# LESSONS_TEST_PACKAGE_INSTALL=1 (which the test command sets when it runs
# as root), as root; skipped (77) otherwise. Fails when the package is
# already installed, rather than touch an install it did not make.
# Usage (on an X server of 640x480): package_install.sh BUILD_DIR PACKAGE_DIR
set -euo pipefail
BUILD=$1
PACKAGE_DIR=$2
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/../../lib/needs.sh"
needs desktop-file-validate xdotool import compare

package=tallywick-lessons
if [ "${LESSONS_TEST_PACKAGE_INSTALL:-0}" != 1 ]; then
	echo "SKIP: installs the package on this machine only when LESSONS_TEST_PACKAGE_INSTALL=1" >&2
	exit 77
fi
if [ "$(id -u)" != 0 ]; then
	echo "SKIP: installing a package needs root" >&2
	exit 77
fi
debs=("$PACKAGE_DIR/${package}"_*.deb)
[ -f "${debs[0]}" ] || fail "no package in $PACKAGE_DIR (made by e2e.install)"
# One run of this test at a time on the machine (other clones' test runs
# among them): the next waits, at most 5 minutes, for the one before to
# remove its package.
exec 9>/run/lock/tallywick-lessons-package-test
flock -w 300 9 || fail "another run of this test held its lock for 5 minutes"
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
	fail "$package is already installed on this machine; remove it first (dpkg -r $package)"
fi

installed_by_us=0
# Removes the package if this test installed it, then tidies up.
remove_package() {
	if [ "$installed_by_us" = 1 ]; then
		dpkg -r "$package" >"$TMP/dpkg-r.log" 2>&1 || echo "dpkg -r failed: $(cat "$TMP/dpkg-r.log")" >&2
		installed_by_us=0
	fi
}
trap 'remove_package; finish || true' EXIT

# Ends the test with a message, the package removed, the pictures kept.
fail() {
	echo "FAIL: $*" >&2
	echo "(pictures and logs kept in $TMP)" >&2
	for pid in "${started_pids[@]}"; do
		kill "$pid" 2>/dev/null || true
	done
	trap 'remove_package' EXIT
	exit 1
}

installed_by_us=1
dpkg -i "${debs[0]}" >"$TMP/dpkg-i.log" 2>&1 || fail "dpkg -i failed: $(cat "$TMP/dpkg-i.log")"
dpkg-query -W -f='${Status}' "$package" | grep -q 'install ok installed' || fail "$package is not installed after dpkg -i"
# Every file of the package is in place, and dpkg knows it as the package's.
mapfile -t files < <(dpkg-deb -c "${debs[0]}" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\.||' | LC_ALL=C sort)
[ "${#files[@]}" -gt 0 ] || fail "the package holds no files"
for f in "${files[@]}"; do
	[ -f "$f" ] || fail "$f is not installed"
done
listed=$(dpkg -L "$package" | while read -r f; do if [ -f "$f" ]; then echo "$f"; fi; done | LC_ALL=C sort)
[ "$listed" = "$(printf '%s\n' "${files[@]}")" ] || fail "dpkg -L does not list the package's files"

for p in $(program_names); do
	entry=/usr/share/applications/tallywick-$p.desktop
	report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate rejects $entry: $report"
	[ -z "$report" ] || fail "desktop-file-validate warns about $entry: $report"
	exec_name=$(sed -n 's/^Exec=//p' "$entry")
	[ "$(command -v "$exec_name")" = "/usr/bin/$p" ] || fail "$entry starts '$exec_name', which is not /usr/bin/$p"
	[ "$(dpkg -S "/usr/bin/$p" | cut -d: -f1)" = "$package" ] || fail "/usr/bin/$p is not the package's"
done

# A program from its installed path, as the menu starts it.
status=0
"$BUILD/lesson-replay" addition --shots "$TMP/headless" >/dev/null 2>&1 || status=$?
[ "$status" = 3 ] || fail "lesson-replay did not stop at the title screen"
start addition /usr/bin/addition
pid=$PID
wid=$(find_window "$(literal_regex "$(window_title addition)")") || exit 1
expect_picture "$wid" "$TMP/headless/001.png" installed-title || exit 1
kill -TERM "$pid"
wait_exit "$pid" 3 || exit 1
[ "$EXIT_STATUS" = 255 ] || fail "exit status $EXIT_STATUS after SIGTERM, expected 255"

remove_package
dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' && fail "$package is still installed after dpkg -r"
for f in "${files[@]}"; do
	[ ! -e "$f" ] || fail "$f is still there after dpkg -r"
done
echo "dpkg -i: ${#files[@]} files, valid menu entries, /usr/bin/addition showed its title and ended with 255 on SIGTERM; dpkg -r removed them all"
