#!/usr/bin/env bash
# lesson-replay.exe under wine gives the Linux lesson-replay's pictures,
# byte for byte, and the same trace and exit status, for a whole run of a
# lesson (the keys of a complete run, as bench-complete-keys finds them):
#   replay_same.sh WINDOWS_BUILD NATIVE_BUILD PROGRAM
set -euo pipefail
WIN=$1 NATIVE=$2 PROGRAM=$3
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

keys=$("$NATIVE/bench-complete-keys" "$PROGRAM" 7)
[ -n "$keys" ] || fail "no keys for a whole run of $PROGRAM"
linux=0 windows=0
"$NATIVE/lesson-replay" "$PROGRAM" --seed 7 --keys "$keys" --shots "$TMP/linux" --trace "$TMP/linux.trace" \
	>/dev/null 2>&1 || linux=$?
wine "$WIN/lesson-replay.exe" "$PROGRAM" --seed 7 --keys "$keys" --shots "$TMP/windows" --trace "$TMP/windows.trace" \
	>/dev/null 2>&1 || windows=$?
[ "$linux" = 0 ] || fail "the Linux run ended with $linux, not 0"
[ "$windows" = 0 ] || fail "the Windows run ended with $windows, not 0"
shots=$(ls "$TMP/linux" | wc -l)
[ "$shots" -ge 5 ] || fail "only $shots pictures in a whole run"
[ "$(ls "$TMP/windows")" = "$(ls "$TMP/linux")" ] || fail "the runs made different pictures: $(ls "$TMP/windows" | tr '\n' ' ')"
for shot in "$TMP"/linux/*.png; do
	cmp -s "$shot" "$TMP/windows/$(basename "$shot")" || fail "$(basename "$shot") differs"
done
cmp -s "$TMP/linux.trace" "$TMP/windows.trace" || fail "the traces differ"
echo "$PROGRAM: $shots pictures and the trace byte-identical, exit 0 on both"
