#!/usr/bin/env bash
# Every ELF file in the package is one of the programs, and each is
# built hardened as Debian builds: PIE, stack protector, fortified
# functions, read-only relocations and immediate binding (hardening-check).
# The control-flow check is left out: Debian 12's own start files
# (Scrt1.o, crti.o, crtn.o) carry no IBT/SHSTK property, so no program
# linked there can be marked, whatever flags it is built with.
# Usage: hardening.sh PACKAGE_DIR BUILD_DIR
source "$(dirname "$0")/../../lib/needs.sh"
needs hardening-check
source "$(dirname "$0")/package_lib.sh" "$1" "$2"
mapfile -t elves < <(cd "$ROOT" && find . -type f -exec sh -c 'head -c 4 "$1" | grep -q "^.ELF"' _ {} \; -print | sed 's|^\./||' | LC_ALL=C sort)
expected=$(printf 'usr/bin/%s\n' "${PROGRAMS[@]}" | LC_ALL=C sort)
[ "$(printf '%s\n' "${elves[@]}")" = "$expected" ] || fail "the package's ELF files are not the programs:
$(printf '%s\n' "${elves[@]}")"
for f in "${elves[@]}"; do
	if ! hardening-check --nocfprotection "$ROOT/$f" >"$TMP/check" 2>&1; then
		cat "$TMP/check" >&2
		fail "hardening-check: $f is not hardened"
	fi
	# The summary hardening-check gives must name each feature as present.
	for feature in 'Position Independent Executable' 'Stack protected' 'Fortify Source functions' 'Read-only relocations' 'Immediate binding'; do
		grep -q "^ $feature: yes" "$TMP/check" || fail "$f: '$feature' is not yes: $(cat "$TMP/check")"
	done
done
echo "hardening-check: ${#elves[@]} programs, each PIE, stack-protected, fortified, RELRO, bind-now"
