"""Keys in the web edition, in headless chromium on a US keyboard:
  - a key typed during a pause is kept and read after it, and does not cut
    the pause short (addition);
  - Shift+Comma gives '<' in comparing (the canvas shows what the headless
    backend shows after '<');
  - the keys that would scroll or move the page (Space, arrows, Page Down,
    End, Backspace, Tab) are taken by the lesson: the page never acts on
    them, and the title page stays as it is;
  - F11 and Alt+Enter switch full screen and reach no program;
  - a key without a character (F1: 0, then 59) and Ctrl+letter (Ctrl+B: 2)
    reach the program as on the desktop (the canvas after each is the
    headless picture after the same keyboard results);
  - a key held down (its auto-repeats) answers once.

    test_keys.py --build BUILD --site SITE"""
import os
import time

from webtest import US_KEYS, Browser, Lessons, at_wait, check, file_url, options, run_checks

SEED = 4242


# A right answer typed during the wrong answer's pause is read after it.
def typed_ahead(b, lessons, work):
    keys, pictures, answers = lessons.whole_run("addition", SEED, work)
    pages = lessons.pages_before_game("addition")
    (right, wrong) = answers[0]
    check(len(right) == 1 and len(wrong) == 1, f"addition answers {right!r} {wrong!r}")
    b.goto(file_url(lessons.site, "addition.html", f"?seed={SEED}"))
    for n in range(1, pages + 1):
        b.wait_for(at_wait(n), what=f"page {n}")
        b.type_char("\r")
    problem = pages + 1
    b.wait_for(at_wait(problem), what="the first problem")
    b.type_char(wrong)
    t_wrong = time.monotonic()
    # The buzz and the pause after "Sorry...try again": the program sleeps
    # on its clock, not at a wait for a key.
    b.wait_for("LessonPage.sleeping", what="the pause")
    time.sleep(0.3)
    check(b.eval("LessonPage.state.inputWaits") == problem, "the pause ended at once")
    b.type_char(right)
    # The key is read after the pause (the wait for it finds it queued),
    # then the right answer's cue and pause, then the second problem.
    b.wait_for(at_wait(problem + 2), timeout=15, what="the second problem")
    elapsed = time.monotonic() - t_wrong
    check(elapsed >= 3.8, f"second problem {elapsed:.2f} s after the wrong key: a pause was cut short")
    actual = os.path.join(work, "typed-ahead.png")
    b.canvas_png(actual)
    same, why = lessons.same_picture(actual, pictures[problem + 1], "typed ahead")
    check(same, why)
    print(f"typed ahead: read after the pause, second problem {elapsed:.2f} s after the wrong key")


# Shift+Comma answers comparing's first problem with '<'.
def shift_comma(b, lessons, work):
    program = "comparing"
    pages = lessons.pages_before_game(program)
    keys = "\r" * pages + "<"
    ref = os.path.join(work, "ref-comparing")
    lessons.replay(program, keys.replace("\r", "\\r"), SEED, ref)
    pictures = sorted(os.listdir(ref))
    b.goto(file_url(lessons.site, program + ".html", f"?seed={SEED}"))
    for n in range(1, pages + 1):
        b.wait_for(at_wait(n), what=f"comparing page {n}")
        b.type_char("\r")
    b.wait_for(at_wait(pages + 1), what="comparing's first problem")
    b.key("<", "Comma", "<", 8, 188)                           # Shift+Comma
    b.wait_for(at_wait(pages + 2), timeout=15, what="the wait after '<'")
    actual = os.path.join(work, "shift-comma.png")
    b.canvas_png(actual)
    same, why = lessons.same_picture(actual, os.path.join(ref, pictures[pages + 1]), "after Shift+Comma")
    check(same, why)
    print("Shift+Comma: the program read '<'")


# The keys that would act on the page are the lesson's; F11 and Alt+Enter are full screen's.
def page_keys(b, lessons, work):
    b.goto(file_url(lessons.site, "counting.html"))
    b.wait_for(at_wait(1), what="the title page")
    # A listener after the page's own sees whether it took each key.
    b.eval("window.seen = []; window.addEventListener('keydown', function (e) {"
           " seen.push([e.key, e.defaultPrevented]); }); true")
    taken = [(" ", "Space", " ", 32), ("ArrowDown", "ArrowDown", None, 40), ("PageDown", "PageDown", None, 34),
             ("End", "End", None, 35), ("Backspace", "Backspace", None, 8), ("Tab", "Tab", None, 9),
             ("ArrowUp", "ArrowUp", None, 38), ("F3", "F3", None, 114)]
    for key, code, text, vk in taken:
        b.key(key, code, text, 0, vk)
    seen = b.eval("seen")
    check(len(seen) == len(taken), f"keydown events seen: {seen}")
    for key, prevented in seen:
        check(prevented, f"{key!r} was left to the page")
    check(b.eval("document.activeElement === document.body"), "the focus moved")
    time.sleep(0.2)
    check(b.eval(at_wait(1)), "the title page's ReadLn returned")
    actual = os.path.join(work, "title-after-keys.png")
    b.canvas_png(actual)
    ref = os.path.join(work, "ref-title")
    lessons.replay("counting", "", 1, ref)
    same, why = lessons.same_picture(actual, os.path.join(ref, "001.png"), "title after page keys")
    check(same, why)
    # Full screen: F11, then Alt+Enter back; neither reaches the program.
    b.key("F11", "F11", None, 0, 122)
    b.wait_for("!!document.fullscreenElement", timeout=30, what="full screen after F11")
    b.key("Enter", "Enter", "\r", 1, 13)                       # Alt+Enter
    b.wait_for("!document.fullscreenElement", timeout=30, what="a window after Alt+Enter")
    time.sleep(0.2)
    check(b.eval(at_wait(1)) and b.eval("LessonPage.queue.length") == 0, "F11 or Alt+Enter reached the program")
    print("page keys: Space, arrows, Page Down, End, Backspace, Tab, F3 taken; F11 and Alt+Enter switch full screen")


# F1 and Ctrl+B give the program the results they give on the desktop.
def desktop_results(b, lessons, work):
    program = "subtraction"
    pages = lessons.pages_before_game(program)
    ref = os.path.join(work, "ref-results")
    lessons.replay(program, "\\r" * pages + "\\0;\\x02", SEED, ref)
    pictures = sorted(os.listdir(ref))
    b.goto(file_url(lessons.site, program + ".html", f"?seed={SEED}"))
    for n in range(1, pages + 1):
        b.wait_for(at_wait(n), what=f"{program} page {n}")
        b.type_char("\r")
    # F1 gives two results at once: 0 is read at the first problem's wait,
    # 59 at the next one, at once; the wait after that takes Ctrl+B.
    b.wait_for(at_wait(pages + 1), timeout=15, what="the first problem")
    b.key("F1", "F1", None, 0, 112)
    b.wait_for(at_wait(pages + 3), timeout=15, what="the wait after 0 and 59")
    b.key("b", "KeyB", None, 2, 66)                            # Ctrl+B
    b.wait_for(at_wait(pages + 4), timeout=15, what="the wait after Ctrl+B")
    actual = os.path.join(work, "after-results.png")
    b.canvas_png(actual)
    same, why = lessons.same_picture(actual, os.path.join(ref, pictures[pages + 3]), "after F1 and Ctrl+B")
    check(same, why)
    print("F1 and Ctrl+B: the program read 0, 59 and 2")


# A wrong answer held down, with ten auto-repeats, answers once.
def held_key(b, lessons, work):
    program = "counting"
    keys, pictures, answers = lessons.whole_run(program, SEED, work)
    pages = lessons.pages_before_game(program)
    right, wrong = answers[0]
    b.goto(file_url(lessons.site, program + ".html", f"?seed={SEED}"))
    for n in range(1, pages + 1):
        b.wait_for(at_wait(n), what=f"{program} page {n}")
        b.type_char("\r")
    b.wait_for(at_wait(pages + 1), timeout=15, what="the first problem")
    key, code, vk, _, text = US_KEYS[wrong]
    b.key(key, code, text, 0, vk, repeats=10)
    b.wait_for(at_wait(pages + 2), timeout=15, what="the problem again after the wrong answer")
    time.sleep(3)                                              # longer than another wrong answer would take
    check(b.eval(at_wait(pages + 2)), f"the held key answered more than once: {b.eval('LessonPage.state.inputWaits')}")
    actual = os.path.join(work, "after-held.png")
    b.canvas_png(actual)
    same, why = lessons.same_picture(actual, pictures[pages + 1], "after a held key")
    check(same, why)
    print(f"held key: {wrong!r} with ten repeats answered once")


# Runs the checks, one browser for all.
def main():
    opts = options()
    lessons = Lessons(opts)
    work = os.path.join(opts.out, "keys")
    os.makedirs(work, exist_ok=True)

    # The checks in turn, in one browser.
    def body():
        with Browser(800, 600) as b:
            page_keys(b, lessons, work)
            shift_comma(b, lessons, work)
            typed_ahead(b, lessons, work)
            desktop_results(b, lessons, work)
            held_key(b, lessons, work)
            check(not b.console_problems(), "; ".join(b.console_problems()))

    run_checks("keys", body)


main()
