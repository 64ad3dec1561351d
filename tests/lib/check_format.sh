#!/usr/bin/env bash
# Checks that the C++ sources are laid out as .clang-format says: every
# .cpp and .h under the source folders, formatted by clang-format 14 (the
# version Debian 12 has), is unchanged. Exits 77 (skip) without it.
#   check_format.sh SOURCE_DIR
set -euo pipefail
cd "$1"
format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
	echo "SKIP: clang-format is not installed" >&2
	exit 77
fi
mapfile -t files < <(find platform framework lessons hosts tools tests bench -name '*.cpp' -o -name '*.h' | sort)
if ! "$format" --dry-run --Werror "${files[@]}"; then
	echo "FAIL: these files are not laid out as .clang-format says (clang-format -i FILE lays them out)" >&2
	exit 1
fi
echo "${#files[@]} files laid out as .clang-format says"
