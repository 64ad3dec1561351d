#!/usr/bin/env bash
# A window manager that never shows the lesson's window (it takes every
# map request and ignores it) cannot trap the lesson:
#   - SIGTERM or SIGINT while the window waits to be shown ends the run at
#     once with exit status 255;
#   - left alone, the lesson gives up on the window after a few seconds
#     and reports it as a start-up failure ("Graphics error: Graphics
#     hardware not detected", "Program aborted...", exit status 1, with
#     standard input at its end);
#   - at that failure's wait for Enter on a standard input that stays
#     open, SIGTERM still ends the run with 255.
# Usage (on an X server without a window manager): unshown_window.sh BUILD_DIR
BUILD=$1
source "$(dirname "$0")/window_lib.sh"
PROGRAM=addition
title=$(sed -n 's/^Title=//p' "$(dirname "$0")/../../../lessons/$PROGRAM/details.ini" | paste -sd ' ')

start wm "$BUILD/deaf-wm"
wm_pid=$PID
wait_for_line "$TMP/wm.out" '^ready$' 10

# Waits up to 10 s for the lesson's window to exist (unmapped).
wait_window_made() {
	timeout 10 xdotool search --sync --name "^$(sed 's/[][()+.*?^$|\\{}]/\\&/g' <<<"$title")\$" >/dev/null 2>&1 ||
		fail "no window '$title' was made"
}

# A signal while the window waits to be shown. A background job of a
# script starts with SIGINT ignored (as after nohup): the lesson is given
# the default back, as a terminal's Ctrl+C would find it.
for signal in TERM INT; do
	start "$signal" env --default-signal=INT "$BUILD/$PROGRAM"
	pid=$PID
	wait_window_made
	kill -"$signal" "$pid"
	expect_exit "$pid" 255 2
done

# Left alone: the start-up failure, then the end of standard input.
start alone "$BUILD/$PROGRAM"
expect_exit "$PID" 1 15
grep -qx 'Graphics error: Graphics hardware not detected' "$TMP/alone.err" ||
	fail "no 'Graphics error: Graphics hardware not detected' line:$(printf '\n'; cat "$TMP/alone.err")"
grep -qx 'Program aborted\.\.\.' "$TMP/alone.err" || fail "no 'Program aborted...' line"

# The failure's wait for Enter, on a standard input that stays open.
fifo=$TMP/stdin
mkfifo "$fifo"
exec 7<>"$fifo"
STDIN=$fifo start waiting "$BUILD/$PROGRAM"
pid=$PID
wait_for_line "$TMP/waiting.err" '^Program aborted\.\.\.$' 15
kill -TERM "$pid"
expect_exit "$pid" 255 2
exec 7>&-
kill "$wm_pid"
echo "a window never shown: SIGTERM and SIGINT end the run with 255, alone it is a start-up failure"
