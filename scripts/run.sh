#!/usr/bin/env bash
# Sets up and builds, then starts one lesson program (default: counting).
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-counting}
case "$program" in
  counting|counting10|addition|subtraction|comparing) ;;
  *) echo "usage: scripts/run.sh [counting|counting10|addition|subtraction|comparing]" >&2; exit 2 ;;
esac
bash scripts/setup.sh
exec "./build/$program"
