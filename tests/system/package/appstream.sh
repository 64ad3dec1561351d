#!/usr/bin/env bash
# The package's AppStream metadata: one component a lesson, so that a
# software centre lists five lessons. appstreamcli validates each, pedantic
# and offline, with no remark of any kind, and the installed tree around
# them (menu entries and icons). Each component has the lesson's own id,
# name, summary, icon, keywords (from its details.ini), launches its menu
# entry and provides its program; its content rating names no category
# (OARS: none of them); its one screenshot is addressed under the
# project's web address, and the package holds it as the headless backend
# draws the lesson's third page.
# Usage: appstream.sh PACKAGE_DIR BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/../../lib/needs.sh"
needs appstreamcli identify
source "$(dirname "$0")/package_lib.sh" "$1" "$2"
SOURCE=$3
metainfo_dir=$ROOT/usr/share/metainfo
[ "$(find "$metainfo_dir" -type f | sed 's|.*/||' | LC_ALL=C sort)" = \
	"$(printf 'org.tallywick.lessons.%s.metainfo.xml\n' "${PROGRAMS[@]}" | LC_ALL=C sort)" ] ||
	fail "usr/share/metainfo is not one file a lesson: $(ls "$metainfo_dir")"
appstreamcli validate-tree --pedantic --no-net "$ROOT" || fail "appstreamcli validate-tree rejects the package's tree"

# Prints what a component says, one "field value" a line.
fields() {
	python3 -c 'import sys, xml.etree.ElementTree as T
r = T.parse(sys.argv[1]).getroot()
def text(e): return " ".join((e.text or "").split())
for path in ("id", "name", "summary", "icon[@type=\"stock\"]", "launchable[@type=\"desktop-id\"]",
             "provides/binary", "keywords/keyword", "url[@type=\"homepage\"]", "screenshots/screenshot/image"):
    for e in r.findall(path): print(path.split("[")[0].split("/")[-1], text(e))
rating = r.find("content_rating")
print("rating", rating.get("type", "") if rating is not None else "", len(rating) if rating is not None else -1)' "$1"
}

# Prints a key's value from the lesson's details.ini.
detail() {
	sed -n "s/^$2=//p" "$SOURCE/lessons/$1/details.ini"
}

for p in "${PROGRAMS[@]}"; do
	xml=$metainfo_dir/org.tallywick.lessons.$p.metainfo.xml
	report=$(appstreamcli validate --pedantic --no-net --explain "$xml" 2>&1) || fail "appstreamcli rejects $p's component: $report"
	! grep -qE '^[EWIP]:' <<<"$report" || fail "appstreamcli remarks on $p's component: $report"
	fields "$xml" >"$TMP/$p.fields"
	field() { sed -n "s/^$1 //p" "$TMP/$p.fields"; }
	[ "$(field id)" = "org.tallywick.lessons.$p" ] || fail "$p: the id is $(field id)"
	[ "$(field name)" = "$(detail "$p" MenuName)" ] || fail "$p: the name is $(field name)"
	[ "$(field summary)" = "$(detail "$p" Comment)" ] || fail "$p: the summary is $(field summary)"
	[ "$(field icon)" = "$(detail "$p" Icon)" ] || fail "$p: the icon is $(field icon)"
	[ "$(field launchable)" = "tallywick-$p.desktop" ] || fail "$p: launches $(field launchable)"
	[ -f "$ROOT/usr/share/applications/tallywick-$p.desktop" ] || fail "$p: its menu entry is not in the package"
	[ "$(field binary)" = "$p" ] || fail "$p: provides $(field binary)"
	[ "$(field keyword)" = "$(detail "$p" Keywords | tr ';' '\n' | sed '/^$/d')" ] || fail "$p: the keywords are $(field keyword)"
	[ "$(field rating)" = "oars-1.1 0" ] || fail "$p: the content rating is not OARS without categories: $(field rating)"
	[ "$(field image)" = "$(field url)screenshots/$p.png" ] || fail "$p: the screenshot is $(field image), not under $(field url)"

	shot=$ROOT/usr/share/tallywick-lessons/screenshots/$p.png
	[ "$(identify -format '%m %wx%h' "$shot")" = "PNG 640x480" ] || fail "$shot is not a PNG of 640x480"
	mkdir -p "$TMP/replay/$p"
	status=0
	"$BUILD/lesson-replay" "$p" --keys '\r\r' --shots "$TMP/replay/$p" >/dev/null 2>&1 || status=$?
	[ "$status" = 3 ] || fail "lesson-replay $p ended with $status"
	difference=$(compare -metric AE "$shot" "$TMP/replay/$p/003.png" null: 2>&1) || true
	[ "$difference" = 0 ] || fail "the packaged screenshot of $p is not its third page as drawn now ($difference pixels differ)"
done
echo "AppStream: ${#PROGRAMS[@]} components, valid (pedantic, no remark), each with the lesson's own id, name, summary, icon, keywords, menu entry, program and screenshot"
