"""The sound setting of the web edition, in headless chromium:
  - the speaker button switches normal, quiet, off and back, tells its
    state to screen readers, and the choice holds across a reload;
  - ?sound=quiet plays the buzz at a fifth of the normal level;
  - ?sound=off makes no audio at all, and the pause after a wrong and a
    right answer is as long as ever (two seconds).

    test_sound_setting.py --build BUILD --site SITE"""
import os
import time

from webtest import Browser, Lessons, at_wait, check, file_url, options, run_checks

SEED = 77


# Plays addition's pages by Enter; the number of the first problem's wait.
def to_first_problem(b, pages):
    for n in range(1, pages + 1):
        b.wait_for(at_wait(n), what=f"page {n}")
        b.type_char("\r")
    b.wait_for(at_wait(pages + 1), what="the first problem")
    return pages + 1


# Types an answer and times the wait until the next one.
def answer_and_time(b, keys, next_wait):
    t0 = time.monotonic()
    for key in keys:
        b.type_char(key)
    b.wait_for(at_wait(next_wait), timeout=15, what=f"wait {next_wait}")
    return time.monotonic() - t0


# The button's three states and a reload, then ?sound=quiet and ?sound=off.
def main():
    opts = options()
    lessons = Lessons(opts)
    work = os.path.join(opts.out, "sound-setting")
    os.makedirs(work, exist_ok=True)

    # Each part in one browser (one profile: the choice is kept in it).
    def body():
        _, _, answers = lessons.whole_run("addition", SEED, work)
        right, wrong = answers[0]
        pages = lessons.pages_before_game("addition")
        url = file_url(opts.site, "addition.html", f"?seed={SEED}")
        with Browser(800, 600) as b:
            b.goto(url)
            b.wait_for(at_wait(1), what="the title page")
            seen = []
            for _ in range(3):
                seen.append(b.eval("[LessonPage.state.sound, document.getElementById('sound').getAttribute('aria-label')]"))
                b.eval("document.getElementById('sound').click(); true")
            check(seen == [["normal", "Sound: normal"], ["quiet", "Sound: quiet"], ["off", "Sound: off"]],
                  f"the button went {seen}")
            b.eval("document.getElementById('sound').click(); true")  # normal again: one click makes it quiet
            b.page.call("Page.reload")
            b.wait_for(at_wait(1), what="the title page reloaded")
            check(b.eval("LessonPage.state.sound") == "quiet", f"after a reload: {b.eval('LessonPage.state.sound')}")

            b.goto(url + "&sound=quiet")
            n = to_first_problem(b, pages)
            for key in wrong:
                b.type_char(key)
            b.wait_for("LessonPage.tone === 120", timeout=5, what="the buzz")
            time.sleep(0.1)
            level = b.eval("[LessonPage.audio.gain.gain.value, LessonPage.level]")
            check(abs(level[0] - level[1] * 0.2) < 0.002, f"quiet buzz at {level[0]:.4f} of {level[1]:.4f}")

            b.goto(url + "&sound=off")
            n = to_first_problem(b, pages)
            wrong_s = answer_and_time(b, wrong, n + len(wrong))
            right_s = answer_and_time(b, right, n + len(wrong) + len(right))
            check(b.eval("LessonPage.audio === null"), "audio made with the sound off")
            tones = b.eval("LessonPage.state.tones.map(function (t) { return t.hz; })")
            check(120 in tones and 820 in tones, f"the tones the program asked for: {tones}")
            check(wrong_s >= 1.9 and right_s >= 1.9, f"pauses with the sound off: {wrong_s:.2f} s, {right_s:.2f} s")
            check(not b.console_problems(), "; ".join(b.console_problems()))
        print(f"sound setting: {seen[0][0]}, {seen[1][0]}, {seen[2][0]}, kept; quiet at {level[0]:.4f};"
              f" off silent, pauses {wrong_s:.2f} s and {right_s:.2f} s")

    run_checks("sound setting", body)


main()
