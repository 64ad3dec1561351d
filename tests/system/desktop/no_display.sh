#!/usr/bin/env bash
# With no display, a program reports no graphics hardware, waits for Enter
# on standard input (end of input counts as Enter) and ends with 1. Its
# two lines are all there is on standard error: no library's diagnostics
# (the Wayland client library's about XDG_RUNTIME_DIR, unset here as on a
# machine without a desktop session).
# Usage: no_display.sh BUILD_DIR
BUILD=$1
source "$(dirname "$0")/window_lib.sh"
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER XDG_RUNTIME_DIR

# Checks the two lines on standard error, in order, and that there is
# nothing else.
check_messages() {
	local err=$1
	[ "$(wc -l <"$err")" = 2 ] || fail "standard error holds more than the two lines:$(printf '\n'; cat "$err")"
	grep -nx 'Graphics error: Graphics hardware not detected' "$err" >/dev/null || fail "no 'Graphics hardware not detected' line in $err"
	grep -nx 'Program aborted\.\.\.' "$err" >/dev/null || fail "no 'Program aborted...' line in $err"
	local first second
	first=$(grep -nx 'Graphics error: Graphics hardware not detected' "$err" | cut -d: -f1)
	second=$(grep -nx 'Program aborted\.\.\.' "$err" | cut -d: -f1)
	[ "$first" -lt "$second" ] || fail "the two lines are out of order in $err"
}

# Standard input at its end: that is Enter.
timeout 10 "$BUILD/addition" </dev/null >"$TMP/eof.out" 2>"$TMP/eof.err"
status=$?
[ "$status" = 1 ] || fail "with standard input at its end: exit status $status, expected 1"
check_messages "$TMP/eof.err"

# An Enter on a terminal that stays open: the program goes on at the line.
fifo=$TMP/stdin
mkfifo "$fifo"
# Held open for reading and writing, so that neither end blocks on opening.
exec 7<>"$fifo"
STDIN=$fifo start waiting "$BUILD/addition"
pid=$PID
wait_for_line "$TMP/waiting.err" '^Program aborted\.\.\.$' 10
sleep 0.3
kill -0 "$pid" 2>/dev/null || fail "the program did not wait for Enter"
echo >&7
expect_exit "$pid" 1 3
exec 7>&-
check_messages "$TMP/waiting.err"
echo "no display: the two lines, a wait for Enter, exit status 1"
