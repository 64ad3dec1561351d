"""Bad input to the web edition, in headless chromium:
  - a ?seed= that is not a whole number below 2^32 is ignored (the seed
    comes from the clock) and the lesson starts as usual; a good one is
    taken;
  - a few hundred keys mashed fast, of every kind, leave the tab
    responsive and free of errors, and the lesson still ends on
    Ctrl+Break with the end page (exit code 255).

    test_bad_input.py --build BUILD --site SITE"""
import os
import random
import time

from webtest import Browser, Lessons, at_wait, check, file_url, options, run_checks

BAD_SEEDS = ["abc", "-1", "1e3", "", "12abc", "%00", "4294967296", "99999999999", "0x10", "1.5", " 7",
             "%F0%9F%98%80"]
GOOD_SEEDS = {"0": 0, "4294967295": 4294967295, "0042": 42, "7&seed=x": 7}

# key, code, text, windowsVirtualKeyCode
MASH = [(str(d), f"Digit{d}", str(d), 48 + d) for d in range(10)] + [
    ("Enter", "Enter", "\r", 13), (" ", "Space", " ", 32), ("Backspace", "Backspace", None, 8),
    ("Tab", "Tab", None, 9), ("Escape", "Escape", None, 27), ("ArrowLeft", "ArrowLeft", None, 37),
    ("ArrowDown", "ArrowDown", None, 40), ("F1", "F1", None, 112), ("Home", "Home", None, 36),
    ("Delete", "Delete", None, 46), ("a", "KeyA", "a", 65), ("Z", "KeyZ", "Z", 90), ("é", "KeyE", "é", 69),
    ("€", "KeyE", "€", 69), ("<", "Comma", "<", 188), ("=", "Equal", "=", 187), ("Shift", "ShiftLeft", None, 16),
    ("Dead", "BracketLeft", None, 219), ("7", "Numpad7", "7", 103),
]


# Runs the checks on the pages of --site.
def main():
    opts = options()
    lessons = Lessons(opts)
    work = os.path.join(opts.out, "bad-input")
    os.makedirs(work, exist_ok=True)

    # The checks, in one browser.
    def body():
        ref = os.path.join(work, "ref")
        lessons.replay("subtraction", "", 1, ref)
        title = os.path.join(ref, "001.png")
        with Browser(800, 600) as b:
            for seed in BAD_SEEDS + list(GOOD_SEEDS):
                b.goto(file_url(opts.site, "subtraction.html", "?seed=" + seed))
                b.wait_for(at_wait(1), what=f"the title page with ?seed={seed}")
                taken = b.eval("LessonPage.seed()")
                check(taken == GOOD_SEEDS.get(seed, -1), f"?seed={seed} gave {taken}")
                actual = os.path.join(work, "title.png")
                b.canvas_png(actual)
                same, why = lessons.same_picture(actual, title, f"title with ?seed={seed}")
                check(same, why)
            print(f"seeds: {len(BAD_SEEDS)} bad ones ignored, {len(GOOD_SEEDS)} good ones taken")

            b.goto(file_url(opts.site, "comparing.html"))
            b.wait_for(at_wait(1), what="comparing's title page")
            rng = random.Random(1)
            t0 = time.monotonic()
            for _ in range(400):
                key, code, text, vk = rng.choice(MASH)
                b.key(key, code, text, 8 if key in "<Z" else 0, vk)
            mash_s = time.monotonic() - t0
            # The program chews through the queue (pauses, sounds) while the
            # tab stays responsive.
            worst = 0.0
            for _ in range(30):
                t = time.monotonic()
                b.eval("1")
                worst = max(worst, time.monotonic() - t)
                time.sleep(0.05)
            check(worst < 0.25, f"the tab answered in {worst:.3f} s")
            state = b.eval("LessonPage.state")
            check(state["inputWaits"] >= 2, f"the program is still on its title page")
            check(b.eval("LessonPage.queue.length") == 0, "keys left in the page's queue: the program did not take them")
            check(not b.console_problems(), "; ".join(b.console_problems()))
            b.key("Pause", "Pause", None, 2, 19)                # Ctrl+Pause
            state = b.wait_for("LessonPage.state.ended && LessonPage.state", timeout=10, what="the end after Ctrl+Break")
            check(state["exitCode"] == 255, f"exit code {state['exitCode']}")
            check(b.eval("document.getElementById('over').getClientRects().length > 0"), "no end page")
            check(not b.console_problems(), "; ".join(b.console_problems()))
        print(f"mash: 400 keys in {mash_s:.2f} s, {state['inputWaits']} waits, the tab answered within "
              f"{worst * 1000:.0f} ms, Ctrl+Break ended it with 255")

    run_checks("bad input", body)


main()
