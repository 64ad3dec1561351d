"""What a child at a phone or a tablet can do to the web edition, with
touches sent to headless chromium on an emulated touch screen:
  - a two-finger pinch, a swipe and a long press on the lesson change
    nothing: no zoom, no scroll, no text selected, no menu (a right click
    opens none either), no key;
  - the key row fits 320x568, 390x844, 844x390 and 768x1024: every key
    inside the viewport, at least 44 px, none over the picture; on the
    portrait tablet, where there is room, the keys are larger; Enter looks
    unlike the digits (its own colour and a return arrow);
  - hidden by its button, the row stays hidden at the next touch until the
    button shows it again;
  - a tap on the picture is Enter on every page that waits for Enter, and
    nothing in the game.

    test_child.py --build BUILD --site SITE"""
import time

from webtest import Browser, Lessons, at_wait, check, file_url, options, run_checks

# Viewports (CSS pixels) of a small and a large phone, upright and on its
# side, and of a portrait tablet.
VIEWPORTS = [(320, 568), (390, 844), (844, 390), (768, 1024)]

# The picture inside the canvas (object-fit: contain keeps 4:3) and every
# key of the row, in CSS pixels, and the look of a digit and of Enter.
GEOMETRY = """
(function () {
  var c = document.getElementById('screen').getBoundingClientRect();
  var s = Math.min(c.width / 640, c.height / 480), w = 640 * s, h = 480 * s;
  var keys = [], buttons = document.querySelectorAll('#keys button');
  for (var i = 0; i < buttons.length; i++) {
    var r = buttons[i].getBoundingClientRect();
    keys.push({label: buttons[i].getAttribute('aria-label') || buttons[i].textContent,
               x: r.x, y: r.y, w: r.width, h: r.height});
  }
  var digit = getComputedStyle(document.querySelector('#keys button[data-text]'));
  var enter = document.querySelector('#keys .enter');
  return {picture: {x: c.x + (c.width - w) / 2, y: c.y + (c.height - h) / 2, w: w, h: h}, keys: keys,
          shown: document.body.classList.contains('with-keys'), vw: innerWidth, vh: innerHeight,
          digitColour: digit.backgroundColor, enterColour: getComputedStyle(enter).backgroundColor,
          enterText: enter.textContent};
})()
"""


# True when two rectangles share a pixel.
def overlaps(a, b):
    return a["x"] < b["x"] + b["w"] and b["x"] < a["x"] + a["w"] and a["y"] < b["y"] + b["h"] and b["y"] < a["y"] + a["h"]


# Gives the page a phone's or a tablet's viewport (a mobile one, which pinch can zoom).
def phone(b, width, height):
    b.page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=2, mobile=True)


# Two fingers that start 40 px apart at (x, y) and spread to 300 px.
def pinch(b, x, y):
    points = lambda d: [{"x": x - d, "y": y, "id": 0}, {"x": x + d, "y": y, "id": 1}]
    b.page.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=points(20))
    for d in range(25, 150, 5):
        b.page.call("Input.dispatchTouchEvent", type="touchMove", touchPoints=points(d))
        time.sleep(0.016)
    b.page.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


# One finger from (x, y) down by dy, or held still for hold_s (the
# events carry the time they are sent at).
def drag(b, x, y, dy=0, hold_s=0.0):
    b.page.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}], timestamp=time.time())
    time.sleep(hold_s)
    for step in range(1, 11):
        if dy:
            b.page.call("Input.dispatchTouchEvent", type="touchMove", touchPoints=[{"x": x, "y": y + dy * step / 10}],
                        timestamp=time.time())
            time.sleep(0.016)
    b.page.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[], timestamp=time.time())


# Taps the middle of an element of the page.
def tap_element(b, selector):
    r = b.eval(f"(function () {{ var r = document.querySelector('{selector}').getBoundingClientRect();"
               " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
    b.tap(r[0], r[1])


# Checks the row in one viewport: shown, inside, large enough, off the picture.
def check_row(g, where):
    check(g["shown"], f"{where}: the key row is not shown")
    for k in g["keys"]:
        check(k["w"] >= 44 and k["h"] >= 44, f"{where}: key {k['label']} is {k['w']:.0f}x{k['h']:.0f}")
        inside = 0 <= k["x"] and k["x"] + k["w"] <= g["vw"] and 0 <= k["y"] and k["y"] + k["h"] <= g["vh"]
        check(inside, f"{where}: key {k['label']} is outside the {g['vw']}x{g['vh']} viewport: {k}")
        check(not overlaps(k, g["picture"]), f"{where}: key {k['label']} lies over the picture {g['picture']}")


# Runs the checks on addition's and comparing's pages.
def main():
    opts = options()
    lessons = Lessons(opts)

    # Gestures, the row in four viewports, the toggle, then taps through addition's pages.
    def body():
        pages = lessons.pages_before_game("addition")
        with Browser(390, 844, touch=True) as b:
            phone(b, 390, 844)
            b.goto(file_url(opts.site, "addition.html"))
            b.wait_for(at_wait(1), what="the title page")
            b.eval("window.menus = 0; document.addEventListener('contextmenu', function (e) {"
                   " if (!e.defaultPrevented) menus++; }); true")
            pinch(b, 195, 150)
            drag(b, 195, 100, dy=400)                          # a swipe down: pull-to-refresh, scroll
            drag(b, 100, 150, hold_s=1.0)                      # a long press on the picture
            drag(b, 60, 700, hold_s=1.0)                       # and on a key
            for x, y in ((195, 150), (60, 700)):
                b.page.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="right", clickCount=1)
                b.page.call("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="right", clickCount=1)
            time.sleep(0.5)
            after = b.eval("[visualViewport.scale, scrollY, visualViewport.offsetTop, String(getSelection()),"
                           " menus, LessonPage.state.inputWaits, LessonPage.queue.length]")
            check(after[0] == 1, f"a pinch zoomed the page {after[0]}x")
            check(after[1] == 0 and after[2] == 0, f"a swipe scrolled the page: {after[1:3]}")
            check(after[3] == "", f"text selected: {after[3]!r}")
            check(after[4] == 0, f"{after[4]} menus opened")
            check(after[5] == 1 and after[6] == 0, f"the gestures gave keys: wait {after[5]}, {after[6]} queued")

            for width, height in VIEWPORTS:
                phone(b, width, height)
                time.sleep(0.2)
                g = b.eval(GEOMETRY)
                check_row(g, f"{width}x{height}")
                if (width, height) == (768, 1024):
                    check(min(k["h"] for k in g["keys"]) > 58, f"the tablet's keys stay small: {g['keys'][0]}")
            check(g["enterColour"] != g["digitColour"], f"Enter looks like a digit ({g['enterColour']})")
            check("\u21b5" in g["enterText"], f"Enter has no return arrow: {g['enterText']!r}")

            phone(b, 390, 844)
            tap_element(b, "#show-keys")
            b.wait_for("!document.body.classList.contains('with-keys')", timeout=5, what="the row hidden")
            drag(b, 195, 500, hold_s=0.7)                      # a touch (not a tap) below the picture
            time.sleep(0.3)
            check(not b.eval("document.body.classList.contains('with-keys')"), "a touch showed the hidden row")
            tap_element(b, "#show-keys")
            b.wait_for("document.body.classList.contains('with-keys')", timeout=5, what="the row shown again")

            for n in range(1, pages + 1):
                b.wait_for(at_wait(n), what=f"page {n}")
                b.tap(195, 150)                                # on the picture: Enter
            b.wait_for(at_wait(pages + 1), timeout=10, what="the first problem, after a tap on every page")
            check(not b.eval("LessonPage.state.lineWait"), "the game waits for Enter")
            b.tap(195, 150)
            time.sleep(0.5)
            check(b.eval(at_wait(pages + 1)) and b.eval("LessonPage.queue.length") == 0, "a tap in the game gave a key")
            check(not b.console_problems(), "; ".join(b.console_problems()))

        with Browser(320, 568, touch=True) as b:
            b.goto(file_url(opts.site, "comparing.html"))
            b.wait_for(at_wait(1), what="comparing's title page")
            for width, height in VIEWPORTS:
                phone(b, width, height)
                time.sleep(0.2)
                check_row(b.eval(GEOMETRY), f"comparing {width}x{height}")
        print(f"child: gestures change nothing; the row fits {VIEWPORTS}; it stays hidden; taps on {pages} pages are Enter")

    run_checks("child", body)


main()
