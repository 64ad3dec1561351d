#!/usr/bin/env bash
# Sets up and builds, then starts one lesson program (default: counting).
# The programs are those the build lists in build/programs.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-counting}
bash scripts/setup.sh
if ! grep -qx -- "$program" build/programs.txt; then
  echo "usage: scripts/run.sh [$(paste -sd '|' build/programs.txt)]" >&2
  exit 2
fi
exec "./build/$program"
