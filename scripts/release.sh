#!/usr/bin/env bash
# Makes a release of the committed tree: every edition, in dist/<version>/.
#   tallywick-lessons-<version>.tar.gz         the source (scripts/source-tarball.sh)
#   tallywick-lessons_<version>-<rev>_amd64.deb  the Debian package, built here
#   tallywick-lessons_<version>-<rev>_arm64.deb  the same, cross-built and tested in
#   tallywick-lessons_<version>-<rev>_i386.deb   a chroot (scripts/build-cross.sh)
#   tallywick-lessons-<version>-win64.zip, .exe  the Windows zip and installer
#                                              (scripts/build-windows.sh)
#   tallywick-lessons-<version>-web.zip        the web pages, with the AppStream
#                                              screenshots at screenshots/<lesson>.png
#   RELEASE-NOTES.md                           NEWS.md's section for this version
#   SHA256SUMS                                 over all of the above
# Then it prints what it made and the command that tags the release; it
# pushes nothing anywhere. Run it after the README's set-up, as root (the
# chroots): bash scripts/release.sh. RELEASE_ARCHS (default "arm64 i386")
# names the cross-built packages; an empty one makes none.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
archs=${RELEASE_ARCHS-arm64 i386}
build=build

git diff --quiet HEAD -- || { echo "release.sh: the tree has uncommitted changes; a release is made of a commit" >&2; exit 1; }
commit=$(git rev-parse --short HEAD)

# 1. The native build, build/ (the amd64 package, the screenshots, the
# generators of the web and Windows builds, and the Linux tools the Windows
# tests compare with), after setting up what every build needs.
echo "== the native build ($build)"
CMAKE_ARGS="-DLESSONS_WERROR=ON ${CMAKE_ARGS:-}" bash scripts/setup.sh test >/dev/null
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(cache_value CMAKE_PROJECT_VERSION)
web_url=$(cache_value LESSONS_WEB_URL)
dist=$repo/dist/$version
rm -rf "$dist"
mkdir -p "$dist"

# The release notes: NEWS.md's section for this version, without its heading.
notes=$(awk -v v="$version" '/^## / {on = ($2 == v); next} on' NEWS.md | sed -e '/./,$!d')
[ -n "$notes" ] || { echo "release.sh: NEWS.md has no section '## $version'" >&2; exit 1; }
printf '# Tallywick number lessons %s\n\n%s\n' "$version" "$notes" >"$dist/RELEASE-NOTES.md"

echo "== the source tarball"
tarball=$(bash scripts/source-tarball.sh "$dist")

echo "== the amd64 package, and its checks (lintian, hardening, AppStream, documents, reproducible)"
(cd "$build" && ctest -j 4 -R '^(e2e\.install|package\..*)$' >package-checks.log 2>&1) ||
	{ grep -E 'FAIL|\(Failed\)' "$build/package-checks.log" >&2; exit 1; }
rm -rf "$build/release-deb"
(cd "$build" && cpack -G DEB -B "$PWD/release-deb" >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
cp "$build"/release-deb/tallywick-lessons_*.deb "$dist/"

# 2. The web pages, with the screenshots where the AppStream metadata
# addresses them (LESSONS_WEB_URL/screenshots/), zipped with the files'
# times set to the commit's.
echo "== the web edition"
bash scripts/build-web.sh >/dev/null
web=$build/release-web
rm -rf "$web"
mkdir -p "$web/screenshots"
cp -r build-web/site/. "$web/"
cp "$build"/packaging/screenshots/*.png "$web/screenshots/"
commit_time=$(date -u -d "@$(git log -1 --format=%ct)" '+%Y-%m-%d %H:%M:%S UTC')
(cd "$web" && find . -type f | sed 's|^\./||' | LC_ALL=C sort >../web-files &&
	cmake -E tar cf "$dist/tallywick-lessons-$version-web.zip" --format=zip --mtime="$commit_time" --files-from=../web-files)

# 3. The Windows zip and installer, as the Windows build makes them (the
# test command runs their tests under wine).
echo "== the Windows edition"
bash scripts/build-windows.sh "$build" >"$build/windows.log" 2>&1 || { tail -n 40 "$build/windows.log" >&2; exit 1; }
cp "build-windows/tallywick-lessons-$version-win64.zip" "build-windows/tallywick-lessons-$version-win64.exe" "$dist/"

# 4. The other architectures' packages, from the tarball, each tested
# against this machine's pictures and traces.
if [ -n "$archs" ]; then
	bash scripts/replay_all.sh "$build/replay-amd64" "$build/lesson-replay"
	for arch in $archs; do
		CMAKE_ARGS="-DLESSONS_WEB_URL=$web_url" bash scripts/build-cross.sh "$arch" "$tarball" "$build/cross" "$build/replay-amd64"
		cp "$build"/cross/tallywick-lessons_*_"$arch".deb "$dist/"
		# lintian, pedantic as for the amd64 package: no error or warning.
		report=$(lintian --pedantic --fail-on error,warning "$dist"/tallywick-lessons_*_"$arch".deb 2>&1) ||
			{ echo "$report" >&2; exit 1; }
	done
fi

# 5. The checksums, then what was made.
(cd "$dist" && find . -maxdepth 1 -type f ! -name SHA256SUMS | sed 's|^\./||' | LC_ALL=C sort | xargs sha256sum >SHA256SUMS)
(cd "$dist" && sha256sum --quiet -c SHA256SUMS)
echo
echo "Release $version of commit $commit, in dist/$version:"
(cd "$dist" && for f in $(LC_ALL=C ls); do printf '  %-48s %10s bytes\n' "$f" "$(stat -c %s "$f")"; done)
[ -n "$archs" ] || echo "  (no arm64 or i386 package: RELEASE_ARCHS is empty)"
case $web_url in
*.invalid | *.invalid/*)
	echo "Note: the project's web address is still the placeholder $web_url (LESSONS_WEB_URL):"
	echo "      the AppStream screenshots and homepage point nowhere until it is set, e.g."
	echo "      CMAKE_ARGS=-DLESSONS_WEB_URL=https://lessons.example.org, and the web zip is put there." ;;
*) echo "The AppStream screenshots are addressed under $web_url/screenshots/: put the web zip's files at $web_url/." ;;
esac
echo "Tag the release with:"
echo "  git tag -a v$version -m 'Tallywick number lessons $version' $commit"
