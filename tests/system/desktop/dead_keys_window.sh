#!/usr/bin/env bash
# On a keyboard layout with dead keys (German: the acute and the
# circumflex), a dead key never swallows the key after it: a digit typed
# after one is the digit (the input method would make "^" and "2" a
# superscript two, and swallow "´" and "1"), while a dead key before a
# letter still makes the accented letter and before a space the accent.
# Shift still gives its own characters on the digit keys.
# Usage (on an X server of its own: it changes the keyboard layout):
#   dead_keys_window.sh BUILD_DIR
BUILD=$1
source "$(dirname "$0")/window_lib.sh"
source "$(dirname "$0")/../../lib/needs.sh"
needs xdotool setxkbmap
setxkbmap de || fail "setxkbmap could not set the German layout"

# xdotool key names (on the German layout) and the results they must give.
table=(
	"dead_acute 1:49" "dead_circumflex 2:50" "dead_circumflex 3:51" "dead_acute 7:55"
	"dead_circumflex 0:48" "dead_acute dead_acute:180" "dead_acute e:233" "dead_circumflex space:94"
	"4:52" "shift+1:33" "z:122"
)

start probe "$BUILD/desktop-probe" keys
pid=$PID
find_window 'Desktop Probe Keys' >/dev/null || exit 1
wait_for_line "$TMP/probe.out" '^paused$' 10
expected=()
for entry in "${table[@]}"; do
	# shellcheck disable=SC2086 # the key names are separate words
	xdotool key ${entry%%:*}
	expected+=(${entry#*:})
done
wait_for_line "$TMP/probe.out" '^122$' 10
xdotool key ctrl+Pause || true
expect_exit "$pid" 255 5
mapfile -t got < <(grep -vE '^(ready|paused)$' "$TMP/probe.out")
[ "${got[*]}" = "${expected[*]}" ] || fail "got '${got[*]}', expected '${expected[*]}'"
echo "German layout: ${#table[@]} key sequences as expected; no digit swallowed by a dead key"
