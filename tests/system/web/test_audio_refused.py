"""A browser whose audio cannot start, in headless chromium: when
`new AudioContext()` throws, and when the context's resume() is refused,
the lesson plays silently and takes every key: Enter goes through the
pages, a wrong answer shows the problem again after its pause, the right
one goes on, and no exception or unhandled rejection reaches the console.

    test_audio_refused.py --build BUILD --site SITE"""
import os

from webtest import Browser, Lessons, at_wait, check, file_url, options, run_checks

SEED = 5

# Each way the audio is refused, as a script run before the page's own.
REFUSALS = {
    "no context": "window.AudioContext = window.webkitAudioContext = function () {"
                  " throw new DOMException('refused', 'NotAllowedError'); };",
    "resume refused": "(function () { var AC = window.AudioContext;"
                      " AC.prototype.resume = function () {"
                      " return Promise.reject(new DOMException('refused', 'NotAllowedError')); }; })();",
}


# Plays addition to its second problem under each refusal.
def main():
    opts = options()
    lessons = Lessons(opts)
    work = os.path.join(opts.out, "audio-refused")
    os.makedirs(work, exist_ok=True)

    # One run a refusal: pages, a wrong answer, the right one.
    def body():
        _, _, answers = lessons.whole_run("addition", SEED, work)
        pages = lessons.pages_before_game("addition")
        right, wrong = answers[0]
        for name, script in REFUSALS.items():
            with Browser(800, 600) as b:
                b.page.call("Page.addScriptToEvaluateOnNewDocument", source=script)
                b.goto(file_url(opts.site, "addition.html", f"?seed={SEED}"))
                for n in range(1, pages + 1):
                    b.wait_for(at_wait(n), what=f"{name}: page {n}")
                    b.type_char("\r")
                n = pages + 1
                b.wait_for(at_wait(n), what=f"{name}: the first problem")
                for key in wrong:
                    b.type_char(key)
                n += len(wrong)
                b.wait_for(at_wait(n), timeout=15, what=f"{name}: the problem again after the wrong answer")
                for key in right:
                    b.type_char(key)
                n += len(right)
                b.wait_for(at_wait(n), timeout=15, what=f"{name}: the second problem")
                tones = b.eval("LessonPage.state.tones.map(function (t) { return t.hz; })")
                check(820 in tones and 120 in tones, f"{name}: the tones asked for {tones}")
                problems = b.console_problems()
                check(not problems, f"{name}: " + "; ".join(problems))
        print(f"audio refused ({', '.join(REFUSALS)}): {pages} pages, a wrong and a right answer, silently")

    run_checks("audio refused", body)


main()
