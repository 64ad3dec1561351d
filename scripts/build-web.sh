#!/usr/bin/env bash
# Builds the web edition into build-web/ with Debian's emscripten (the
# `web` preset): the pages in build-web/site/ (index.html and one
# self-contained page a lesson), ready to copy to a web server. The
# generators are the native build's (build/, the `native` preset).
#   scripts/build-web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${WEB_JOBS:-6}
cmake --build build --target fontgen icongen >/dev/null
if ! out=$(cmake --preset web 2>&1); then
	echo "$out" >&2
	exit 1
fi
cmake --build --preset web -j "$jobs"
# The minifier of this emcc can write JS that does not parse (it breaks some
# modern forms): check the script of every page.
for page in build-web/site/*.html; do
	[ "$(basename "$page")" = index.html ] && continue
	/usr/bin/python3 -c 'import re, sys; print(re.findall(r"<script>(.*?)</script>", open(sys.argv[1]).read(), re.S)[-1])' \
		"$page" >build-web/page-script.js
	node --check build-web/page-script.js || { echo "the script of $page does not parse" >&2; exit 1; }
done
rm -f build-web/page-script.js
