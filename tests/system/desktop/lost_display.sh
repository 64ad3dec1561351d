#!/usr/bin/env bash
# The X server going away under a lesson (its session ended, say) ends the
# run from outside, as closing its window does: exit status 255 within a
# second, and nothing on standard error.
# Usage (on the X server of with_xvfb.sh): lost_display.sh BUILD_DIR
BUILD=$1
source "$(dirname "$0")/window_lib.sh"
PROGRAM=subtraction
title=$(sed -n 's/^Title=//p' "$(dirname "$0")/../../../lessons/$PROGRAM/details.ini" | paste -sd ' ')

start lesson "$BUILD/$PROGRAM"
pid=$PID
find_window "$(sed 's/[][()+.*?^$|\\{}]/\\&/g' <<<"$title")" >/dev/null || exit 1
sleep 0.5
kill "$XVFB_PID"
expect_exit "$pid" 255 1
[ ! -s "$TMP/lesson.err" ] || fail "standard error holds:$(printf '\n'; cat "$TMP/lesson.err")"
echo "the X server gone: exit status 255, nothing on standard error"
