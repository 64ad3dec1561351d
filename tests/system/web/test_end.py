"""The end of a lesson in the web edition, in headless chromium: a
finished lesson stays finished until a person chooses to start again.
  - the last Enter held down (the keyboard's repeats for 2.5 s) and an
    Enter typed ahead right behind it do not start the lesson again;
  - the end panel says in words that the lesson is done;
  - a fresh Enter once the panel has been there a moment starts it again,
    and so does a click on "Start again".

    test_end.py --build BUILD --site SITE"""
import os
import time

from webtest import Browser, Lessons, at_wait, check, file_url, options, run_checks

SEED = 12

ENTER = dict(key="Enter", code="Enter", text="\r", windowsVirtualKeyCode=13, unmodifiedText="\r")


# Plays the run's keys but the last Enter.
def play_to_exit_prompt(b, keys):
    for n, key in enumerate(keys[:-1], start=1):
        b.wait_for(at_wait(n), timeout=30, what=f"wait {n}")
        b.type_char(key)
    b.wait_for(at_wait(len(keys)), timeout=30, what="the exit prompt")


# True while the page is the same one (not started again).
def same_page(b):
    return b.eval("window.marker === 1 && LessonPage.state.ended")


# Plays counting to its end twice: a held Enter, then an Enter typed ahead.
def main():
    opts = options()
    lessons = Lessons(opts)
    work = os.path.join(opts.out, "end")
    os.makedirs(work, exist_ok=True)

    # The held Enter and the deliberate one, then the key typed ahead and the click.
    def body():
        keys, _, _ = lessons.whole_run("counting", SEED, work)
        url = file_url(opts.site, "counting.html", f"?seed={SEED}")
        with Browser(800, 600) as b:
            b.goto(url)
            play_to_exit_prompt(b, keys)
            b.eval("window.marker = 1")
            b.page.call("Input.dispatchKeyEvent", type="keyDown", **ENTER)
            b.wait_for("LessonPage.state.ended", timeout=10, what="the end")
            held_until = time.monotonic() + 2.5
            while time.monotonic() < held_until:               # the keyboard repeats a held key every 33 ms
                b.page.call("Input.dispatchKeyEvent", type="keyDown", autoRepeat=True, **ENTER)
                time.sleep(0.033)
            b.page.call("Input.dispatchKeyEvent", type="keyUp", key="Enter", code="Enter", windowsVirtualKeyCode=13)
            time.sleep(0.5)
            check(same_page(b), "a held Enter started the lesson again")
            text = b.eval("document.getElementById('over').innerText")
            check("All done!" in text and "over" in text, f"the end panel says {text!r}")
            b.type_char("\r")                                  # a fresh Enter, 3 s after the end
            b.wait_for("!window.marker && window.LessonPage && LessonPage.state.inputWaits === 1",
                       timeout=10, what="a deliberate Enter to start again")

            b.goto(url)
            play_to_exit_prompt(b, keys)
            b.eval("window.marker = 1")
            b.type_char("\r")
            b.type_char("\r")                                  # one Enter too many, typed ahead
            b.wait_for("LessonPage.state.ended", timeout=10, what="the end")
            b.type_char("\r")                                  # and another, just after the end
            time.sleep(0.5)
            check(same_page(b), "an Enter typed ahead started the lesson again")
            r = b.eval("(function () { var r = document.getElementById('again').getBoundingClientRect();"
                       " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
            b.click(r[0], r[1])
            b.wait_for("!window.marker && window.LessonPage && LessonPage.state.inputWaits === 1",
                       timeout=10, what="a click on Start again")
            check(not b.console_problems(), "; ".join(b.console_problems()))
        print(f"end: {len(keys)} keys; a held Enter and Enters typed ahead leave it ended; a fresh Enter and a click start again")

    run_checks("end", body)


main()
