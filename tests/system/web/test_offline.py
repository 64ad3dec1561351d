"""The web edition as an app that works offline, served on 127.0.0.1 to
headless chromium:
  - the manifest is valid and the site installable, and after one visit
    to the index page the service worker controls the pages;
  - with the server gone, every lesson opens from the index page (none of
    them was opened before) and takes Enter, a lesson reloads, and one
    runs to its end;
  - a new build served on the same address replaces the old files: the
    worker of the new version takes over and a lesson shows the new page.

    test_offline.py --build BUILD --site SITE [--finish FINISH_SITE_PY TEMPLATE]"""
import os
import shutil
import subprocess

from webtest import Browser, Lessons, Server, at_wait, check, options, run_checks

PROGRAMS = ["counting", "counting10", "addition", "subtraction", "comparing"]
SEED = 8

CONTROLLED = "navigator.serviceWorker.controller !== null"


# Plays a lesson's whole run in the page and waits for its end.
def play_whole_run(b, keys, program):
    for n, key in enumerate(keys, start=1):
        b.wait_for(at_wait(n), timeout=30, what=f"offline {program}: wait {n}")
        b.type_char(key)
    state = b.wait_for("LessonPage.state.ended && LessonPage.state", timeout=30, what=f"offline {program}: the end")
    check(state["exitCode"] == 0, f"offline {program} ended with {state['exitCode']}")


# One visit, the server gone, then a new build on the same address.
def main():
    opts = options()
    lessons = Lessons(opts)
    finish, template = opts.rest[0], opts.rest[1]
    work = os.path.join(opts.out, "offline")
    root = os.path.join(work, "www")
    shutil.rmtree(root, ignore_errors=True)
    shutil.copytree(opts.site, root)

    # The visit, the offline lessons, the new build.
    def body():
        keys, _, _ = lessons.whole_run("counting", SEED, work)
        server = Server(root)
        port = server.port
        with Browser(800, 600) as b:
            b.goto(server.base + "index.html")
            b.wait_for(CONTROLLED, timeout=15, what="the service worker to control the index page")
            manifest = b.page.call("Page.getAppManifest")
            check(manifest.get("errors") == [], f"manifest errors: {manifest.get('errors')}")
            errors = b.page.call("Page.getInstallabilityErrors")["installabilityErrors"]
            check(errors == [], f"not installable: {errors}")
            old_version = b.eval("caches.keys()")
            server.stop()

            for program in PROGRAMS:
                b.goto(server.base + "index.html")
                b.wait_for("document.readyState === 'complete' && !!document.querySelector('ul a')",
                           what="the index page offline")
                b.eval(f"document.querySelector('a[href^=\"{program}.html\"]').click(); true")
                b.wait_for(at_wait(1), what=f"offline {program}: its title page")
                b.type_char("\r")
                b.wait_for(at_wait(2), what=f"offline {program}: Enter")
            b.page.call("Page.reload")
            b.wait_for(at_wait(1), what="offline comparing reloaded")
            b.goto(server.base + f"counting.html?seed={SEED}")
            play_whole_run(b, keys, "counting")
            check(not b.console_problems(), "; ".join(b.console_problems()))

            # A new build: a changed page, and the worker written for it.
            page = os.path.join(root, "counting.html")
            with open(page) as f:
                text = f.read()
            with open(page, "w") as f:
                f.write(text.replace("<head>", '<head>\n<meta name="build" content="new">', 1))
            subprocess.run(["/usr/bin/python3", finish, template, root], check=True)
            with Server(root, port=port) as again:
                b.goto(again.base + "index.html")
                b.wait_for(f"caches.keys().then(function (k) {{ return k.length === 1 && k[0] !== {old_version[0]!r}; }})",
                           timeout=15, what="the new version's files, and only them")
                b.goto(again.base + "counting.html")
                b.wait_for(at_wait(1), what="the new counting page")
                check(b.eval("!!document.querySelector('meta[name=build]')"), "the old counting page is still shown")
        print(f"offline: installable; {len(PROGRAMS)} lessons opened offline, one ran to its end; the new build replaced {old_version}")

    run_checks("offline", body)


main()
