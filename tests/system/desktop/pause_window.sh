#!/usr/bin/env bash
# A program in a pause (a loop on the clock) still answers the window: the
# picture is drawn, and closing the window (SIGTERM, as SDL's quit) ends
# the run at once with 255.
# Usage (on an X server of 640x480): pause_window.sh BUILD_DIR
BUILD=$1
source "$(dirname "$0")/window_lib.sh"
source "$(dirname "$0")/../../lib/needs.sh"
needs xdotool

start probe "$BUILD/desktop-probe" pause 30
pid=$PID
wid=$(find_window 'Desktop Probe Pause') || exit 1
wait_for_line "$TMP/probe.out" '^ready$' 10
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the program ended during its pauses"
kill -TERM "$pid"
expect_exit "$pid" 255 2
echo "closed during a pause: ended with 255"
