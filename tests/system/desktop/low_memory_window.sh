#!/usr/bin/env bash
# Too little memory at start is a start-up failure, never a crash nor a
# window that stays black: the lowest address-space limit (ulimit -v) at
# which the lesson shows its title is found, and just below it, where the
# screen or the window's memory cannot be had, the lesson writes "Graphics
# error: Not enough memory to load driver" and "Program aborted...", and
# ends with exit status 1 (standard input at its end).
# Usage (on an X server larger than 640x480): low_memory_window.sh BUILD_DIR SANITIZED
# A sanitized build cannot run under an address-space limit: skipped (77).
BUILD=$1
SANITIZED=$2
source "$(dirname "$0")/window_lib.sh"
if [ "$SANITIZED" = 1 ]; then
	echo "SKIP: a sanitized build needs more address space than any limit tried here" >&2
	exit 77
fi
PROGRAM=counting
title=$(sed -n 's/^Title=//p' "$(dirname "$0")/../../../lessons/$PROGRAM/details.ini" | paste -sd ' ')
title_regex=$(sed 's/[][()+.*?^$|\\{}]/\\&/g' <<<"$title")
"$BUILD/lesson-replay" "$PROGRAM" --shots "$TMP/ref" >/dev/null 2>&1
[ -s "$TMP/ref/001.png" ] || fail "lesson-replay made no picture of the title"
convert "$TMP/ref/001.png" -depth 8 "rgb:$TMP/title.rgb"

# Runs the lesson under a limit of KB kibibytes and prints what came of
# it: "title" (its window shows the title), "exit STATUS" (it ended by
# itself within 3 s) or "window" (it runs without showing the title).
try_limit() {
	local kb=$1 pid wid status outcome=window
	(
		ulimit -v "$kb"
		exec "$BUILD/$PROGRAM"
	) </dev/null >"$TMP/$kb.out" 2>"$TMP/$kb.err" &
	pid=$!
	for _ in $(seq 30); do
		kill -0 "$pid" 2>/dev/null || break
		wid=$(xdotool search --onlyvisible --name "^$title_regex\$" 2>/dev/null | head -1)
		if [ -n "$wid" ] && import -window "$wid" -depth 8 "rgb:$TMP/shot.rgb" 2>/dev/null &&
			cmp -s "$TMP/shot.rgb" "$TMP/title.rgb"; then
			outcome=title
			break
		fi
		sleep 0.1
	done
	if kill -0 "$pid" 2>/dev/null; then
		kill "$pid"
		wait "$pid" 2>/dev/null
	else
		status=0
		wait "$pid" || status=$?
		outcome="exit $status"
	fi
	echo "$outcome"
}

# The lowest limit, to 128 KiB, at which the title shows: between 16 MiB
# (the libraries do not even load) and 256 MiB.
low=16384
high=262144
[ "$(try_limit "$high")" = title ] || fail "no title under a limit of $high KiB"
while [ $((high - low)) -gt 128 ]; do
	mid=$(((low + high) / 2))
	if [ "$(try_limit "$mid")" = title ]; then
		high=$mid
	else
		low=$mid
	fi
done
echo "the title shows from $high KiB of address space"

# Just below: the start-up failure, each time.
for below in 128 256 512 1024; do
	kb=$((high - below))
	outcome=$(try_limit "$kb")
	[ "$outcome" = "exit 1" ] || fail "under $kb KiB: $outcome, not the start-up failure:$(printf '\n'; cat "$TMP/$kb.err")"
	grep -qx 'Graphics error: Not enough memory to load driver' "$TMP/$kb.err" ||
		fail "under $kb KiB no 'Not enough memory to load driver' line:$(printf '\n'; cat "$TMP/$kb.err")"
	grep -qx 'Program aborted\.\.\.' "$TMP/$kb.err" || fail "under $kb KiB no 'Program aborted...' line"
	echo "under $kb KiB: not enough memory, exit status 1"
done
