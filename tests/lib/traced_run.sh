#!/usr/bin/env bash
# Runs a program under strace, logging its file system calls and those of
# every process it starts, one log a process (LOG.PID):
#
#   traced_run.sh run    LOG PROGRAM ARGS...   to its end
#   traced_run.sh dummy  LOG PROGRAM           on SDL's dummy video and audio
#                                              drivers, ended by SIGTERM after
#                                              a second (SDL's quit event)
#   traced_run.sh window LOG PROGRAM TITLE ENTERS KEYS
#                                              in a window on a private Xvfb,
#                                              with dummy audio: waits for the
#                                              window, presses Enter ENTERS
#                                              times, types KEYS (xdotool key
#                                              names, blank-separated), waits
#                                              for the pauses, then SIGTERM
#
# Exits with the program's own exit status (strace passes it on).
set -u
mode=$1
log=$2
program=$3
shift 3

rm -f "$log".*
# LeakSanitizer cannot run under ptrace: in the sanitizer build the traced
# run leaves leak checking to the other tests (the rest of AddressSanitizer
# stays on).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
trace=(strace -ff -qq -e trace=%file -o "$log")

# Waits for the traced program and ends with its status.
finish_with() {
	wait "$1"
	exit $?
}

# Sends SIGTERM to the program: the only child of the strace with that id.
terminate() {
	local tracer=$1
	local child=
	child=$(pgrep -P "$tracer" | head -n 1)
	[ -n "$child" ] && kill -TERM "$child"
}

case "$mode" in
run)
	"${trace[@]}" "$program" "$@"
	exit $?
	;;
dummy)
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "${trace[@]}" "$program" </dev/null &
	tracer=$!
	sleep 1
	terminate "$tracer"
	finish_with "$tracer"
	;;
window)
	title=$1
	enters=$2
	keys=$3
	for tool in Xvfb xdotool; do
		if ! command -v "$tool" >/dev/null 2>&1; then
			echo "$tool is not installed" >&2
			exit 125
		fi
	done
	# First on a private X server of its own (with_xvfb.sh, which tells its
	# process id in XVFB_PID), then in it.
	if [ -z "${XVFB_PID:-}" ]; then
		exec bash "$(dirname "$0")/with_xvfb.sh" 1024x768x24 bash "$0" window "$log" "$program" "$@"
	fi
	# TZ unset: the C library reads the system's time zone, as on a desktop.
	unset TZ
	# No session bus, as under a bare X server or a kiosk session: the
	# window backend must still start no other program (libdbus would try
	# dbus-launch to make a bus if the backend let it).
	unset DBUS_SESSION_BUS_ADDRESS
	SDL_AUDIODRIVER=dummy "${trace[@]}" "$program" </dev/null &
	tracer=$!
	if ! timeout 20 xdotool search --sync --name "$title" >/dev/null; then
		echo "no window titled $title" >&2
		terminate "$tracer"
		finish_with "$tracer"
	fi
	for _ in $(seq "$enters"); do
		xdotool key Return
		sleep 0.1
	done
	# The intro page's pauses, then an answer or two and their sounds.
	sleep 3
	for key in $keys; do
		xdotool key "$key"
		sleep 0.2
	done
	sleep 3
	terminate "$tracer"
	finish_with "$tracer"
	;;
*)
	echo "usage: traced_run.sh run|dummy|window LOG PROGRAM ..." >&2
	exit 2
	;;
esac
