#!/usr/bin/env bash
# The signing hook: a build configured with a code-signing certificate
# (here a throwaway one, made for the test) signs each program in the zip
# and the installer, and their signatures check out against that
# certificate; the uninstaller, signed as makensis makes it, is checked
# after a silent install under wine (a prefix of its own: in_wine.sh).
#   signing.sh SOURCE_DIR FIND_ROOTS HOST_TOOLS
# (the arguments of cross_build.sh)
set -euo pipefail
SOURCE=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v osslsigncode >/dev/null || { echo "SKIP: no osslsigncode" >&2; exit 77; }

# A self-signed code-signing certificate, its key and password.
echo "not-a-secret" >"$work/password"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Tallywick test signer" \
	-addext "extendedKeyUsage=codeSigning" -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -passout "file:$work/password" \
	-out "$work/signer.pfx"

"$SOURCE/tests/system/windows/cross_build.sh" "$SOURCE" "$work/build" "$@" \
	-DLESSONS_SIGN_PKCS12="$work/signer.pfx" -DLESSONS_SIGN_PASSWORD_FILE="$work/password"

# Fails unless FILE carries a signature that the test certificate made.
check_signed() {
	osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/verify.log" 2>&1 ||
		fail "$(basename "$1") carries no good signature: $(tail -n 5 "$work/verify.log")"
	grep -q 'CN=Tallywick test signer' "$work/verify.log" || fail "$(basename "$1") is signed by another: $(cat "$work/verify.log")"
}
mkdir "$work/zip"
unzip -q "$work/build"/tallywick-lessons-*-win64.zip -d "$work/zip"
count=0
for exe in "$work/zip"/*/*.exe; do
	check_signed "$exe"
	count=$((count + 1))
done
[ "$count" = "$(wc -l <"$work/build/programs.txt")" ] || fail "the zip holds $count programs"
installer=$(ls "$work/build"/tallywick-lessons-*-win64.exe)
check_signed "$installer"

wine wineboot >/dev/null 2>&1 || true
wine "$(winepath -w "$installer")" /S || fail "the signed installer ended with $?"
wineserver -w
folder="$WINEPREFIX/drive_c/Program Files/Tallywick Lessons"
check_signed "$folder/Uninstall.exe"
check_signed "$folder/counting.exe"
echo "signed and checked: the $count programs of the zip, the installer, the installed uninstaller and programs"
