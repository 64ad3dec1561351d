#!/usr/bin/env bash
# A key held down while the keyboard focus goes to another window and
# comes back is one press, as it is for the child holding it: a digit
# (taken from the key press) and a letter (taken from the typed text).
# A key let go while the focus is away and pressed again after it is back
# is a press of its own.
# Usage (on an X server without a window manager): focus_window.sh BUILD_DIR
BUILD=$1
source "$(dirname "$0")/window_lib.sh"

start probe "$BUILD/desktop-probe" keys 1
pid=$PID
wid=$(find_window 'Desktop Probe Keys') || exit 1
wait_for_line "$TMP/probe.out" '^paused$' 10
start other xmessage -name focus-thief "another window"
other=$(find_window 'focus-thief') || exit 1

# Gives the keyboard focus to a window and waits a while.
focus() {
	xdotool windowfocus --sync "$1" || fail "could not give the focus to window $1"
	sleep "$2"
}

# Held through the focus going away and back: the keyboard repeats it
# all the while (its repeat starts after 0.66 s).
for key in 7 x; do
	focus "$wid" 0.3
	xdotool keydown "$key"
	sleep 1
	focus "$other" 1
	focus "$wid" 1
	xdotool keyup "$key"
done
# Let go while away, pressed again once back.
xdotool keydown 7
sleep 1
focus "$other" 0.5
xdotool keyup 7
focus "$wid" 1.5
xdotool key 7 period
wait_for_line "$TMP/probe.out" '^46$' 10
xdotool key ctrl+Pause || true
expect_exit "$pid" 255 5

mapfile -t got < <(grep -vE '^(ready|paused)$' "$TMP/probe.out")
expected=(55 120 55 55 46)
[ "${got[*]}" = "${expected[*]}" ] || fail "keys: got '${got[*]}', expected '${expected[*]}'"
echo "held across a change of focus, one press each: ${got[*]}"
