"""The web edition from a loopback web server (127.0.0.1 only) and inside
an <iframe> on a teacher's page:
  - a teacher's page, taller than the tab, holds addition.html?seed=N in
    an iframe: the lesson takes the keys once clicked, every wait's canvas is
    the headless picture, the keys the lesson takes never scroll the
    teacher's page, and after the fifth problem and Enter the frame shows
    the end; "Start again" starts the lesson anew;
  - nothing but the pages themselves is fetched (the lesson is one file:
    its program is a data: address inside it);
  - the lesson page opened straight from the server, and the teacher's
    page from disk (file://), show the title page and take Enter.

    test_serve.py --build BUILD --site SITE"""
import functools
import http.server
import os
import shutil
import threading

from webtest import Browser, Lessons, at_wait, check, file_url, options, run_checks

SEED = 31337

TEACHER = """<!doctype html>
<html><head><meta charset="utf-8"><title>Class 1B</title><link rel="icon" href="data:,"></head>
<body style="margin:0">
<h1>Today: adding</h1>
<p>Play the lesson below.</p>
<iframe id="lesson" src="addition.html?seed=%d" title="Addition lesson" allow="fullscreen; autoplay"
        style="width:640px; height:520px; border:0"></iframe>
<div style="height:3000px">The rest of the page.</div>
</body></html>
""" % SEED


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    # Keeps the server quiet.
    def log_message(self, *args):
        pass


# Clicks the lesson in the iframe beside its buttons (not on the picture,
# where a click on a page that waits for Enter is Enter).
def click_beside_buttons(b, frame):
    f = b.eval("(function () { var r = document.getElementById('lesson').getBoundingClientRect();"
               " return [r.x, r.y]; })()")
    s = b.eval("(function () { var r = document.getElementById('side').getBoundingClientRect();"
               " return [r.x + 2, r.y + r.height / 2]; })()", frame)
    b.click(f[0] + s[0], f[1] + s[1])


# Serves a copy of --site on 127.0.0.1 and runs the checks.
def main():
    opts = options()
    lessons = Lessons(opts)
    work = os.path.join(opts.out, "serve")
    root = os.path.join(work, "www")
    shutil.rmtree(root, ignore_errors=True)
    shutil.copytree(opts.site, root)
    with open(os.path.join(root, "teacher.html"), "w") as f:
        f.write(TEACHER)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=root))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}/"

    # The iframe run, then the page over http, then the teacher's page from disk.
    def body():
        keys, pictures, _ = lessons.whole_run("addition", SEED, work)
        with Browser(800, 600) as b:
            b.page.call("Network.enable")
            b.goto(base + "teacher.html")
            b.wait_for("document.readyState === 'complete'", what="the teacher's page")
            frame = b.frame_context("addition.html")
            b.wait_for(at_wait(1), context=frame, what="the title page in the iframe")
            # Embedded, the lesson takes the keys once it is clicked (here
            # beside its buttons, not on the picture, where a click is Enter).
            click_beside_buttons(b, frame)
            for n, (key, reference) in enumerate(zip(keys, pictures), start=1):
                b.wait_for(at_wait(n), timeout=30, context=frame, what=f"wait {n} in the iframe")
                actual = os.path.join(work, f"iframe-{n:03d}.png")
                b.canvas_png(actual, context=frame)
                same, why = lessons.same_picture(actual, reference, f"iframe wait {n}")
                check(same, why)
                b.type_char(key)
                if n == 1:
                    for key_name, code, text, vk in ((" ", "Space", " ", 32), ("ArrowDown", "ArrowDown", None, 40),
                                                     ("PageDown", "PageDown", None, 34), ("End", "End", None, 35)):
                        b.key(key_name, code, text, 0, vk)
            check(b.eval("window.scrollY") == 0, f"the teacher's page scrolled to {b.eval('window.scrollY')}")
            state = b.wait_for("LessonPage.state.ended && LessonPage.state", context=frame, what="the end")
            check(state["exitCode"] == 0, f"exit code {state['exitCode']}")
            over = b.eval("document.getElementById('over').getClientRects().length > 0 &&"
                          " document.getElementById('screen').getClientRects().length === 0", frame)
            check(over, "the frame does not show the end")
            requested = sorted({e["params"]["request"]["url"].split("?")[0] for e in b.page.events
                                if e["method"] == "Network.requestWillBeSent"
                                and not e["params"]["request"]["url"].startswith("data:")})
            check(requested == [base + "addition.html", base + "teacher.html"], f"fetched {requested}")
            b.eval("document.getElementById('again').click(); true", frame)
            frame = None
            b.wait_for("document.querySelector('iframe').contentWindow.LessonPage &&"
                       " document.querySelector('iframe').contentWindow.LessonPage.state.inputWaits === 1 &&"
                       " !document.querySelector('iframe').contentWindow.LessonPage.state.ended",
                       what="the lesson started again")

            # The lesson page straight from the server.
            b.goto(base + "addition.html?seed=%d" % SEED)
            b.wait_for(at_wait(1), what="the title page over http")
            actual = os.path.join(work, "http-title.png")
            b.canvas_png(actual)
            same, why = lessons.same_picture(actual, pictures[0], "http title")
            check(same, why)
            b.type_char("\r")
            b.wait_for(at_wait(2), what="the first page over http")
            check(not b.console_problems(), "; ".join(b.console_problems()))

            # The teacher's page from disk: each file is its own origin.
            b.goto(file_url(root, "teacher.html"))
            b.wait_for("document.readyState === 'complete'", what="the teacher's page from disk")
            frame = b.frame_context("addition.html")
            b.wait_for(at_wait(1), context=frame, what="the title page in the iframe from disk")
            click_beside_buttons(b, frame)
            b.type_char("\r")
            b.wait_for(at_wait(2), context=frame, what="Enter in the iframe from disk")
            actual = os.path.join(work, "file-iframe-2.png")
            b.canvas_png(actual, context=frame)
            same, why = lessons.same_picture(actual, pictures[1], "file iframe page 1")
            check(same, why)
        print(f"served on {base}: {len(keys)} pictures in the iframe, the end, start again; fetched {requested}")

    try:
        run_checks("serve", body)
    finally:
        server.shutdown()


main()
