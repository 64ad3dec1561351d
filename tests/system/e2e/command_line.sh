#!/usr/bin/env bash
# Every built program answers --version (its name and the project's
# version) and --help on standard output with exit status 0, and any other
# argument with the usage on standard error and exit status 2, without
# opening a window: no display is given, so a program that tried to open
# one would end with 1 ("Graphics error").
# Usage: command_line.sh BUILD_DIR VERSION
set -euo pipefail
BUILD=$1
version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Runs a program without a display; prints its exit status.
run() {
	local status=0
	env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$@" >"$tmp/out" 2>"$tmp/err" </dev/null || status=$?
	echo "$status"
}

for p in $(cat "$BUILD/programs.txt"); do
	[ "$(run "$BUILD/$p" --version)" = 0 ] || fail "$p --version ended with $(run "$BUILD/$p" --version): $(cat "$tmp/err")"
	[ "$(cat "$tmp/out")" = "$p $version" ] || fail "$p --version printed '$(cat "$tmp/out")'"
	[ ! -s "$tmp/err" ] || fail "$p --version wrote on standard error: $(cat "$tmp/err")"
	[ "$(run "$BUILD/$p" --help)" = 0 ] || fail "$p --help did not end with 0"
	head -n 1 "$tmp/out" | grep -qx "Usage: $p \[--help | --version\]" || fail "$p --help printed: $(cat "$tmp/out")"
	for args in --bogus x "--version --help"; do
		# shellcheck disable=SC2086 # each case is split into its arguments
		status=$(run "$BUILD/$p" $args)
		[ "$status" = 2 ] || fail "$p $args ended with $status, expected 2"
		[ ! -s "$tmp/out" ] || fail "$p $args wrote on standard output"
		grep -qx "Usage: $p \[--help | --version\]" "$tmp/err" || fail "$p $args gave no usage on standard error: $(cat "$tmp/err")"
	done
done
echo "$(wc -l <"$BUILD/programs.txt") programs answer --version, --help and a wrong argument without a window"
