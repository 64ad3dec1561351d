# Shared by the package checks: finds the package that e2e.install made,
# unpacks it into $ROOT, reads the build's list of programs into
# $PROGRAMS, and ends a test with a message.
# Usage: source package_lib.sh PACKAGE_DIR BUILD_DIR
set -euo pipefail
PACKAGE_DIR=$1
BUILD=$2
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# Ends the test with a message.
fail() {
	echo "FAIL: $*" >&2
	exit 1
}

debs=("$PACKAGE_DIR"/tallywick-lessons_*.deb)
if [ ! -f "${debs[0]}" ]; then
	# e2e.install fails when it makes no package: it was skipped.
	echo "SKIP: no package in $PACKAGE_DIR: e2e.install, which makes it, was skipped"
	exit 77
fi
[ "${#debs[@]}" = 1 ] || fail "more than one package in $PACKAGE_DIR"
DEB=${debs[0]}
ROOT=$TMP/root
dpkg-deb -x "$DEB" "$ROOT"
mapfile -t PROGRAMS <"$BUILD/programs.txt"
[ "${#PROGRAMS[@]}" -gt 0 ] || fail "no programs in $BUILD/programs.txt"
