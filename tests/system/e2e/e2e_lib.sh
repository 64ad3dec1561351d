# Helpers of the end-to-end tests, sourced by each of them after
# `set -euo pipefail`, on top of the real-window tests' own helpers
# (tests/system/desktop/window_lib.sh: start, find_window, window_size,
# expected_picture, expect_picture, wait_exit, expect_exit, fail). Those are written
# for scripts without -e, so they are called here in a condition
# (`helper ... || exit 1`), where -e does not apply inside them.
# The build directory is in $BUILD.

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$E2E_DIR/../desktop/window_lib.sh"
# Tidying up must not stop at the first process that has already ended.
trap 'finish || true' EXIT

# Prints the title of a program's window: its title lines
# (lessons/NAME/details.ini) joined by a space.
window_title() {
	sed -n 's/^Title=//p' "$E2E_DIR/../../../lessons/$1/details.ini" | paste -sd ' '
}

# Prints the programs the build lists, one a line.
program_names() {
	cat "$BUILD/programs.txt"
}

# Prints a text as a regular expression that matches just that text.
literal_regex() {
	sed 's/[][()+.*?^$|\\{}]/\\&/g' <<<"$1"
}

# Prints the number of prompts before a program's game: the title screen,
# the lesson pages and the "Let's play a game!" page.
pages_before_game() {
	local program=$1 enters
	enters=$(printf '\\r%.0s' $(seq 30))
	"$BUILD/lesson-replay" "$program" --keys "$enters" --trace - 2>/dev/null |
		sed '/"op":"Randomize"/q' | grep -c '"op":"ReadLn"' || true
}

# Prints N Enters in the replay tool's key syntax.
enters() {
	printf '\\r%.0s' $(seq "$1")
}

# The characters that xdotool key names stand for, in the replay tool's
# key syntax: key_chars less 4 -> "<4".
key_chars() {
	local name out=
	for name in "$@"; do
		case $name in
		less) out+='<' ;;
		greater) out+='>' ;;
		equal) out+='=' ;;
		*) out+=$name ;;
		esac
	done
	printf '%s' "$out"
}

# Takes a screenshot of a window: shoot WID OUT.png. False when the window
# cannot be read (it is closing, say).
shoot() {
	import -window "$1" "$2" 2>/dev/null
}

# Turns a screenshot of a window that shows the VGA screen at FACTOR times
# its size, without bars, back into the 640x480 screen: every pixel of the
# screen is FACTOR x FACTOR equal pixels of the window.
vga_view() {
	local shot=$1 factor=$2 out=$3
	if [ "$factor" = 1 ]; then
		cp "$shot" "$out"
	else
		convert "$shot" -sample 640x480 "$out"
	fi
}

# Waits up to SECONDS for a window to show exactly the expected picture:
# wait_picture WID EXPECTED.png LABEL SECONDS. The pictures are compared as
# raw RGB bytes, which is cheap enough to look five times a second.
wait_picture() {
	local wid=$1 expected=$2 label=$3 seconds=$4
	local deadline=$((SECONDS + seconds))
	convert "$expected" -depth 8 "rgb:$TMP/$label.expected.rgb"
	while [ "$SECONDS" -le "$deadline" ]; do
		if import -window "$wid" -depth 8 "rgb:$TMP/$label.rgb" 2>/dev/null &&
			cmp -s "$TMP/$label.rgb" "$TMP/$label.expected.rgb"; then
			return 0
		fi
		sleep 0.2
	done
	local diff=
	if shoot "$wid" "$TMP/$label.png"; then
		diff=$(compare -metric AE "$TMP/$label.png" "$expected" null: 2>&1) || true
	fi
	fail "$label: the window does not show $expected within $seconds s (differing pixels: $diff)"
}

# Prints the milliseconds since the epoch.
now_ms() {
	date +%s%3N
}

# Looks at a window showing the VGA screen 1:1 until a problem of the
# program waits (at most 90 s: a sanitized build on a busy machine is
# slow; seven of its tests at once took more than 40 s under a load of 72)
# and sets RIGHT and WRONG to its keys: wait_problem WID PROGRAM.
# shellcheck disable=SC2034 # RIGHT and WRONG are read by the sourcing scripts
wait_problem() {
	local wid=$1 program=$2 deadline=$((SECONDS + 90)) answer=
	while [ "$SECONDS" -le "$deadline" ]; do
		if shoot "$wid" "$TMP/problem.png" &&
			answer=$("$BUILD/e2e-look" problem "$program" "$TMP/problem.png" 2>/dev/null); then
			read -r -a RIGHT <<<"$(sed -n 's/^right //p' <<<"$answer")"
			read -r -a WRONG <<<"$(sed -n 's/^wrong //p' <<<"$answer")"
			return 0
		fi
		sleep 0.1
	done
	fail "no problem waits in the window"
}

# Waits up to SECONDS (default 20: a hang, not a slow machine) for the
# feedback line of a window showing the VGA screen 1:1 to show a message
# (none, wrong or right): wait_feedback WID PROGRAM WANTED [SECONDS].
wait_feedback() {
	local wid=$1 program=$2 wanted=$3 deadline=$((SECONDS + ${4:-20})) seen=
	while [ "$SECONDS" -le "$deadline" ]; do
		if shoot "$wid" "$TMP/feedback.png"; then
			seen=$("$BUILD/e2e-look" feedback "$program" "$TMP/feedback.png") || seen=error
			[ "$seen" = "$wanted" ] && return 0
		fi
		sleep 0.05
	done
	fail "the feedback line shows '$seen', not '$wanted'"
}
