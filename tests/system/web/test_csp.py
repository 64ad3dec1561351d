"""The web edition under a Content-Security-Policy, served on 127.0.0.1 to
headless chromium:
  - under the policy the build wrote beside the pages
    (content-security-policy.txt), a lesson starts, takes Enter and keeps
    its service worker, and the index page's class number works, with no
    policy violation and no console error;
  - under `default-src 'self'` (no inline script runs) and under the
    documented policy without 'wasm-unsafe-eval', the lesson's place says
    why it cannot start.

    test_csp.py --build BUILD --site SITE"""
import os

from webtest import Browser, Server, at_wait, check, options, run_checks

# Collects the page's policy violations into window.violations.
VIOLATIONS = ("window.violations = []; document.addEventListener('securitypolicyviolation', function (e) {"
              " violations.push(e.violatedDirective + ' ' + e.blockedURI); });")

BLOCKED = ("(function () { var m = document.getElementById('blocked');"
           " return m && m.getClientRects().length > 0 && m.offsetHeight > 0 ? m.textContent : null; })()")


# The policy of content-security-policy.txt.
def documented_policy(site):
    with open(os.path.join(site, "content-security-policy.txt")) as f:
        for line in f:
            if line.startswith("Content-Security-Policy: "):
                return line.split(": ", 1)[1].strip()
    raise AssertionError("no policy in content-security-policy.txt")


# Serves the site under three policies in turn.
def main():
    opts = options()

    # The documented policy, then the two that block the lesson.
    def body():
        documented = documented_policy(opts.site)
        with Server(opts.site, lambda path: {"Content-Security-Policy": documented}) as server, \
                Browser(800, 600) as b:
            b.page.call("Page.addScriptToEvaluateOnNewDocument", source=VIOLATIONS)
            b.goto(server.base + "addition.html?seed=3")
            b.wait_for(at_wait(1), what="the title page under the documented policy")
            b.type_char("\r")
            b.wait_for(at_wait(2), what="Enter under the documented policy")
            b.wait_for("navigator.serviceWorker.ready.then(function () { return true; })", timeout=10,
                       what="the service worker under the policy")
            check(b.eval(BLOCKED) is None, "the lesson says it cannot start")
            b.goto(server.base + "index.html")
            b.wait_for("document.readyState === 'complete'", what="the index page")
            b.eval("var i = document.getElementById('class-seed'); i.value = '42';"
                   " i.dispatchEvent(new Event('input')); true")
            check(b.eval("document.querySelector('ul a').search") == "?seed=42", "the index's script did not run")
            check(b.eval("violations.length") == 0, f"violations: {b.eval('violations')}")
            check(not b.console_problems(), "; ".join(b.console_problems()))

        # A browser of its own a policy: the service worker would answer
        # with the files it kept, and their headers.
        for name, refused, words in (("default-src 'self'", "default-src 'self'", "scripts"),
                                     ("no 'wasm-unsafe-eval'", documented.replace(" 'wasm-unsafe-eval'", ""),
                                      "WebAssembly")):
            with Server(opts.site, lambda path: {"Content-Security-Policy": refused}) as server, \
                    Browser(800, 600) as b:
                b.goto(server.base + "subtraction.html")
                text = b.wait_for(BLOCKED, timeout=10, what=f"the message under {name}")
                check("cannot start" in text and words in text, f"under {name} the page says {text!r}")
        print(f"csp: the lesson and the index run under {documented[:60]}...; blocked pages say why")

    run_checks("csp", body)


main()
