#!/usr/bin/env bash
# The source tarball of a release, tallywick-lessons-<version>.tar.gz in
# OUT_DIR: the committed tree (HEAD) as `git archive` makes it, under one
# folder tallywick-lessons-<version>/, without build folders or .git; the
# same commit gives the same bytes. Prints the tarball's path.
#   scripts/source-tarball.sh OUT_DIR
set -euo pipefail
[ $# = 1 ] || { echo "usage: scripts/source-tarball.sh OUT_DIR" >&2; exit 2; }
repo=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
# The version, from its one place: project(... VERSION x.y.z ...).
version=$(sed -n 's/^project([^)]* VERSION \([0-9][0-9.]*\)[ )].*/\1/p' "$repo/CMakeLists.txt")
[ -n "$version" ] || { echo "no project(... VERSION ...) in CMakeLists.txt" >&2; exit 1; }
name=tallywick-lessons-$version
git -C "$repo" archive --format=tar.gz --prefix="$name/" -o "$(cd "$1" && pwd)/$name.tar.gz" HEAD
echo "$(cd "$1" && pwd)/$name.tar.gz"
