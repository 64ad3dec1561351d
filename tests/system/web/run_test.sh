#!/usr/bin/env bash
# Runs one browser test of the web edition: run_test.sh SITE COMMAND ARGS...
# Exit status 77 (skipped) when the pages have not been built.
set -u
site=$1
shift
if [ ! -f "$site/index.html" ]; then
	echo "no web edition in $site: build it with scripts/build-web.sh" >&2
	exit 77
fi
cd "$(dirname "$0")" && exec "$@"
