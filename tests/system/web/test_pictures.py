"""One lesson page of the web edition, opened from disk with ?seed=N and
typed through on a US keyboard as a child would ('<' is Shift+Comma): at
every wait for a key or for Enter (each lesson page, the game intro, the
problems, a wrong and a right answer, the exit page) the canvas must be,
pixel for pixel, the headless backend's picture for the same keys and
seed. After the last Enter the page shows that the lesson is over.

    test_pictures.py --build BUILD --site SITE PROGRAM"""
import os

from webtest import Browser, Lessons, at_wait, check, file_url, options, run_checks

SEED = 20261224


# Runs the check for the program named on the command line.
def main():
    opts = options()
    program = opts.rest[0]
    lessons = Lessons(opts)
    work = os.path.join(opts.out, program)
    os.makedirs(work, exist_ok=True)

    # Types the whole run, comparing the canvas at every wait.
    def body():
        keys, pictures, _ = lessons.whole_run(program, SEED, work)
        with Browser(800, 600) as b:
            b.goto(file_url(opts.site, program + ".html", f"?seed={SEED}"))
            for n, (key, reference) in enumerate(zip(keys, pictures), start=1):
                b.wait_for(at_wait(n), timeout=30, what=f"wait {n} of {program}")
                actual = os.path.join(work, f"canvas-{n:03d}.png")
                b.canvas_png(actual)
                same, why = lessons.same_picture(actual, reference, f"{program} wait {n}")
                check(same, f"{why} (reference {reference})")
                b.type_char(key)
            state = b.wait_for("LessonPage.state.ended && LessonPage.state", what="the end of the lesson")
            check(state["exitCode"] == 0, f"exit code {state['exitCode']}")
            shown = b.eval("[getComputedStyle(document.getElementById('over')).display,"
                           " document.getElementById('screen').getClientRects().length,"
                           " document.getElementById('over').innerText]")
            check(shown[0] != "none" and "over" in shown[2], f"end panel not shown: {shown}")
            check(shown[1] == 0, "the canvas is still shown after the end")
            check(not b.console_problems(), "; ".join(b.console_problems()))
        print(f"{program}: {len(keys)} pictures equal the headless ones")

    run_checks(f"pictures {program}", body)


main()
