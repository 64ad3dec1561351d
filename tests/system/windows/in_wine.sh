#!/usr/bin/env bash
# Runs a command with a wine prefix of its own, a copy of a template prefix
# made with hard links (a few MB), removed at the end:
#   in_wine.sh TEMPLATE_PREFIX COMMAND ARGS...
# One prefix per test: a wine prefix's desktop takes the size of the X
# server it first ran on, so tests on different X servers must not share
# one. Exits with the command's status, 77 (skip) without wine.
set -u
source "$(dirname "$0")/../../lib/needs.sh"
needs wine wineserver
template=$1
shift
work=$(mktemp -d -t lessons-wine.XXXXXX)
export WINEPREFIX=$work/prefix
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
cp -al "$template" "$WINEPREFIX"
# The registry files are rewritten in place: those are real copies.
for f in "$template"/*.reg; do
	cp --remove-destination "$f" "$WINEPREFIX/"
done

status=0
"$@" || status=$?

# The prefix's server ends a few seconds after its last program; a test
# that failed half-way may leave wine's own services behind: end them.
timeout 15 wineserver -w 2>/dev/null || wineserver -k 2>/dev/null || true
rm -rf "$work"
exit "$status"
