#!/usr/bin/env bash
# Alt+Enter under a window manager: full screen on a 1280x720 desktop shows
# the picture at 960x720 between black bars; Alt+Enter again gives back the
# 640x480 window with the picture as it was. Maximised, Alt+Enter and
# Alt+Enter again give back the maximised window. No key reaches the
# program.
# Closing the window through the window manager ends the run with 255.
# Usage (on an X server of 1280x720 with a window manager, or without one
# and END_KEY set: then only the first part, ended by that key):
#   full_screen_window.sh BUILD_DIR
BUILD=$1
source "$(dirname "$0")/window_lib.sh"
source "$(dirname "$0")/../../lib/needs.sh"
needs xdotool xwininfo xprop wmctrl import compare convert

"$BUILD/lesson-replay" addition --shots "$TMP/headless" >/dev/null 2>&1
[ $? = 3 ] || fail "lesson-replay did not stop at the title screen"
reference=$TMP/headless/001.png
expected_picture "$reference" 1280x720 960x720 "$TMP/expected-full.png"

start addition "$BUILD/addition"
pid=$PID
wid=$(find_window 'Addition Tallywick \(Level 1\)') || exit 1
[ "$(window_size "$wid")" = 640x480 ] || fail "first window size $(window_size "$wid")"
expect_picture "$wid" "$reference" windowed

# Waits up to 5 s for the window to have a size.
wait_for_size() {
	for _ in $(seq 100); do
		[ "$(window_size "$wid")" = "$1" ] && return 0
		sleep 0.05
	done
	fail "the window is $(window_size "$wid"), expected $1"
}

xdotool key alt+Return
wait_for_size 1280x720
expect_picture "$wid" "$TMP/expected-full.png" full-screen
xdotool key alt+Return
wait_for_size 640x480
expect_picture "$wid" "$reference" windowed-again

# Without a window manager (END_KEY set, as the Windows tests run it)
# nothing maximises the window: that key ends the run here.
if [ -n "${END_KEY:-}" ]; then
	xdotool key "$END_KEY"
	expect_exit "$pid" 255 3
	echo "Alt+Enter: full screen at 4:3 with bars, and back to the window; $END_KEY ended the run"
	exit 0
fi

# Maximised, to full screen and back: maximised again, as it was.
is_maximised() {
	xprop -id "$wid" _NET_WM_STATE | grep -q '_NET_WM_STATE_MAXIMIZED_VERT.*_NET_WM_STATE_MAXIMIZED_HORZ\|_NET_WM_STATE_MAXIMIZED_HORZ.*_NET_WM_STATE_MAXIMIZED_VERT'
}
wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz || fail "wmctrl could not maximise the window"
for _ in $(seq 100); do
	is_maximised && [ "$(window_size "$wid")" != 640x480 ] && break
	sleep 0.05
done
is_maximised || fail "the window manager did not maximise the window"
maximised=$(window_size "$wid")
xdotool key alt+Return
wait_for_size 1280x720
xdotool key alt+Return
wait_for_size "$maximised"
is_maximised || fail "back from full screen, the window is $(window_size "$wid") but no longer maximised"

# As a user closes it: the window manager asks the window to close.
wmctrl -c 'Addition Tallywick (Level 1)' || fail "wmctrl could not close the window"
expect_exit "$pid" 255 3
echo "Alt+Enter: full screen at 4:3 with bars, and back to the window, maximised ($maximised) if it was; closing it ended the run"
