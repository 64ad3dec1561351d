"""Each lesson page carries its program deflated, and the browser inflates it:
  - the page holds no wasm in the clear (no base64 of its first bytes), and
    its LessonWasmDeflated is base64 of a zlib stream of a wasm module;
  - opened from disk, the page inflates exactly that module (its size in
    LessonWasm.inflatedBytes) and shows the title page, also in a browser
    that has no Uint8Array.fromBase64 (the page then decodes the base64
    itself);
  - in a browser without DecompressionStream the page says in the
    lesson's place why it cannot start, and shows no picture.

    test_packed.py --build BUILD --site SITE"""
import base64
import os
import re
import zlib

from webtest import Browser, at_wait, check, file_url, options, run_checks

PROGRAMS = ["counting", "counting10", "addition", "subtraction", "comparing"]
CLEAR_WASM = base64.b64encode(b"\0asm").decode()[:5]   # "AGFzb": how base64 of a wasm starts
# The text in the lesson's place when it cannot start, once shown.
BLOCKED = ("(function () { var m = document.getElementById('blocked');"
           " return m && m.getClientRects().length > 0 && m.offsetHeight > 0 ? m.textContent : null; })()")


# The wasm a page carries, inflated here; None when it carries none deflated.
def carried_wasm(page):
    found = re.search(r'var LessonWasmDeflated="([A-Za-z0-9+/=]+)"', page)
    if not found:
        return None
    return zlib.decompress(base64.b64decode(found.group(1)))


# Checks every page's file, then each in the browser, then one without DecompressionStream.
def main():
    opts = options()

    def body():
        sizes = {}
        for p in PROGRAMS:
            with open(os.path.join(opts.site, p + ".html"), encoding="utf-8") as f:
                page = f.read()
            check(CLEAR_WASM not in page, f"{p}: the page holds its wasm in the clear")
            wasm = carried_wasm(page)
            check(wasm is not None and wasm[:4] == b"\0asm", f"{p}: no deflated wasm module in the page")
            sizes[p] = len(wasm or b"")
        with Browser(800, 600) as b:
            for p in PROGRAMS:
                b.goto(file_url(opts.site, p + ".html"))
                b.wait_for(at_wait(1), what=f"{p}: the title page")
                inflated = b.eval("LessonWasm.inflatedBytes")
                check(inflated == sizes[p], f"{p}: inflated {inflated} bytes, the page carries {sizes[p]}")
                check(not b.console_problems(), f"{p}: " + "; ".join(b.console_problems()))
        with Browser(800, 600) as b:
            b.page.call("Page.addScriptToEvaluateOnNewDocument", source="delete Uint8Array.fromBase64;")
            b.goto(file_url(opts.site, "counting.html"))
            b.wait_for(at_wait(1), what="without Uint8Array.fromBase64: the title page")
            inflated = b.eval("LessonWasm.inflatedBytes")
            check(inflated == sizes["counting"], f"without Uint8Array.fromBase64: inflated {inflated} bytes, "
                  f"the page carries {sizes['counting']}")
        with Browser(800, 600) as b:
            b.page.call("Page.addScriptToEvaluateOnNewDocument", source="delete window.DecompressionStream;")
            b.goto(file_url(opts.site, "addition.html"))
            said = b.wait_for(BLOCKED, what="the page's reason")
            check("cannot start" in said and "DecompressionStream" in said, f"the page says: {said}")
            check(b.eval("LessonPage.state.frames") == 0, "a picture was shown without the program")
        print(f"deflated programs inflated in the browser: {sizes}; without DecompressionStream the page says so")

    run_checks("packed", body)


main()
