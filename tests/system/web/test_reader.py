"""What a screen reader hears of the web edition, in headless chromium:
the page mirrors every text the lesson writes (each page's text, each
problem and its answer, "Sorry...try again", "Great Job!!!") into a
polite live region, in the order the picture shows them: the whole run's
lines, joined, are the texts of the headless run's trace. The region is
not seen.

    test_reader.py --build BUILD --site SITE"""
import json
import os
import subprocess

from webtest import Browser, Lessons, at_wait, check, escape, file_url, options, run_checks

SEED = 21


# The non-blank texts the headless run of these keys writes, in order.
def traced_texts(build, program, keys):
    trace = subprocess.run([os.path.join(build, "lesson-replay"), program, "--keys", escape(keys), "--seed", str(SEED),
                            "--trace", "-"], capture_output=True, text=True).stdout
    ops = [json.loads(line) for line in trace.splitlines() if line.startswith("{")]
    return [op["text"] for op in ops if op["op"] in ("OutText", "OutTextXY") and op["text"].strip()]


# Plays subtraction's whole run (a wrong answer first) and reads the region.
def main():
    opts = options()
    lessons = Lessons(opts)
    work = os.path.join(opts.out, "reader")
    os.makedirs(work, exist_ok=True)

    # The run, then the region's lines against the trace.
    def body():
        keys, _, _ = lessons.whole_run("subtraction", SEED, work)
        expected = traced_texts(opts.build, "subtraction", keys)
        with Browser(800, 600) as b:
            b.goto(file_url(opts.site, "subtraction.html", f"?seed={SEED}"))
            b.wait_for(at_wait(1), what="the title page")
            region = b.eval("(function () { var r = document.getElementById('said'), b = r.getBoundingClientRect();"
                            " return [r.getAttribute('aria-live'), b.width, b.height, r.textContent]; })()")
            check(region[0] == "polite" and region[1] <= 1 and region[2] <= 1, f"the region {region}")
            check(region[3].startswith(expected[0]), f"the title page reads {region[3]!r}")
            for n, key in enumerate(keys, start=1):
                b.wait_for(at_wait(n), timeout=30, what=f"wait {n}")
                b.type_char(key)
            b.wait_for("LessonPage.state.ended", timeout=30, what="the end")
            said = b.eval("LessonPage.state.said")
        check(" ".join(said) == " ".join(expected),
              f"the region read {said[:6]}... against {expected[:6]}...")
        check(any(line.endswith("Sorry...try again") for line in said) and any(line.endswith("Great Job!!!") for line in said),
              f"the answers' lines: {said}")
        print(f"reader: {len(said)} lines carry the run's {len(expected)} texts in order")

    run_checks("reader", body)


main()
