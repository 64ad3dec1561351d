# Helpers for the real-window tests, sourced by each of them. They run on
# the X server of with_xvfb.sh, with the build directory in $BUILD.
set -u

TMP=$(mktemp -d)
started_pids=()

# Ends the test with a message; keeps the pictures for a look.
fail() {
	echo "FAIL: $*" >&2
	echo "(pictures and logs kept in $TMP)" >&2
	for pid in "${started_pids[@]}"; do
		kill "$pid" 2>/dev/null
	done
	trap - EXIT
	exit 1
}

# Stops the programs this test started, by process id, and tidies up.
finish() {
	for pid in "${started_pids[@]}"; do
		kill "$pid" 2>/dev/null
	done
	rm -rf "$TMP"
}
trap finish EXIT

# Starts a program in the background: start NAME COMMAND ARGS...; its
# standard input comes from $STDIN (default /dev/null), its standard output
# and error go to $TMP/NAME.out and $TMP/NAME.err, its process id to $PID.
start() {
	local name=$1
	shift
	"$@" <"${STDIN:-/dev/null}" >"$TMP/$name.out" 2>"$TMP/$name.err" &
	PID=$!
	started_pids+=("$PID")
}

# Waits up to SECONDS for a file to have a line matching a pattern.
wait_for_line() {
	local file=$1 pattern=$2 seconds=$3
	local tries=$((seconds * 20))
	for _ in $(seq "$tries"); do
		grep -qE "$pattern" "$file" 2>/dev/null && return 0
		sleep 0.05
	done
	fail "no line matching '$pattern' in $file within $seconds s"
}

# Prints the id of the one window whose whole title matches a regular
# expression, waiting up to 30 s for it to appear (a loaded machine took
# more than 10).
find_window() {
	local title=$1
	local ids
	ids=$(timeout 30 xdotool search --sync --name "^${title}\$" 2>/dev/null) || fail "no window '$title'"
	[ "$(echo "$ids" | wc -l)" = 1 ] || fail "more than one window '$title': $ids"
	echo "$ids"
}

# Prints a window's inner size as WIDTHxHEIGHT.
window_size() {
	xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

# Waits up to 5 s for a window to show exactly the expected picture
# (ImageMagick's count of differing pixels is 0).
expect_picture() {
	local wid=$1 expected=$2 label=$3
	local diff=
	for _ in $(seq 25); do
		if import -window "$wid" "$TMP/$label.png" 2>/dev/null; then
			diff=$(compare -metric AE "$TMP/$label.png" "$expected" null: 2>&1)
			[ "$diff" = 0 ] && return 0
		fi
		sleep 0.2
	done
	fail "$label: the window does not show $expected (differing pixels: $diff)"
}

# Makes the picture a window of WIDTHxHEIGHT shows for a reference picture:
# the largest 4:3 rectangle, nearest neighbour (the source pixel under each
# pixel's centre), centred on black.
expected_picture() {
	local reference=$1 window=$2 view=$3 out=$4
	convert "$reference" -filter point -resize "${view}!" -background black -gravity center -extent "$window" "$out"
}

# Waits up to SECONDS for a process to end and puts its exit status in
# EXIT_STATUS: wait_exit PID SECONDS.
# shellcheck disable=SC2034 # EXIT_STATUS is read by the sourcing scripts
wait_exit() {
	local pid=$1 seconds=$2
	local tries=$((seconds * 20))
	for _ in $(seq "$tries"); do
		kill -0 "$pid" 2>/dev/null || break
		sleep 0.05
	done
	kill -0 "$pid" 2>/dev/null && fail "process $pid still runs after $seconds s"
	EXIT_STATUS=0
	wait "$pid" || EXIT_STATUS=$?
}

# Waits up to SECONDS for a process to end and checks its exit status:
# expect_exit PID CODE SECONDS.
expect_exit() {
	wait_exit "$1" "$3"
	[ "$EXIT_STATUS" = "$2" ] || fail "exit status $EXIT_STATUS, expected $2"
}
