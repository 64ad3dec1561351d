#!/usr/bin/env bash
# The project's LICENSE (the GPL, version 2) and the package's
# documents: the copyright file in Debian's machine-readable
# format with a paragraph for the project's code and one for the Hershey
# font data, every license it names spelled out, and the font data's
# acknowledgements word for word as hershey-fonts-data gives them (also in
# the README and the README for parents); the Debian changelog, whose
# latest entry is the package's version; a manual page in section 6 for
# each program that man formats without a warning, with the sections a
# parent looks for.
# Usage: documents.sh PACKAGE_DIR BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/../../lib/needs.sh"
needs man file
source "$(dirname "$0")/package_lib.sh" "$1" "$2"
SOURCE=$3
doc=$ROOT/usr/share/doc/tallywick-lessons
hershey=/usr/share/doc/hershey-fonts-data/copyright
[ -f "$hershey" ] || fail "$hershey is missing (hershey-fonts-data)"

# The project's licence: the GPL, version 2, word for word as Debian
# ships it, which the copyright file's GPL-2+ paragraph points to.
cmp -s "$SOURCE/LICENSE" /usr/share/common-licenses/GPL-2 || fail "LICENSE is not the text of /usr/share/common-licenses/GPL-2"

# The copyright file: paragraphs, license names, acknowledgements.
[ -f "$doc/copyright" ] || fail "no $doc/copyright"
python3 - "$doc/copyright" "$hershey" "$SOURCE/README.md" "$doc/README.parents.md.gz" <<'PY' || fail "the copyright file or a README is wrong"
import gzip, re, sys

def paragraphs(text):
    """The DEP-5 paragraphs of TEXT, each a dict of field to value."""
    result = []
    for block in re.split(r"\n\s*\n", text.strip("\n")):
        fields, name = {}, None
        for line in block.split("\n"):
            if line[:1] in (" ", "\t"):
                fields[name] += "\n" + line
            else:
                name, _, value = line.partition(":")
                fields[name] = value.strip()
        result.append(fields)
    return result

def words(text):
    return " ".join(text.split())

copyright_text = open(sys.argv[1]).read()
header, *rest = paragraphs(copyright_text)
errors = []
if header.get("Format") != "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/":
    errors.append("the first paragraph has no DEP-5 Format field")
files = [p for p in rest if "Files" in p]
licenses = {p["License"].split("\n")[0].strip(): p for p in rest if "Files" not in p}
for p in files:
    for field in ("Copyright", "License"):
        if not p.get(field):
            errors.append(f"the Files paragraph '{p['Files']}' has no {field}")
    name = p["License"].split("\n")[0].strip()
    if "\n" not in p["License"] and name not in licenses:
        errors.append(f"the license '{name}' is not spelled out")
project = [p for p in files if p["Files"] == "*"]
if not project or not project[0]["License"].startswith("GPL-2+"):
    errors.append("no 'Files: *' paragraph under GPL-2+ for the project")
fonts = [p for p in files if p["License"].startswith("hershey-license")]
if not fonts:
    errors.append("no paragraph for the Hershey font data")

# The acknowledgements, from the font data's own copyright file.
hershey = open(sys.argv[2]).read()
part = hershey[hershey.index("acknowledgements must be distributed"):hershey.index("2. The font data")]
acks = [words(a) for a in part.split("- ")[1:]]
if len(acks) != 2:
    errors.append(f"expected two acknowledgements in {sys.argv[2]}, found {len(acks)}")
readme = open(sys.argv[3]).read()
parents = gzip.open(sys.argv[4], "rt").read()
# The acknowledgements as a document may lay them out: James Hurt's
# address on one line with commas, rather than on lines of its own.
def loose(text):
    return words(text.replace(",", ""))
for ack in acks:
    for name, text in (("the copyright file's font paragraph", fonts[0].get("Comment", "") if fonts else ""),
                       ("README.md", readme), ("README.parents.md.gz", parents)):
        if loose(ack) not in loose(text):
            errors.append(f"{name} lacks the acknowledgement: {ack}")
    if ack not in words(fonts[0]["License"] if fonts else ""):
        errors.append(f"the font data's license text lacks: {ack}")
if "## For parents and teachers" not in parents:
    errors.append("README.parents.md.gz has no section for parents and teachers")
for e in errors:
    print("copyright:", e, file=sys.stderr)
sys.exit(1 if errors else 0)
PY

# The Debian changelog, compressed as Debian compresses it.
changelog=$doc/changelog.Debian.gz
[ -f "$changelog" ] || fail "no $changelog"
gzip -t "$changelog" || fail "$changelog is not a gzip file"
zcat "$changelog" >"$TMP/changelog"
version=$(dpkg-parsechangelog -l "$TMP/changelog" -SVersion) || fail "dpkg-parsechangelog cannot read the changelog"
[ "$version" = "$(dpkg-deb -f "$DEB" Version)" ] || fail "the changelog is at $version, the package at $(dpkg-deb -f "$DEB" Version)"
[ "$(dpkg-parsechangelog -l "$TMP/changelog" -SSource)" = tallywick-lessons ] || fail "the changelog is not tallywick-lessons'"

# A manual page for each program, section 6.
for p in "${PROGRAMS[@]}"; do
	page=$ROOT/usr/share/man/man6/$p.6.gz
	[ -f "$page" ] || fail "no manual page for $p in usr/share/man/man6"
	LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" >"$TMP/$p.txt" 2>"$TMP/$p.err" || fail "man cannot format $page: $(cat "$TMP/$p.err")"
	[ ! -s "$TMP/$p.err" ] || fail "man warns about $page: $(cat "$TMP/$p.err")"
	head -n 1 "$TMP/$p.txt" | grep -q "^${p^^}(6)" || fail "$page is not the page $p(6)"
	zcat "$page" | grep -q "^$p \\\\- learn " || fail "$page: the NAME line does not say what $p teaches"
	for section in NAME SYNOPSIS DESCRIPTION KEYS STOPPING 'EXIT STATUS' 'SEE ALSO'; do
		grep -qx "$section" "$TMP/$p.txt" || fail "$page has no $section section"
	done
	for status in 0 1 255; do
		sed -n '/^EXIT STATUS$/,/^SEE ALSO$/p' "$TMP/$p.txt" | grep -qE "^ +$status +[A-Z]" || fail "$page does not explain exit status $status"
	done
done
echo "documents: DEP-5 copyright with the project's and the font data's paragraphs and acknowledgements, changelog $version, ${#PROGRAMS[@]} manual pages in section 6"
