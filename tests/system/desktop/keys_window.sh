#!/usr/bin/env bash
# The keyboard in a real window, through the X server: each key (or key
# combination) as the keyboard results a program reads, keys typed during a
# pause kept in order, a held key counting once, a burst of 1000 keys typed
# while the program reads delivered whole, and Ctrl+Break ending the run
# with "^C" and 255. Then, while a program pauses: keys typed ahead are
# kept, a key held for a second counts once, and of 500 keys mashed only
# as many as the key queue holds (build/key_queue_capacity.txt) are kept,
# the first ones.
# Usage (on an X server): keys_window.sh BUILD_DIR
BUILD=$1
source "$(dirname "$0")/window_lib.sh"
source "$(dirname "$0")/../../lib/needs.sh"
needs xdotool xmodmap

# xdotool key names and the results they must give, in order.
table=(
	"a:97" "shift+a:65" "1:49" "space:32" "less:60" "asciitilde:126"
	"Return:13" "KP_Enter:13" "BackSpace:8" "Tab:9" "Escape:27"
	"ctrl+a:1" "ctrl+c:3" "ctrl+z:26"
	"F1:0 59" "F5:0 63" "F10:0 68" "F11:0 133" "F12:0 134"
	"Home:0 71" "Up:0 72" "Prior:0 73" "Left:0 75" "Right:0 77"
	"End:0 79" "Down:0 80" "Next:0 81" "Insert:0 82" "Delete:0 83"
	# The keypad's digits with NumLock on (KP_n) and off (the cursor keys).
	"KP_1:49" "KP_End:49" "KP_7:55" "KP_Home:55" "KP_0:48" "KP_Insert:48"
	"KP_5:53" "KP_Begin:53" "KP_Delete:0 83" "KP_Decimal:46"
	# Latin-1 characters; the euro sign has no Latin-1 code and gives nothing.
	"eacute:233" "sterling:163" "EuroSign:" "udiaeresis:252"
	# Alt+Enter switches to full screen and back: no key.
	"alt+Return:" "alt+Return:"
	"z:122"
)

# Keys the server's keymap lacks get keycodes of their own first. Without
# them xdotool lends one spare keycode to each such key in turn, and a
# program that reads a key event after the loan has moved on (a busy
# machine) sees the next key's symbol.
spare=($(xmodmap -pke | awk 'NF == 3 && $1 == "keycode" && $2 >= 200 {print $2}'))
latin1=(eacute sterling EuroSign udiaeresis)
[ "${#spare[@]}" -ge "${#latin1[@]}" ] || fail "no spare keycodes for ${latin1[*]}"
for i in "${!latin1[@]}"; do
	xmodmap -e "keycode ${spare[i]} = ${latin1[i]}"
done

start probe "$BUILD/desktop-probe" keys
pid=$PID
wid=$(find_window 'Desktop Probe Keys') || exit 1
wait_for_line "$TMP/probe.out" '^ready$' 10
# Typed while the program pauses: queued, not lost.
xdotool key a b c
wait_for_line "$TMP/probe.out" '^paused$' 10

keys=()
expected=(97 98 99)
for entry in "${table[@]}"; do
	keys+=("${entry%%:*}")
	for code in ${entry#*:}; do
		expected+=("$code")
	done
done
xdotool key "${keys[@]}"

# A held key counts once: its repeats add nothing.
xdotool keydown r
sleep 1.2
xdotool keyup r

xdotool key period
wait_for_line "$TMP/probe.out" '^46$' 20

xdotool key ctrl+Pause || true
expect_exit "$pid" 255 5
grep -qx '\^C' "$TMP/probe.err" || fail "no ^C on standard error"

# Compare: table keys, then r once, then the period.
mapfile -t got < <(grep -vE '^(ready|paused)$' "$TMP/probe.out")
n=${#expected[@]}
[ "${got[*]:0:n}" = "${expected[*]}" ] || fail "keys: got '${got[*]:0:n}', expected '${expected[*]}'"
repeats=0
while [ "${got[n + repeats]:-}" = 114 ]; do
	repeats=$((repeats + 1))
done
[ "$repeats" = 1 ] || fail "a key held for 1.2 s gave $repeats results, not 1"
rest=("${got[@]:n+repeats}")
[ "${rest[*]}" = 46 ] || fail "after the held key: got '${rest[*]}', expected 46"

# While the program pauses 4 s: three keys typed ahead, r held for a
# second, then 500 keys mashed.
start busy "$BUILD/desktop-probe" keys 4
pid=$PID
find_window 'Desktop Probe Keys' >/dev/null || exit 1
wait_for_line "$TMP/busy.out" '^ready$' 10
xdotool key a b c
xdotool keydown r
sleep 1
xdotool keyup r
alphabet=abcdefghijklmnopqrstuvwxyz0123456789
mash=
for ((i = 0; i < 500; i++)); do
	mash+=${alphabet:(i * 11 + i / 36) % 36:1}
done
xdotool type --delay 0 "$mash"
grep -qx paused "$TMP/busy.out" && fail "the pause ended before the mash was typed; make it longer"
wait_for_line "$TMP/busy.out" '^paused$' 10
# Once the program reads again, every key counts again: a burst of 1000
# keys typed while it reads arrives whole. They come 2 ms apart, 500 a
# second, far beyond any typist: with no delay at all, SDL's X11 driver
# takes some of the synthetic presses that follow a held key for repeats.
alphabet=abcdefghijklmnopqrstuvwxyz0123456789
burst=
for ((i = 0; i < 1000; i++)); do
	burst+=${alphabet:(i * 7 + i / 36) % 36:1}
done
xdotool type --delay 2 "$burst"
xdotool key period
burst_codes=()
for ((i = 0; i < 1000; i++)); do
	burst_codes+=("$(printf '%d' "'${burst:i:1}")")
done
wait_for_line "$TMP/busy.out" '^46$' 20
xdotool key ctrl+Pause || true
expect_exit "$pid" 255 5
# The three keys typed ahead and the held one, then the first mashed keys
# up to the queue's size.
capacity=$(cat "$BUILD/key_queue_capacity.txt")
kept=(97 98 99 114)
mashed_kept=$((capacity - ${#kept[@]}))
for ((i = 0; i < mashed_kept; i++)); do
	kept+=("$(printf '%d' "'${mash:i:1}")")
done
mapfile -t got < <(grep -vE '^(ready|paused)$' "$TMP/busy.out")
[ "${got[*]:0:capacity}" = "${kept[*]}" ] || fail "during the pause: kept '${got[*]:0:capacity}', expected '${kept[*]}'"
[ "${got[*]:capacity}" = "${burst_codes[*]} 46" ] || fail "the burst of 1000 keys did not arrive whole and in order ($((${#got[@]} - capacity)) results)"

echo "${#table[@]} keys as expected; a held key gave $repeats; 1000 keys arrived in order; Ctrl+Break ended the run;" \
	"during a pause 3 typed-ahead keys, a held key once and $mashed_kept of 500 mashed keys were kept"
