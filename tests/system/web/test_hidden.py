"""A hidden web edition costs nothing and goes on where it was: addition
is hidden (another tab in front) right after a wrong answer, while its
buzz sounds and its pause runs, for a minute (WEB_HIDDEN_SECONDS). While
hidden the page's sleep is never woken (no timer fires), the audio is
suspended and the renderer's processor time stays under 1 % of the time;
shown again, the pause ends at once (its time is over), the buzz with
it, the same problem waits, and the right answer's beep sounds and leads
to the next problem as in the headless run.

    test_hidden.py --build BUILD --site SITE"""
import os
import time

from webtest import Browser, Lessons, at_wait, check, file_url, options, run_checks

SEED = 5150
HIDDEN_S = float(os.environ.get("WEB_HIDDEN_SECONDS", "60"))


# Runs the check on addition's page.
def main():
    opts = options()
    lessons = Lessons(opts)
    work = os.path.join(opts.out, "hidden")
    os.makedirs(work, exist_ok=True)

    # Plays to the first wrong answer, hides the page, shows it again.
    def body():
        keys, pictures, answers = lessons.whole_run("addition", SEED, work)
        pages = lessons.pages_before_game("addition")
        right, wrong = answers[0]
        with Browser(800, 600) as b:
            b.goto(file_url(opts.site, "addition.html", f"?seed={SEED}"))
            for n in range(1, pages + 1):
                b.wait_for(at_wait(n), what=f"page {n}")
                b.type_char("\r")
            n = pages + 1
            b.wait_for(at_wait(n), what="the first problem")
            for key in wrong:
                b.wait_for(at_wait(n), timeout=15, what=f"wait {n}")
                b.type_char(key)
                n += 1
            b.wait_for("LessonPage.tone === 120", timeout=30, what="the buzz")
            other = b.browser.call("Target.createTarget", url="about:blank")["targetId"]
            b.wait_for("document.hidden", timeout=30, what="the page hidden")
            before = b.eval("[LessonPage.state.wakeups, LessonPage.audio.ctx.state, LessonPage.state.inputWaits]")
            cpu0, t0 = b.cpu().get("renderer", 0.0), time.monotonic()
            time.sleep(HIDDEN_S)
            cpu1, t1 = b.cpu().get("renderer", 0.0), time.monotonic()
            after = b.eval("[LessonPage.state.wakeups, LessonPage.audio.ctx.state, LessonPage.state.inputWaits]")
            share = (cpu1 - cpu0) / (t1 - t0)
            print(f"hidden {t1 - t0:.1f} s: renderer CPU {cpu1 - cpu0:.3f} s ({share * 100:.2f} %), "
                  f"wake-ups {after[0] - before[0]}, audio {after[1]}")
            check(after[0] == before[0], f"the sleep was woken {after[0] - before[0]} times while hidden")
            check(after[1] == "suspended", f"audio {after[1]} while hidden")
            check(after[2] == before[2], "the program went on while hidden")
            check(share < 0.01, f"renderer CPU {share * 100:.2f} % while hidden")
            b.browser.call("Target.activateTarget", targetId=b.target_id)
            b.browser.call("Target.closeTarget", targetId=other)
            b.wait_for("!document.hidden", timeout=30, what="the page shown again")
            b.wait_for("LessonPage.tone === 0", timeout=2, what="the buzz ended (its time is over)")
            b.wait_for(at_wait(n), timeout=10, what="the same problem again")
            for key in right:
                b.wait_for(at_wait(n), timeout=15, what=f"wait {n}")
                b.type_char(key)
                n += 1
            b.wait_for("LessonPage.tone === 820 && LessonPage.audio.ctx.state === 'running'", timeout=30,
                       what="the right answer's beep sounding")
            b.wait_for(at_wait(n), timeout=15, what="the second problem")
            actual = os.path.join(work, "after-hidden.png")
            b.canvas_png(actual)
            same, why = lessons.same_picture(actual, pictures[n - 1], "after the hidden minute")
            check(same, why)
            check(not b.console_problems(), "; ".join(b.console_problems()))

    run_checks("hidden", body)


main()
