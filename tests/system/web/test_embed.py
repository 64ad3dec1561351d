"""A lesson inside a class page (an iframe, with the index page's own
snippet), served on 127.0.0.1 to headless chromium:
  - at load the host page keeps its focus: a name field with autofocus
    gets what is typed, and the lesson no key;
  - once clicked, the lesson takes the keys, Tab included (it stays in the
    lesson), and tells how to leave (the hint is shown and describes the
    canvas);
  - Escape, then Tab, moves the focus on to the host page;
  - in a 768x1024 tab the snippet's frame holds the whole picture at the
    frame's width and the key row below it.

    test_embed.py --build BUILD --site SITE"""
import html
import os
import re
import shutil

from webtest import Browser, Server, at_wait, check, options, run_checks

HOST = """<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Class 1B</title><link rel="icon" href="data:,"></head>
<body>
<h1>Today: adding</h1>
<label>Your name <input id="name" autofocus></label>
%s
<a id="after" href="#done">After the lesson</a>
</body></html>
"""


# The iframe snippet of the index page's teacher's corner.
def snippet(site):
    with open(os.path.join(site, "index.html")) as f:
        text = f.read()
    return html.unescape(re.search(r'<pre id="snippet">(.*?)</pre>', text, re.S).group(1))


# Where the lesson is drawn and the key row lies, inside the frame, in host coordinates.
LAYOUT = """
(function () {
  var f = document.querySelector('iframe'), fr = f.getBoundingClientRect(), d = f.contentDocument;
  var c = d.getElementById('screen').getBoundingClientRect(), k = d.getElementById('keys').getBoundingClientRect();
  var s = Math.min(c.width / 640, c.height / 480);
  return {frame: [fr.width, fr.height], picture: [640 * s, 480 * s], keysBottom: k.bottom, keysTop: k.top,
          pictureBottom: c.top + (c.height + 480 * s) / 2};
})()
"""


# Serves the site with a class page that holds the snippet.
def main():
    opts = options()
    work = os.path.join(opts.out, "embed")
    root = os.path.join(work, "www")
    shutil.rmtree(root, ignore_errors=True)
    shutil.copytree(opts.site, root)
    with open(os.path.join(root, "class.html"), "w") as f:
        f.write(HOST % snippet(opts.site))

    # The focus at load, the click, Tab inside, Escape and Tab out, the frame's size.
    def body():
        with Server(root) as server, Browser(768, 1024) as b:
            b.goto(server.base + "class.html")
            b.wait_for("document.readyState === 'complete'", what="the class page")
            frame = b.frame_context("addition.html")
            b.wait_for(at_wait(1), context=frame, what="the title page in the frame")
            for ch in "sam\r":
                b.type_char(ch)
            check(b.eval("document.activeElement.id") == "name", f"the focus left the name field for "
                  f"{b.eval('document.activeElement.tagName')}")
            check(b.eval("document.getElementById('name').value") == "sam", "the name field did not get the keys")
            check(b.eval(at_wait(1), frame), "the lesson took a key typed into the host page")

            g = b.eval(LAYOUT)
            check(abs(g["picture"][0] - g["frame"][0]) < 1, f"the picture is {g['picture']} in a {g['frame']} frame")
            b.eval("LessonPage.showKeys(true); true", frame)
            g = b.eval(LAYOUT)
            check(g["keysTop"] >= g["pictureBottom"] - 1 and g["keysBottom"] <= g["frame"][1],
                  f"the key row does not fit below the picture: {g}")
            b.eval("LessonPage.showKeys(false); true", frame)

            side = b.eval("(function () { var f = document.querySelector('iframe').getBoundingClientRect(),"
                          " s = document.querySelector('iframe').contentDocument.getElementById('side')"
                          ".getBoundingClientRect(); return [f.x + s.x + 2, f.y + s.y + s.height / 2]; })()")
            b.click(side[0], side[1])
            hint = b.eval("(function () { var h = document.getElementById('leave-hint');"
                          " return h.getClientRects().length > 0 &&"
                          " document.getElementById('screen').getAttribute('aria-describedby') === 'leave-hint'"
                          " ? h.textContent : null; })()", frame)
            check(hint and "Esc" in hint and "Tab" in hint, f"the way out is not told: {hint!r}")
            b.eval("window.seen = []; window.addEventListener('keydown', function (e) {"
                   " seen.push([e.key, e.defaultPrevented]); }); true", frame)
            b.key("Tab", "Tab", None, 0, 9)
            b.type_char("\r")
            b.wait_for(at_wait(2), context=frame, what="Enter in the lesson once clicked")
            check(b.eval("seen", frame)[0] == ["Tab", True], f"Tab did not reach the lesson: {b.eval('seen', frame)}")
            check(b.eval("document.activeElement.tagName") == "IFRAME", "the focus left the lesson at Tab")

            b.key("Escape", "Escape", None, 0, 27)
            for tabs in range(1, 6):
                b.key("Tab", "Tab", None, 0, 9)
                if b.eval("document.activeElement.id") == "after":
                    break
            check(b.eval("document.activeElement.id") == "after", "Escape and Tab did not leave the lesson")
            check(b.eval(at_wait(2), frame), "the lesson took Escape or Tab as its key")
            check(not b.console_problems(), "; ".join(b.console_problems()))
        print(f"embed: the host keeps its focus; Tab stays in the lesson; Escape and {tabs} Tab(s) leave it; "
              f"the snippet's frame is {g['frame']}")

    run_checks("embed", body)


main()
