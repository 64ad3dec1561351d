#!/usr/bin/env bash
# Sets up and builds, then starts one lesson program (default: counting).
# The programs are those the build lists in build/programs.txt (written by
# lessons/CMakeLists.txt from its one list of them).
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-counting}
list=build/programs.txt

# Ends with the usage when the program is not in the build's list.
check_program() {
  if ! grep -qx -- "$program" "$list"; then
    echo "usage: scripts/run.sh [$(paste -sd '|' "$list")]" >&2
    exit 2
  fi
}

# With a build already there, a wrong name is refused before building.
if [ -f "$list" ]; then
  check_program
fi
bash scripts/setup.sh run
check_program
exec "./build/$program"
