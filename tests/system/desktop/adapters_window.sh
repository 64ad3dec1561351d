#!/usr/bin/env bash
# Every graphics mode fills the same 640x480 window at 4:3: the title
# screen on each adapter (640x480, 640x350, 640x200, 720x348, 640x400) is
# the headless backend's picture of it stretched to 640x480, nearest
# neighbour. Usage (on an X server of 640x480): adapters_window.sh BUILD_DIR
BUILD=$1
source "$(dirname "$0")/window_lib.sh"
source "$(dirname "$0")/../../lib/needs.sh"
needs xdotool xwininfo import compare convert identify

for adapter in vga ega cga herc att; do
	"$BUILD/lesson-replay" addition --adapter "$adapter" --shots "$TMP/$adapter" >/dev/null 2>&1
	[ $? = 3 ] || fail "lesson-replay on $adapter did not stop at the title screen"
	mode=$(identify -format '%wx%h' "$TMP/$adapter/001.png")
	expected_picture "$TMP/$adapter/001.png" 640x480 640x480 "$TMP/expected-$adapter.png"

	start "probe-$adapter" "$BUILD/desktop-probe" title addition "$adapter"
	pid=$PID
	wid=$(find_window 'Addition Tallywick \(Level 1\)') || exit 1
	[ "$(window_size "$wid")" = 640x480 ] || fail "$adapter: window size $(window_size "$wid")"
	expect_picture "$wid" "$TMP/expected-$adapter.png" "$adapter-$mode"
	kill -TERM "$pid"
	expect_exit "$pid" 255 3
	echo "$adapter ($mode): shown at 640x480 as the stretched headless picture"
done
