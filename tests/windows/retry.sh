#!/usr/bin/env bash
# Runs a command up to TRIES times until it passes, saying which tries
# failed: retry.sh TRIES COMMAND ARGS...
# For one race that is wine's and the window manager's, not the
# program's: under wine and openbox, a window put to full screen is now
# and then (1 in 5 to 8 tries) sized back to its window size by wine while
# the window manager still marks it full screen.
set -u
tries=$1
shift
for ((try = 1; try <= tries; try++)); do
	"$@" && exit 0
	status=$?
	echo "try $try of $tries failed (status $status)" >&2
done
exit "$status"
