#!/usr/bin/env bash
# The package's AppStream metadata: appstreamcli validates it, pedantic
# and offline, alone and with the installed tree around it (its menu
# entries and icons); it launches each menu entry and
# provides each program; its content rating names no category (OARS: none
# of them); it shows a screenshot of each lesson, which the package holds
# as the headless backend draws that lesson's third page.
# Usage: appstream.sh PACKAGE_DIR BUILD_DIR
source "$(dirname "$0")/../../lib/needs.sh"
needs appstreamcli identify
source "$(dirname "$0")/package_lib.sh" "$1" "$2"
metainfo=("$ROOT"/usr/share/metainfo/*.metainfo.xml)
[ "${#metainfo[@]}" = 1 ] && [ -f "${metainfo[0]}" ] || fail "not one metainfo file in usr/share/metainfo"
xml=${metainfo[0]}
appstreamcli validate --pedantic --no-net --explain "$xml" || fail "appstreamcli validate rejects $(basename "$xml")"
appstreamcli validate-tree --pedantic --no-net "$ROOT" || fail "appstreamcli validate-tree rejects the package's tree"

# Prints the text of every element matching an XPath in the metainfo.
xpath() {
	python3 -c 'import sys, xml.etree.ElementTree as T
for e in T.parse(sys.argv[1]).getroot().findall(sys.argv[2]): print((e.text or "").strip())' "$xml" "$1"
}
launchables=$(xpath "launchable[@type='desktop-id']" | LC_ALL=C sort)
binaries=$(xpath "provides/binary" | LC_ALL=C sort)
[ "$launchables" = "$(printf 'tallywick-%s.desktop\n' "${PROGRAMS[@]}" | LC_ALL=C sort)" ] ||
	fail "the launchables are not the menu entries: $launchables"
[ "$binaries" = "$(printf '%s\n' "${PROGRAMS[@]}" | LC_ALL=C sort)" ] || fail "the provided binaries are not the programs: $binaries"
for l in $launchables; do
	[ -f "$ROOT/usr/share/applications/$l" ] || fail "launchable $l is not in the package"
done
[ "$(xpath "content_rating" | wc -l)" = 1 ] || fail "no content rating"
[ "$(xpath "content_rating/content_attribute" | wc -l)" = 0 ] || fail "the content rating names categories"
python3 -c 'import sys, xml.etree.ElementTree as T
r = T.parse(sys.argv[1]).getroot().find("content_rating")
sys.exit(0 if r.get("type", "").startswith("oars-") else 1)' "$xml" || fail "the content rating is not OARS"

# One screenshot a lesson, each named after a picture the package holds,
# the same as the headless backend draws it now.
shots=$(xpath "screenshots/screenshot/image" | sed 's|.*/||' | LC_ALL=C sort)
[ "$shots" = "$(printf '%s.png\n' "${PROGRAMS[@]}" | LC_ALL=C sort)" ] || fail "the screenshots are not one a lesson: $shots"
for p in "${PROGRAMS[@]}"; do
	shot=$ROOT/usr/share/tallywick-lessons/screenshots/$p.png
	[ "$(identify -format '%m %wx%h' "$shot")" = "PNG 640x480" ] || fail "$shot is not a PNG of 640x480"
	mkdir -p "$TMP/replay/$p"
	status=0
	"$BUILD/lesson-replay" "$p" --keys '\r\r' --shots "$TMP/replay/$p" >/dev/null 2>&1 || status=$?
	[ "$status" = 3 ] || fail "lesson-replay $p ended with $status"
	difference=$(compare -metric AE "$shot" "$TMP/replay/$p/003.png" null: 2>&1) || true
	[ "$difference" = 0 ] || fail "the packaged screenshot of $p is not its third page as drawn now ($difference pixels differ)"
done
echo "AppStream: valid (pedantic), ${#PROGRAMS[@]} launchables and programs, OARS rating with no category, ${#PROGRAMS[@]} screenshots as the headless backend draws them"
