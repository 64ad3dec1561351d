"""Accessibility of the web edition's pages, checked by axe-core (the
test tools' npm package, injected through the DevTools protocol; the
pages do not carry it): no serious or critical violation on the index
page (its teacher's corner open), on a lesson page with its key row, and
on a lesson's end panel; opened from file://, none of them logs an error.

    test_axe.py --build BUILD --site SITE"""
import os

from webtest import Browser, at_wait, check, file_url, options, run_checks

AXE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "node_modules", "axe-core", "axe.min.js")

# Runs axe on the page: the serious and critical violations, with where.
RUN = """
axe.run(document, {resultTypes: ['violations']}).then(function (r) {
  return r.violations.filter(function (v) { return v.impact === 'serious' || v.impact === 'critical'; })
    .map(function (v) { return v.id + ' (' + v.impact + '): ' + v.nodes.map(function (n) { return n.target.join(' '); }).join(', '); });
})
"""


# The serious and critical violations axe finds on the page shown now.
def violations(b, source):
    b.eval(source + "; true")
    return b.eval(RUN)


# Checks the index page, a lesson page and an end panel.
def main():
    opts = options()
    if not os.path.exists(AXE):
        print(f"no {AXE}: install the test tools (scripts/setup.sh test)")
        raise SystemExit(77)
    with open(AXE) as f:
        source = f.read()

    # Each page in turn, in one browser.
    def body():
        found = {}
        with Browser(1024, 768) as b:
            b.goto(file_url(opts.site, "index.html"))
            b.wait_for("document.readyState === 'complete'", what="the index page")
            b.eval("document.getElementById('teachers').open = true")
            found["index"] = violations(b, source)
            b.goto(file_url(opts.site, "comparing.html"))
            b.wait_for(at_wait(1), what="the title page")
            b.eval("LessonPage.showKeys(true)")
            found["lesson"] = violations(b, source)
            b.key("Pause", "Pause", None, 2, 19)                # Ctrl+Break ends the lesson
            b.wait_for("LessonPage.state.ended", timeout=10, what="the end panel")
            found["end"] = violations(b, source)
            problems = b.console_problems()
        check(not problems, "from file://: " + "; ".join(problems))
        bad = {page: v for page, v in found.items() if v}
        check(not bad, f"axe: {bad}")
        print(f"axe: no serious or critical violation on {', '.join(found)}")

    run_checks("axe", body)


main()
