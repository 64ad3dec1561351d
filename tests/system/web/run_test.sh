#!/usr/bin/env bash
# Runs one browser test of the web edition: run_test.sh SITE COMMAND ARGS...
# Exit status 77 (skipped) when the pages have not been built, or there is
# no chromium or no python3-websocket.
set -u
site=$1
shift
if [ ! -f "$site/index.html" ]; then
	echo "SKIP: no web edition in $site: build it with scripts/build-web.sh"
	exit 77
fi
source "$(dirname "$0")/../../lib/needs.sh"
needs chromium python3:websocket
cd "$(dirname "$0")" && exec "$@"
