"""The touch key row of the web edition, with touches sent to headless
chromium: hidden at first where there is a mouse, it appears at the first
touch (on the title page that touch is Enter too), beside the picture in
a wide tab and below it in a tall one, never over the picture; its keys are large enough for a finger; taps on it go
through the pages and answer a problem (the canvas then equals the
headless picture), and they start the audio; its button hides it again.
On a device with only a coarse pointer (emulated touch screen) it is
there from the start; comparing's row also has '<', '=', '>'.

    test_touch.py --build BUILD --site SITE"""
import os

from webtest import Browser, Lessons, at_wait, check, file_url, options, run_checks

SEED = 99

# The rectangles (x, y, w, h) of the picture inside the canvas (object-fit:
# contain keeps 4:3) and of each key of the row, in CSS pixels.
GEOMETRY = """
(function () {
  var c = document.getElementById('screen').getBoundingClientRect();
  var s = Math.min(c.width / 640, c.height / 480), w = 640 * s, h = 480 * s;
  var keys = [], buttons = document.querySelectorAll('#keys button');
  for (var i = 0; i < buttons.length; i++) {
    var r = buttons[i].getBoundingClientRect();
    keys.push({label: buttons[i].getAttribute('aria-label') || buttons[i].textContent, x: r.x, y: r.y, w: r.width, h: r.height});
  }
  return {picture: {x: c.x + (c.width - w) / 2, y: c.y + (c.height - h) / 2, w: w, h: h}, keys: keys,
          shown: document.body.classList.contains('with-keys'), vw: innerWidth, vh: innerHeight};
})()
"""


# True when two rectangles share a pixel.
def overlaps(a, b):
    return a["x"] < b["x"] + b["w"] and b["x"] < a["x"] + a["w"] and a["y"] < b["y"] + b["h"] and b["y"] < a["y"] + a["h"]


# Checks the key row: shown, large keys, beside or below the picture and never over it.
def check_layout(g, beside):
    check(g["shown"], "the key row is not shown")
    p = g["picture"]
    check(abs(p["w"] / p["h"] - 4 / 3) < 0.01, f"picture {p}")
    for k in g["keys"]:
        check(k["w"] >= 44 and k["h"] >= 44, f"key {k['label']} is {k['w']:.0f}x{k['h']:.0f}")
        check(not overlaps(k, p), f"key {k['label']} lies over the picture {p}")
        inside = 0 <= k["x"] and k["x"] + k["w"] <= g["vw"] and 0 <= k["y"] and k["y"] + k["h"] <= g["vh"]
        check(inside, f"key {k['label']} is outside the tab: {k}")
        if beside:
            check(k["x"] >= p["x"] + p["w"] - 1, f"key {k['label']} not beside the picture")
        else:
            check(k["y"] >= p["y"] + p["h"] - 1, f"key {k['label']} not below the picture")


# Taps the key of the row with that label.
def tap_key(b, label):
    keys = b.eval(GEOMETRY)["keys"]
    k = next(k for k in keys if k["label"] == label)
    b.tap(k["x"] + k["w"] / 2, k["y"] + k["h"] / 2)


# Runs the checks on the pages of --site.
def main():
    opts = options()
    lessons = Lessons(opts)
    work = os.path.join(opts.out, "touch")
    os.makedirs(work, exist_ok=True)

    # Taps through addition to its second problem, then looks at the row in a tall tab and in comparing.
    def body():
        keys, pictures, answers = lessons.whole_run("addition", SEED, work)
        pages = lessons.pages_before_game("addition")
        right = answers[0][0]
        with Browser(1024, 600) as b:
            b.goto(file_url(opts.site, "addition.html", f"?seed={SEED}"))
            b.wait_for(at_wait(1), what="the title page")
            check(not b.eval("document.body.classList.contains('with-keys')"), "the row is there before a touch")
            b.tap(300, 300)                                    # a touch on the picture shows the row
            b.wait_for("document.body.classList.contains('with-keys')", timeout=30, what="the key row")
            check_layout(b.eval(GEOMETRY), beside=True)
            labels = [k["label"] for k in b.eval(GEOMETRY)["keys"]]
            check(labels == [str(d) for d in range(1, 10)] + ["0", "Enter"], f"keys {labels}")
            b.wait_for(at_wait(2), timeout=10, what="the tap on the title page as Enter")
            for n in range(2, pages + 1):
                b.wait_for(at_wait(n), what=f"page {n}")
                tap_key(b, "Enter")
            # The audio clock has run: a tap started it (the page suspends it
            # again 150 ms into a silence, so its state now says little).
            b.wait_for("LessonPage.audio !== null && LessonPage.audio.ctx.currentTime > 0", timeout=30,
                       what="the taps to start the audio")
            b.wait_for(at_wait(pages + 1), what="the first problem")
            for n, key in enumerate(right, start=pages + 1):
                b.wait_for(at_wait(n), timeout=15, what=f"wait {n}")
                tap_key(b, key)
            n = pages + 1 + len(right)
            b.wait_for(at_wait(n), timeout=15, what="the second problem")
            # The whole run's keys begin with a wrong answer: compare with a
            # run of the taps' own keys.
            ref = os.path.join(work, "ref-taps")
            lessons.replay("addition", "\\r" * pages + right, SEED, ref)
            actual = os.path.join(work, "after-taps.png")
            b.canvas_png(actual)
            same, why = lessons.same_picture(actual, os.path.join(ref, sorted(os.listdir(ref))[n - 1]), "after taps")
            check(same, why)
            # A tall tab: the row goes below the picture.
            b.resize(600, 900)
            check_layout(b.eval(GEOMETRY), beside=False)
            # Its button hides it, and shows it again.
            show = b.eval("(function () { var r = document.getElementById('show-keys').getBoundingClientRect();"
                          " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
            b.tap(show[0], show[1])
            b.wait_for("!document.body.classList.contains('with-keys')", timeout=30, what="the row hidden")
            check(b.eval("LessonPage.queue.length") == 0, "the row's button sent a key")
            check(not b.console_problems(), "; ".join(b.console_problems()))
        with Browser(600, 900, touch=True) as b:
            b.goto(file_url(opts.site, "comparing.html"))
            b.wait_for(at_wait(1), what="comparing's title page")
            check(b.eval("matchMedia('(pointer: coarse)').matches && !matchMedia('(any-pointer: fine)').matches"),
                  "the emulated touch screen is not the only pointer")
            check(b.eval("document.body.classList.contains('with-keys')"), "no row at the start on a touch screen")
            labels = [k["label"] for k in b.eval(GEOMETRY)["keys"]]
            check(labels[-3:] == ["<", "=", ">"], f"comparing's keys {labels}")
            check_layout(b.eval(GEOMETRY), beside=False)
        print(f"touch: {pages} pages and the answer {right} tapped; row beside (1024x600) and below (600x900); there at once on a touch screen")

    run_checks("touch", body)


main()
