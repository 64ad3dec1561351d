#!/usr/bin/env bash
# The web edition's figures, measured side by side in one run (headless
# chromium; see measure.py): the size of each lesson page raw and gzipped,
# navigation to the first frame, the renderer's processor time at a prompt
# and in pauses, and the cost of presenting a frame in a 640x480 and a
# 3840x2160 tab; and, each beside its floor, the pages' sizes, the first
# frame against a page that only puts a 640x480 picture on a canvas, and
# the game's pauses against a blank page with one timer a pause.
#   bench/web/run.sh [NATIVE_BUILD_DIR]   (builds build-web/ first)
#   BENCH_WEB_BEFORE=SITE bench/web/run.sh ...   the floors part measures
#                                         the pages in SITE too (before)
# Nothing here runs in CI; the results go into bench/RESULTS.md by hand.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=$(cd "${1:-$root/build}" && pwd)
cd "$root"
start=$(date +%s.%N)
bash scripts/build-web.sh "$native" >/dev/null
echo "web build (incremental or cold, as found): $(echo "$(date +%s.%N) - $start" | bc) s"
echo "machine: $(nproc) processors; load $(cut -d' ' -f1-3 /proc/loadavg); $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "chromium: $(chromium --version 2>/dev/null | tail -n 1); $(em++ --version | head -n 1)"
/usr/bin/python3 bench/web/measure.py --build "$native" --site build-web/site
