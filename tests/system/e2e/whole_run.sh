#!/usr/bin/env bash
# One lesson from its first page to its exit, in a real window, typed
# through with xdotool as a child would: Enter when a page is complete, in
# the game one near miss and then the right answer for the first problem
# (and for every answer of two keys), the right answer for the others.
#
# The child's eyes: every page before the game and the exit page must be,
# pixel for pixel, the headless backend's picture of it (lesson-replay
# --shots), scaled as the window scales it. The problems are random; each
# is read from a screenshot by e2e-look, which has the program's own
# ProblemKind draw problems on the headless backend until one looks
# exactly like the window below the problem line. The messages
# ("Sorry...try again", "Great Job!!!") are read from the window the same
# way. The run must end with 0, and its sound, recorded by SDL's disk
# audio driver, must be the cues of the answers typed, in order.
#
# Usage (on an X server of 640x480 times FACTOR, or larger):
#   whole_run.sh BUILD_DIR PROGRAM FACTOR
set -euo pipefail
BUILD=$1
PROGRAM=$2
FACTOR=$3
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/../../lib/needs.sh"
needs xdotool xwininfo import compare convert sox

window_w=$((640 * FACTOR))
window_h=$((480 * FACTOR))
window=${window_w}x${window_h}

# The headless pictures: every page before the game, then the game page.
pages=$(pages_before_game "$PROGRAM")
[ "$pages" -ge 3 ] || fail "$PROGRAM: only $pages prompts before the game"
status=0
"$BUILD/lesson-replay" "$PROGRAM" --keys "$(enters "$pages")" --shots "$TMP/ref" >/dev/null 2>&1 || status=$?
[ "$status" = 3 ] || fail "lesson-replay did not stop at the game's first problem (status $status)"
game_page=$TMP/ref/$(printf '%03d' $((pages + 1))).png

# Answers the problem waiting in a headless run with the keys typed so far,
# the same way as in the window, to reach the exit page headlessly.
keys=$(enters "$pages")
for number in 1 2 3 4 5; do
	rm -rf "$TMP/replay"
	status=0
	"$BUILD/lesson-replay" "$PROGRAM" --keys "$keys" --shots "$TMP/replay" >/dev/null 2>&1 || status=$?
	[ "$status" = 3 ] || fail "headless run: no problem $number waiting (status $status)"
	last=$(ls "$TMP/replay" | tail -n 1)
	answer=$("$BUILD/e2e-look" problem "$PROGRAM" "$TMP/replay/$last") || fail "headless run: problem $number not read"
	read -r -a right_keys <<<"$(sed -n 's/^right //p' <<<"$answer")"
	keys+=$(key_chars "${right_keys[@]}")
done
rm -rf "$TMP/replay"
status=0
"$BUILD/lesson-replay" "$PROGRAM" --keys "$keys\\r" --shots "$TMP/replay" >/dev/null 2>&1 || status=$?
[ "$status" = 0 ] || fail "headless run with the answers read: exit status $status"
exit_page=$TMP/replay/$(ls "$TMP/replay" | tail -n 1)

# The window, with its sound going to a file.
audio=$TMP/audio.raw
start "$PROGRAM" env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" "$BUILD/$PROGRAM"
pid=$PID
title=$(window_title "$PROGRAM")
wid=$(find_window "$(literal_regex "$title")") || exit 1
[ "$(window_size "$wid")" = "$window" ] || fail "window size $(window_size "$wid"), expected $window"

# The pages before the game: each as the headless picture, then Enter.
for ((page = 1; page <= pages; page++)); do
	reference=$TMP/ref/$(printf '%03d' "$page").png
	expected_picture "$reference" "$window" "$window" "$TMP/expected-page-$page.png" || exit 1
	# The "Let's play a game!" page fills in over a few pauses of 2 s.
	wait_picture "$wid" "$TMP/expected-page-$page.png" "page-$page" 15 || exit 1
	xdotool key Return
done

# Looks at the window until a problem waits for its answer (at most 10 s),
# checks the whole window against the headless game page with that problem,
# and sets RIGHT, WRONG and SECOND_WRONG to its keys.
read_problem() {
	local number=$1 deadline=$((SECONDS + 10)) answer=
	while [ "$SECONDS" -le "$deadline" ]; do
		if shoot "$wid" "$TMP/problem-$number.png"; then
			vga_view "$TMP/problem-$number.png" "$FACTOR" "$TMP/problem-$number-vga.png"
			if answer=$("$BUILD/e2e-look" problem "$PROGRAM" "$TMP/problem-$number-vga.png" \
				--page "$game_page" "$TMP/page-$number.png" "$number" 2>/dev/null); then
				break
			fi
		fi
		answer=
		sleep 0.15
	done
	[ -n "$answer" ] || fail "problem $number: no problem of $PROGRAM waits in the window"
	expected_picture "$TMP/page-$number.png" "$window" "$window" "$TMP/expected-problem-$number.png" || exit 1
	local diff
	diff=$(compare -metric AE "$TMP/problem-$number.png" "$TMP/expected-problem-$number.png" null: 2>&1) || true
	[ "$diff" = 0 ] || fail "problem $number: the window is not the headless game page ($diff pixels differ)"
	read -r -a RIGHT <<<"$(sed -n 's/^right //p' <<<"$answer")"
	read -r -a WRONG <<<"$(sed -n 's/^wrong //p' <<<"$answer")"
	read -r -a SECOND_WRONG <<<"$(sed -n 's/^second-wrong //p' <<<"$answer")"
}

# Waits up to 6 s for the feedback line to show a message (none, wrong or
# right).
wait_feedback() {
	local wanted=$1 label=$2 deadline=$((SECONDS + 6)) seen=
	while [ "$SECONDS" -le "$deadline" ]; do
		if shoot "$wid" "$TMP/$label.png"; then
			vga_view "$TMP/$label.png" "$FACTOR" "$TMP/$label-vga.png"
			seen=$("$BUILD/e2e-look" feedback "$PROGRAM" "$TMP/$label-vga.png") || seen=error
			[ "$seen" = "$wanted" ] && return 0
		fi
		sleep 0.15
	done
	fail "$label: the feedback line shows '$seen', not '$wanted'"
}

# Types keys, then waits for the feedback they must give, and for a wrong
# answer also for the next try.
type_answer() {
	local outcome=$1
	shift
	xdotool key "$@"
	cues+=("$outcome")
	wait_feedback "$outcome" "feedback-${#cues[@]}-$outcome"
	# The message stays through its sound and two more seconds: no need to
	# look again before then.
	sleep 2
	if [ "$outcome" = wrong ]; then
		wait_feedback none "try-after-${#cues[@]}"
	fi
}

cues=()
two_key=0
for number in 1 2 3 4 5; do
	read_problem "$number"
	echo "problem $number: right ${RIGHT[*]}"
	# A near miss first on the first problem, and on every answer of two
	# keys typed as a whole (judged only after both keys).
	near_miss=0
	[ "$number" = 1 ] && near_miss=1
	if [ "${#RIGHT[@]}" = 2 ] && [ "${#SECOND_WRONG[@]}" = 0 ]; then
		two_key=$((two_key + 1))
		near_miss=1
	fi
	if [ "$near_miss" = 1 ]; then
		type_answer wrong "${WRONG[@]}"
	fi
	if [ "$number" = 1 ] && [ "${#SECOND_WRONG[@]}" = 2 ]; then
		# Digit by digit: the first key right, the second one wrong; then
		# only the second key is asked again.
		type_answer wrong "${SECOND_WRONG[@]}"
		RIGHT=("${RIGHT[1]}")
	fi
	type_answer right "${RIGHT[@]}"
done
if [ "$PROGRAM" = addition ]; then
	echo "answers of two keys: $two_key"
fi

expected_picture "$exit_page" "$window" "$window" "$TMP/expected-exit.png" || exit 1
wait_picture "$wid" "$TMP/expected-exit.png" exit-page 8 || exit 1
xdotool key Return || true
wait_exit "$pid" 5 || exit 1
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS, expected 0"
[ -z "$(xdotool search --name "^$(literal_regex "$title")\$" 2>/dev/null)" ] || fail "the window outlived the run"

# The sound of the run: the cues of the answers, in order, and silence.
"$BUILD/e2e-sound" "$audio" "${cues[@]}" || fail "the recorded sound is not the cues ${cues[*]}"
levels=$(sox -t raw -r 44100 -e signed -b 16 -c 1 "$audio" -n stat 2>&1)
peak=$(awk '/^Maximum amplitude/ {print $3}' <<<"$levels")
echo "sox: maximum amplitude $peak"
awk -v p="$peak" 'BEGIN {exit !(p > 0.05 && p <= 0.25)}' || fail "sox finds a peak of $peak of full scale"
echo "$PROGRAM: $pages pages and the exit page as the headless pictures at $window, 5 problems read and answered (cues: ${cues[*]}), exit 0"
