#!/usr/bin/env bash
# The addition program in a real window: its title screen is, pixel for
# pixel, the headless backend's picture of the same page, at its first
# size and scaled into other window shapes (4:3, nearest neighbour, black
# bars); closing it (SIGTERM, as SDL's quit) ends it at once with 255.
# Usage (on an X server of 1024x768): title_window.sh BUILD_DIR
BUILD=$1
source "$(dirname "$0")/window_lib.sh"
source "$(dirname "$0")/../../lib/needs.sh"
needs xdotool xwininfo import compare convert

"$BUILD/lesson-replay" addition --shots "$TMP/headless" >/dev/null 2>&1
[ $? = 3 ] || fail "lesson-replay did not stop at the title screen"
reference=$TMP/headless/001.png

start addition "$BUILD/addition"
pid=$PID
wid=$(find_window 'Addition Tallywick \(Level 1\)') || exit 1

# The first size: 640x480 times the largest factor within 90% of 1024x768.
[ "$(window_size "$wid")" = 640x480 ] || fail "first window size $(window_size "$wid"), expected 640x480"
expect_picture "$wid" "$reference" first

# Other shapes: window size, then the 4:3 picture inside it. The window
# goes to the corner first so that every size fits on the screen.
xdotool windowmove "$wid" 0 0
for shape in 960x600:800x600 600x700:600x450 320x240:320x240 1000x750:1000x750 641x300:400x300; do
	window=${shape%%:*}
	view=${shape##*:}
	xdotool windowsize "$wid" "${window%x*}" "${window#*x}"
	for _ in $(seq 40); do
		[ "$(window_size "$wid")" = "$window" ] && break
		sleep 0.05
	done
	[ "$(window_size "$wid")" = "$window" ] || fail "the window did not take the size $window"
	expected_picture "$reference" "$window" "$view" "$TMP/expected-$window.png"
	expect_picture "$wid" "$TMP/expected-$window.png" "window-$window"
done

kill -TERM "$pid"
expect_exit "$pid" 255 3
echo "title screen shown as the headless picture in 6 window shapes; SIGTERM ends with 255"
