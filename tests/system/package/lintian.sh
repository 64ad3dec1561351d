#!/usr/bin/env bash
# lintian, with every check including the pedantic ones, has no error and
# no warning about the package. Information and pedantic tags are shown.
# Usage: lintian.sh PACKAGE_DIR BUILD_DIR
source "$(dirname "$0")/../../lib/needs.sh"
needs lintian
source "$(dirname "$0")/package_lib.sh" "$1" "$2"
status=0
lintian --pedantic --display-info --color never --fail-on none "$DEB" >"$TMP/lintian.out" 2>&1 || status=$?
cat "$TMP/lintian.out"
[ "$status" = 0 ] || fail "lintian itself failed (status $status)"
if grep -E '^[EW]: ' "$TMP/lintian.out" >"$TMP/bad"; then
	fail "lintian reports $(wc -l <"$TMP/bad") errors or warnings"
fi
echo "lintian --pedantic: no error, no warning ($(grep -c '^[IP]: ' "$TMP/lintian.out" || true) information or pedantic tags)"
