#!/usr/bin/env bash
# Ctrl+Break (Ctrl+Pause) ends a lesson on Windows with 255 within a
# second, at its title page and in its game, with a problem waiting:
#   ctrl_break.sh BUILD_DIR PROGRAM
set -euo pipefail
BUILD=$1
PROGRAM=$2
source "$(dirname "$0")/../e2e/e2e_lib.sh"
source "$(dirname "$0")/../../lib/needs.sh"
needs xdotool import

pages=$(pages_before_game "$PROGRAM")
title=$(window_title "$PROGRAM")
for where in title game; do
	start "$PROGRAM-$where" env SDL_AUDIODRIVER=dummy "$BUILD/$PROGRAM"
	pid=$PID
	wid=$(find_window "$(literal_regex "$title")") || exit 1
	if [ "$where" = game ]; then
		for _ in $(seq "$pages"); do
			xdotool key Return
		done
		deadline=$((SECONDS + 30))
		until shoot "$wid" "$TMP/problem.png" && "$BUILD/e2e-look" problem "$PROGRAM" "$TMP/problem.png" >/dev/null 2>&1; do
			[ "$SECONDS" -le "$deadline" ] || fail "no problem waits in the window"
			sleep 0.2
		done
	else
		sleep 1
	fi
	pressed_at=$(now_ms)
	xdotool key ctrl+Pause
	wait_exit "$pid" 3 || exit 1
	took=$(($(now_ms) - pressed_at))
	[ "$EXIT_STATUS" = 255 ] || fail "$where: exit status $EXIT_STATUS after Ctrl+Break, expected 255"
	[ "$took" -le 1000 ] || fail "$where: the run took $took ms to end after Ctrl+Break"
	echo "$where: Ctrl+Break ended the run with 255 after $took ms"
done
