#!/usr/bin/env bash
# Long use does not grow: PAGES pages, each begun by the page reset and
# turned with Enter typed through the X server, in one window with an audio
# device open. From page 50 (once everything is set up) to the last page
# the process keeps its memory (resident set within 1 MiB), its open files
# (the X connection, the audio device), its threads, its shared-memory
# pictures and the X server its one window. Enter on the last page ends
# the run with 0 and the window goes with it. In a build with sanitizers
# (SANITIZED=1) the resident set is not bounded: AddressSanitizer holds
# freed memory back on purpose, and LeakSanitizer checks the end instead.
# Usage (on an X server of 640x480): page_resets.sh BUILD_DIR PAGES SANITIZED
set -euo pipefail
BUILD=$1
PAGES=$2
SANITIZED=$3
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/../../lib/needs.sh"
needs xdotool xwininfo

warm=50
[ "$PAGES" -gt "$warm" ] || fail "PAGES must be more than $warm"

# Prints what the process holds: resident KiB, open files, threads,
# shared-memory mappings, and the windows on the X server.
holdings() {
	local pid=$1 rss fds threads shm windows
	rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
	fds=$(find "/proc/$pid/fd" -mindepth 1 | wc -l)
	threads=$(find "/proc/$pid/task" -mindepth 1 -maxdepth 1 | wc -l)
	shm=$(grep -c 'SYSV' "/proc/$pid/maps" || true)
	windows=$(xwininfo -root -tree | grep -c '^ *0x' || true)
	echo "$rss $fds $threads $shm $windows"
}

# Types Enters until the page numbered TARGET shows (at most SECONDS for
# each step), at most a key queue's worth (15) ahead of the program: more
# typed while it is busy with a page would be dropped, as a keyboard
# buffer drops them. 5 ms apart: SDL's X11 driver takes a press of the key
# just released, within 2 ms, for the keyboard's repeat. Needs the page
# shown last in $shown.
type_enters_to() {
	local target=$1 seconds=$2 batch
	while [ "$shown" -lt "$target" ]; do
		batch=$((target - shown < 15 ? target - shown : 15))
		mapfile -t keys < <(yes Return | head -n "$batch")
		xdotool key --delay 5 "${keys[@]}"
		shown=$((shown + batch))
		wait_for_line "$TMP/probe.out" "^page $shown\$" "$seconds" || exit 1
	done
}
start probe env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$TMP/audio.raw" "$BUILD/e2e-resets" "$PAGES"
pid=$PID
wid=$(find_window 'Page Resets') || exit 1
wait_for_line "$TMP/probe.out" '^page 1$' 10 || exit 1
shown=1
type_enters_to "$warm" 20
sleep 0.3
read -r rss1 fds1 threads1 shm1 windows1 <<<"$(holdings "$pid")"

started_at=$(now_ms)
type_enters_to "$PAGES" 20
took=$(($(now_ms) - started_at))
sleep 0.3
read -r rss2 fds2 threads2 shm2 windows2 <<<"$(holdings "$pid")"
echo "page $warm: RSS $rss1 KiB, $fds1 files, $threads1 threads, $shm1 shared-memory maps, $windows1 X windows"
echo "page $PAGES: RSS $rss2 KiB, $fds2 files, $threads2 threads, $shm2 shared-memory maps, $windows2 X windows ($((PAGES - warm)) pages in $took ms)"

[ "$(grep -c '^page ' "$TMP/probe.out")" = "$PAGES" ] || fail "not every page was shown once"
if [ "$SANITIZED" = 1 ]; then
	echo "(sanitizer build: the resident set is not bounded)"
else
	[ $((rss2 - rss1)) -le 1024 ] || fail "the resident set grew by $((rss2 - rss1)) KiB over $((PAGES - warm)) pages"
fi
[ "$fds2" = "$fds1" ] || fail "open files went from $fds1 to $fds2"
[ "$threads2" = "$threads1" ] || fail "threads went from $threads1 to $threads2"
[ "$shm2" = "$shm1" ] || fail "shared-memory mappings went from $shm1 to $shm2"
[ "$windows2" = "$windows1" ] || fail "X windows went from $windows1 to $windows2"
[ "$(xdotool search --name '^Page Resets$')" = "$wid" ] || fail "the window is not the first one any more"
# The audio device is open, as one file.
find "/proc/$pid/fd" -mindepth 1 -lname "$TMP/audio.raw" | grep -q . || fail "the audio device is not open"
[ "$(find "/proc/$pid/fd" -mindepth 1 -lname "$TMP/audio.raw" | wc -l)" = 1 ] || fail "the audio device is open more than once"

xdotool key Return || true
wait_exit "$pid" 5 || exit 1
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS, expected 0"
[ -z "$(xdotool search --name '^Page Resets$' 2>/dev/null)" ] || fail "the window outlived the run"
echo "$PAGES page resets: memory, files, threads, shared memory and windows as they were; exit 0"
