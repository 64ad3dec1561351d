#!/usr/bin/env bash
# Runs a command on a private X server of its own:
#   with_xvfb.sh WIDTHxHEIGHTxDEPTH [--wm] COMMAND ARGS...
# The server picks a free display number itself (-displayfd), so any number
# of these can run side by side. --wm also starts openbox. The server's
# process id is in XVFB_PID, for a test that ends it. Exits 77 (skip)
# when there is no Xvfb (or, with --wm, no openbox or xprop), otherwise
# with the command's status.
set -u
geometry=$1
shift
with_wm=0
if [ "${1:-}" = "--wm" ]; then
	with_wm=1
	shift
fi
source "$(dirname "$0")/needs.sh"
needs Xvfb
[ "$with_wm" = 0 ] || needs openbox xprop

work=$(mktemp -d)
server_pid=
wm_pid=
# Stops what this script started, by process id.
cleanup() {
	[ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
	[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
	rm -rf "$work"
}
trap cleanup EXIT

# -noreset: by default the server resets each time its last client leaves,
# and a client connecting during the reset is refused (one in about seventy
# starts, seen as "Failed to open the display" from the window manager or
# the lesson); the tests' own xprop and xdotool calls come and go all along.
Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
server_pid=$!
for _ in $(seq 100); do
	[ -s "$work/display" ] && break
	sleep 0.05
done
if [ ! -s "$work/display" ]; then
	echo "Xvfb did not start:" >&2
	cat "$work/xvfb.log" >&2
	exit 1
fi
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export XVFB_PID=$server_pid
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

if [ "$with_wm" = 1 ]; then
	openbox --sm-disable >"$work/wm.log" 2>&1 &
	wm_pid=$!
	# Wait until the window manager has taken the screen and lists its
	# windows (what wmctrl reads), however long a busy machine takes.
	deadline=$((SECONDS + 60))
	until [ "$(xprop -root _NET_SUPPORTING_WM_CHECK _NET_CLIENT_LIST 2>/dev/null | grep -c '(WINDOW)')" = 2 ]; do
		if ! kill -0 "$wm_pid" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
			echo "the window manager did not take the screen:" >&2
			cat "$work/wm.log" >&2
			exit 1
		fi
		sleep 0.05
	done
fi

"$@"
status=$?
# A window manager that ended under the test explains what failed.
if [ "$with_wm" = 1 ] && [ "$status" != 0 ] && ! kill -0 "$wm_pid" 2>/dev/null; then
	echo "the window manager ended during the test:" >&2
	cat "$work/wm.log" >&2
fi
exit "$status"
