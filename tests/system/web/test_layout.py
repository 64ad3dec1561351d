"""How the web edition looks, in headless chromium:
  - the index page lists the five lessons in order, each with its name,
    its icon and a link to its page, and the link opens the lesson; each
    page has its lesson's icon, inlined;
  - in a wide and in a tall tab, the picture is the largest 4:3 box that
    fits beside (or above) the button strip, with black around it, and it
    is crisp: the screenshot has no colour that the canvas does not have;
  - at exactly twice the size every canvas pixel is a 2x2 block;
  - the full-screen button switches to full screen and back;
  - a lesson ended early (Ctrl+Break) offers the way back to the list.

    test_layout.py --build BUILD --site SITE"""
import base64
import os
import re

from webtest import Browser, at_wait, check, file_url, options, read_png, run_checks

PICTURE = """
(function () {
  var c = document.getElementById('screen').getBoundingClientRect();
  var s = Math.min(c.width / 640, c.height / 480), w = 640 * s, h = 480 * s;
  return {x: c.x + (c.width - w) / 2, y: c.y + (c.height - h) / 2, w: w, h: h,
          stage: {x: c.x, y: c.y, w: c.width, h: c.height}};
})()
"""


# The canvas's picture: width, height, RGB rows and the set of its colours.
def canvas_colours(b):
    url = b.eval("document.getElementById('screen').toDataURL('image/png')")
    w, h, rows = read_png(base64.b64decode(url.split(",", 1)[1]))
    return w, h, rows, {row[i:i + 3] for row in rows for i in range(0, len(row), 3)}


# Checks the 4:3 box, its black bars and its crispness in a tab of that size.
def check_view(b, width, height):
    b.resize(width, height)
    b.eval("new Promise(function (r) { requestAnimationFrame(function () { requestAnimationFrame(r); }); })")
    p = b.eval(PICTURE)
    check(abs(p["w"] / p["h"] - 4 / 3) < 0.005, f"{width}x{height}: picture {p}")
    stage = p["stage"]
    fills = max(p["w"] / stage["w"], p["h"] / stage["h"])
    check(fills > 0.999, f"{width}x{height}: the picture does not fill the stage {p}")
    _, _, _, colours = canvas_colours(b)
    sw, sh, shot = b.screenshot()
    check((sw, sh) == (width, height), f"screenshot {sw}x{sh}")
    x0, y0 = int(p["x"]) + 1, int(p["y"]) + 1
    x1, y1 = int(p["x"] + p["w"]) - 1, int(p["y"] + p["h"]) - 1
    seen = set()
    for y in range(y0, y1):
        row = shot[y]
        seen.update(row[i:i + 3] for i in range(3 * x0, 3 * x1, 3))
    check(seen <= colours, f"{width}x{height}: {len(seen - colours)} colours that the canvas lacks (blurred)")
    # The bars: black from the stage's edge to the picture.
    for y in (int(stage["y"]) + 1, int(stage["y"] + stage["h"]) - 2):
        for x in (int(stage["x"]) + 1, int(stage["x"] + stage["w"]) - 2):
            inside = p["x"] <= x < p["x"] + p["w"] and p["y"] <= y < p["y"] + p["h"]
            if not inside:
                check(shot[y][3 * x:3 * x + 3] == b"\0\0\0", f"{width}x{height}: bar at ({x}, {y}) not black")
    return p, len(seen)


# Runs the checks on the pages of --site.
def main():
    opts = options()
    with open(os.path.join(opts.build, "programs.txt")) as f:
        programs = f.read().split()   # in catalogue order, as the build lists them

    # The index page, then the lesson page at several sizes.
    def body():
        with Browser(1000, 700) as b:
            b.goto(file_url(opts.site, "index.html"))
            b.wait_for("document.readyState === 'complete'", what="the index page")
            entries = b.eval("Array.prototype.map.call(document.querySelectorAll('li a'), function (a) {"
                             " return [a.getAttribute('href'), a.querySelector('.name').textContent,"
                             " !!a.querySelector('svg')]; })")
            check([e[0] for e in entries] == [p + ".html" for p in programs], f"links {entries}")
            for href, name, icon in entries:
                check(icon, f"{href} has no icon")
                with open(os.path.join(opts.site, href)) as f:
                    title = re.search(r"<title>(.*?)</title>", f.read()).group(1)
                check(name == title, f"{href}: listed as {name!r}, titled {title!r}")
            # Each page's icon is inlined (a data: address) and draws.
            for p in programs:
                b.goto(file_url(opts.site, p + ".html"))
                b.wait_for(at_wait(1), what=f"{p}'s title page")
                size = b.eval("new Promise(function (r) { var i = new Image();"
                              " i.onload = function () { r([i.naturalWidth, i.naturalHeight]); };"
                              " i.onerror = function () { r('error'); };"
                              " i.src = document.querySelector('link[rel=icon]').href; })")
                href = b.eval("document.querySelector('link[rel=icon]').getAttribute('href').slice(0, 19)")
                check(href == "data:image/svg+xml," and size == [128, 128], f"{p}: icon {href} {size}")
            b.goto(file_url(opts.site, "index.html"))
            b.wait_for("document.readyState === 'complete'", what="the index page again")
            b.eval("document.querySelector('li a').click(); true")
            b.wait_for("location.href.endsWith('counting.html') && window.LessonPage && " + at_wait(1),
                       what="counting opened from the list")
            print("index: " + "; ".join(e[1] for e in entries))

            b.goto(file_url(opts.site, "addition.html"))
            b.wait_for(at_wait(1), what="the title page")
            for size in ((1000, 600), (600, 800), (1366, 768)):
                p, n = check_view(b, *size)
                print(f"{size[0]}x{size[1]}: picture {p['w']:.0f}x{p['h']:.0f} at ({p['x']:.0f}, {p['y']:.0f}), "
                      f"{n} colours, all the canvas's")
            # Exactly twice the size: the strip takes its width beside it.
            strip = b.eval("document.getElementById('side').getBoundingClientRect().width")
            width = 1280 + round(strip)
            b.resize(width, 960)
            b.eval("new Promise(function (r) { requestAnimationFrame(function () { requestAnimationFrame(r); }); })")
            p = b.eval(PICTURE)
            check(p["w"] == 1280 and p["h"] == 960, f"twice the size: {p}")
            _, _, canvas, _ = canvas_colours(b)
            _, _, shot = b.screenshot()
            x0, y0 = int(p["x"]), int(p["y"])
            check(x0 == p["x"] and y0 == p["y"], f"picture at a fraction of a pixel: {p}")
            bad = 0
            for y in range(960):
                src = canvas[y // 2]
                row = shot[y0 + y]
                for x in range(0, 1280, 7):
                    if row[3 * (x0 + x):3 * (x0 + x) + 3] != src[3 * (x // 2):3 * (x // 2) + 3]:
                        bad += 1
            check(bad == 0, f"twice the size: {bad} pixels are not their canvas pixel")
            print("twice the size: every canvas pixel a 2x2 block")

            button = b.eval("(function () { var r = document.getElementById('full-screen').getBoundingClientRect();"
                            " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
            b.click(*button)
            b.wait_for("!!document.fullscreenElement", timeout=30, what="full screen from the button")
            button = b.eval("(function () { var r = document.getElementById('full-screen').getBoundingClientRect();"
                            " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
            b.click(*button)
            b.wait_for("!document.fullscreenElement", timeout=30, what="a window again from the button")
            check(b.eval(at_wait(1)) and b.eval("LessonPage.queue.length") == 0, "the button sent a key")
            print("full-screen button: on and off")

            b.key("Pause", "Pause", None, 2, 19)                # Ctrl+Pause
            b.wait_for("LessonPage.state.ended", timeout=30, what="the end after Ctrl+Break")
            link = b.eval("(function () { var r = document.getElementById('to-list').getBoundingClientRect();"
                          " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
            b.click(*link)
            b.wait_for("location.href.endsWith('index.html') && document.querySelectorAll('li a').length === 5",
                       timeout=30, what="the list after the lesson")
            print("ended early: back to the list")
            check(not b.console_problems(), "; ".join(b.console_problems()))

    run_checks("layout", body)


main()
