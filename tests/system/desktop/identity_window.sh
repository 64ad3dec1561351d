#!/usr/bin/env bash
# Each program's window matches its menu entry: its class (WM_CLASS, both
# parts) is the entry's name, which the entry gives as StartupWMClass, and
# the window carries the program's icon (_NET_WM_ICON), pixel for pixel
# its 64-pixel menu icon (compiled in: the no-files test shows that the
# programs open no file).
# Usage (on an X server): identity_window.sh BUILD_DIR DESKTOP_DIR ICON_DIR
# (DESKTOP_DIR: the menu entries made by the build)
BUILD=$1
DESKTOP=$2
ICONS=$3
source "$(dirname "$0")/window_lib.sh"
source "$(dirname "$0")/../../lib/needs.sh"
needs xdotool xprop import convert

mapfile -t programs <"$BUILD/programs.txt"
for p in "${programs[@]}"; do
	entry=$DESKTOP/tallywick-$p.desktop
	[ -f "$entry" ] || fail "no menu entry $entry"
	name=$(basename "$entry" .desktop)
	wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
	[ "$wm_class" = "$name" ] || fail "$entry: StartupWMClass is '$wm_class', not the entry's name $name"

	start "$p" "$BUILD/$p"
	pid=$PID
	wid=$(timeout 10 xdotool search --sync --pid "$pid" 2>/dev/null | head -n 1) || fail "$p opened no window"
	class=$(xprop -id "$wid" WM_CLASS)
	[ "$class" = "WM_CLASS(STRING) = \"$name\", \"$name\"" ] || fail "$p: $class, expected \"$name\" twice"

	# _NET_WM_ICON: width, height, then one ARGB cardinal a pixel.
	xprop -id "$wid" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //' | tr -d ' ' | tr ',' '\n' >"$TMP/$p.icon"
	icon=$(sed -n 's/^Icon=//p' "$entry")
	convert "$ICONS/$icon-64.png" -depth 8 rgba:"$TMP/$p.rgba"
	python3 - "$TMP/$p.icon" "$TMP/$p.rgba" <<'PY' || fail "$p: the window's icon is not its 64-pixel menu icon"
import sys
values = [int(v) for v in open(sys.argv[1]).read().split()]
rgba = open(sys.argv[2], "rb").read()
if values[:2] != [64, 64] or len(values) != 2 + 64 * 64:
    sys.exit(f"icon of {values[:2]} with {len(values) - 2} pixels")
bad = 0
for i, argb in enumerate(values[2:]):
    r, g, b, a = rgba[4 * i:4 * i + 4]
    got = ((argb >> 16) & 255, (argb >> 8) & 255, argb & 255, argb >> 24)
    # A pixel that is fully transparent has no colour to compare.
    if got[3] != a or (a and got[:3] != (r, g, b)):
        bad += 1
if bad:
    sys.exit(f"{bad} pixels differ")
PY
	kill -TERM "$pid"
	expect_exit "$pid" 255 3
done
echo "${#programs[@]} windows: WM_CLASS is the menu entry's name and StartupWMClass, the icon is the menu icon, compiled in"
