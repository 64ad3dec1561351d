#!/usr/bin/env bash
# Page after page (CloseGraph, InitGraph) in one window: the same window,
# never recreated, moved or resized; each page replaces the last with no
# black frame between; Enter on the last page ends the run with 0.
# Usage (on an X server of 640x480): pages_window.sh BUILD_DIR
BUILD=$1
source "$(dirname "$0")/window_lib.sh"
source "$(dirname "$0")/../../lib/needs.sh"
needs xdotool xwininfo import convert

# The colour page N is written in: colours 1, 2 and 3 of the palette.
colours=(none 0000AA 00AA00 00AAAA)

# Prints which page colours a screenshot shows, e.g. "1" or "1 2".
page_colours() {
	local histogram
	histogram=$(convert "$1" -format %c histogram:info:-)
	local found=()
	for page in 1 2 3; do
		grep -q "#${colours[page]}" <<<"$histogram" && found+=("$page")
	done
	echo "${found[*]}"
}

start probe "$BUILD/desktop-probe" pages 3
pid=$PID
wid=$(find_window 'Desktop Probe Pages') || exit 1
geometry=$(xwininfo -id "$wid" | grep -E 'Absolute|Width|Height')
for page in 1 2 3; do
	wait_for_line "$TMP/probe.out" "^page $page\$" 10
	shown=
	for _ in $(seq 25); do
		import -window "$wid" "$TMP/page-$page.png" 2>/dev/null && shown=$(page_colours "$TMP/page-$page.png")
		[ "$shown" = "$page" ] && break
		sleep 0.2
	done
	[ "$shown" = "$page" ] || fail "page $page shows the colours of page(s) '$shown'"
	[ "$(xdotool search --name '^Desktop Probe Pages$')" = "$wid" ] || fail "page $page: not the first window"
	[ "$(xwininfo -id "$wid" | grep -E 'Absolute|Width|Height')" = "$geometry" ] || fail "page $page: the window moved or changed size"
	xdotool key Return || true
	# Until the next page is up, the window shows this page: never a blank one.
	if [ "$page" -lt 3 ]; then
		for shot in $(seq 10); do
			import -window "$wid" "$TMP/between-$page-$shot.png" 2>/dev/null || break
			shown=$(page_colours "$TMP/between-$page-$shot.png")
			[ "$shown" = "$page" ] || [ "$shown" = $((page + 1)) ] || fail "between pages $page and $((page + 1)) the window showed '$shown'"
			[ "$shown" = $((page + 1)) ] && break
		done
	fi
done
expect_exit "$pid" 0 5
[ -z "$(xdotool search --name '^Desktop Probe Pages$' 2>/dev/null)" ] || fail "the window outlived the run"
echo "3 pages in one window; Enter on the last ended the run with 0"
