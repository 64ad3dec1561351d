#!/usr/bin/env bash
# Builds the web edition into build-web/ with Debian's emscripten: the
# pages in build-web/site/ (index.html and one self-contained page a
# lesson). The font generator is the native build's (default build/).
#   tests/web/build.sh [NATIVE_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
native=$(realpath "${1:-build}")
# Debian's emcc: its acorn lives in /usr/share/nodejs, and it is a Python
# script best run by Debian's own python3.
export NODE_PATH=/usr/share/nodejs
export EMSDK_PYTHON=/usr/bin/python3
jobs=${WEB_JOBS:-6}
cmake --build "$native" --target fontgen >/dev/null
if ! out=$(emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DLESSONS_WERROR=ON \
	-DLESSONS_HOST_FONTGEN="$native/generators/fontgen" 2>&1); then
	echo "$out" >&2
	exit 1
fi
cmake --build build-web -j "$jobs"
# The minifier of this emcc can write JS that does not parse (it breaks some
# modern forms): check the script of every page.
for page in build-web/site/*.html; do
	[ "$(basename "$page")" = index.html ] && continue
	/usr/bin/python3 -c 'import re, sys; print(re.findall(r"<script>(.*?)</script>", open(sys.argv[1]).read(), re.S)[-1])' \
		"$page" >build-web/page-script.js
	node --check build-web/page-script.js || { echo "the script of $page does not parse" >&2; exit 1; }
done
rm -f build-web/page-script.js
