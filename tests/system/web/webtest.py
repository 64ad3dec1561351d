"""Support for the browser tests of the web edition: Debian's chromium,
headless, driven over the DevTools protocol (python3-websocket), and the
native build's tools for the reference pictures (lesson-replay), the
problems' answers (e2e-look) and the comparison (picture-compare).

Run with /usr/bin/python3 (python3-websocket is Debian's)."""
import argparse
import base64
import functools
import http.server
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request
import zlib

import websocket  # python3-websocket

CHROMIUM = os.environ.get("CHROMIUM", "/usr/bin/chromium")
# --no-sandbox: chromium will not start as root without it. No autoplay
# flag: the tests meet the browser's "sound after a gesture" rule.
FLAGS = ["--headless=new", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
         "--disable-background-networking", "--disable-component-update", "--mute-audio",
         "--disable-extensions", "--disable-sync"]


def options():
    """The command line every test takes: --build (native), --site, --out."""
    p = argparse.ArgumentParser()
    p.add_argument("--build", required=True, help="the native build directory (lesson-replay, e2e-look)")
    p.add_argument("--site", required=True, help="build-web/site")
    p.add_argument("--out", default=None, help="where pictures of a failure are kept")
    p.add_argument("rest", nargs="*")
    a = p.parse_args()
    a.build = os.path.abspath(a.build)
    a.site = os.path.abspath(a.site)
    a.out = os.path.abspath(a.out or tempfile.mkdtemp(prefix="web-test-"))
    os.makedirs(a.out, exist_ok=True)
    return a


class Failure(Exception):
    pass


# Fails the test with the message unless the condition holds.
def check(condition, message):
    if not condition:
        raise Failure(message)


def run_checks(name, body):
    """Runs body(), prints PASS/FAIL lines, exits 0 or 1."""
    t0 = time.monotonic()
    try:
        body()
    except Failure as e:
        print(f"FAIL {name}: {e}", flush=True)
        sys.exit(1)
    print(f"PASS {name} ({time.monotonic() - t0:.1f} s)", flush=True)
    sys.exit(0)


# ---- the browser ----

class Session:
    """One DevTools websocket: calls, and the events that came meanwhile."""

    # Connects to one DevTools websocket.
    def __init__(self, url):
        self.ws = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.events = []

    # Calls a DevTools method and returns its result, keeping the events that come meanwhile.
    def call(self, method, timeout_s=30, **params):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        self.ws.settimeout(timeout_s)
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == my_id:
                if "error" in msg:
                    raise Failure(f"{method}: {msg['error']}")
                return msg.get("result", {})
            if "method" in msg:
                self.events.append(msg)


class Browser:
    """A headless chromium with one page, of a given viewport."""

    # Starts chromium and connects to its browser and its one page.
    def __init__(self, width=800, height=600, touch=False, extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix="web-test-profile-")
        args = [CHROMIUM, *FLAGS, f"--window-size={width},{height}", f"--user-data-dir={self.profile}",
                "--remote-debugging-port=0", *extra_flags, "about:blank"]
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        url = None
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline and url is None:
            line = self.proc.stderr.readline()
            if not line and self.proc.poll() is not None:
                break
            m = re.search(r"DevTools listening on (ws://\S+)", line)
            if m:
                url = m.group(1)
        if url is None:
            self.close()
            raise Failure("chromium did not start")
        # Keep reading its messages so that it never blocks on a full pipe.
        threading.Thread(target=lambda: [None for _ in self.proc.stderr], daemon=True).start()
        self.http = "http://127.0.0.1:" + re.search(r":(\d+)/", url).group(1)
        self.browser = Session(url)
        page = next(p for p in json.load(urllib.request.urlopen(self.http + "/json/list")) if p["type"] == "page")
        self.page = Session(page["webSocketDebuggerUrl"])
        self.target_id = page["id"]
        for domain in ("Page", "Runtime"):
            self.page.call(domain + ".enable")
        self.resize(width, height)
        if touch:
            self.page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    # Gives the page a viewport of that size.
    def resize(self, width, height):
        # Under --headless=new the page is smaller than the window: set it.
        self.page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                       mobile=False)

    # Closes chromium (the process this object started) and removes its profile.
    def close(self):
        try:
            self.browser.call("Browser.close", timeout_s=5)
        except Exception:
            pass
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()  # the process this object started
        shutil.rmtree(self.profile, ignore_errors=True)

    # The browser, for a with-statement.
    def __enter__(self):
        return self

    # Closes the browser at the end of a with-statement.
    def __exit__(self, *exc):
        self.close()

    # ---- the page ----

    # Opens the address in the page.
    def goto(self, url):
        self.page.call("Page.navigate", url=url)

    # The value of a JS expression (awaited if a promise), in the page or a frame's context.
    def eval(self, expr, context=None):
        params = dict(expression=expr, returnByValue=True, awaitPromise=True)
        if context is not None:
            params["contextId"] = context
        r = self.page.call("Runtime.evaluate", **params)
        if "exceptionDetails" in r:
            raise Failure("evaluate " + expr[:80] + ": " + json.dumps(r["exceptionDetails"])[:400])
        return r["result"].get("value")

    # Waits until the JS expression is truthy and returns its value.
    def wait_for(self, expr, timeout=20, context=None, what=None):
        deadline = time.monotonic() + timeout
        while True:
            try:
                v = self.eval(expr, context)
            except Failure:
                v = None  # the page is being replaced
            if v:
                return v
            if time.monotonic() > deadline:
                raise Failure(f"waited {timeout} s for {what or expr}")
            time.sleep(0.02)

    def frame_context(self, url_part):
        """The id of the main-world script context of the frame whose URL has url_part."""
        tree = self.page.call("Page.getFrameTree")["frameTree"]
        frames = []

        # Collects the frames of the tree.
        def walk(node):
            frames.append(node["frame"])
            for child in node.get("childFrames", []):
                walk(child)
        walk(tree)
        frame = next((f for f in frames if url_part in f["url"]), None)
        check(frame is not None, f"no frame with {url_part}")
        world = self.page.call("Page.createIsolatedWorld", frameId=frame["id"], worldName="test")
        # An isolated world sees the DOM, not the page's scripts: use the
        # main world instead, found among the contexts the page reported.
        for e in reversed(self.page.events):
            if e["method"] == "Runtime.executionContextCreated":
                c = e["params"]["context"]
                aux = c.get("auxData", {})
                if aux.get("frameId") == frame["id"] and aux.get("isDefault"):
                    return c["id"]
        return world["executionContextId"]

    def console_problems(self):
        """Exceptions and console errors the page reported so far."""
        out = []
        for e in self.page.events:
            if e["method"] == "Runtime.exceptionThrown":
                d = e["params"]["exceptionDetails"]
                out.append("exception: " + d.get("text", "") + " " + str(d.get("exception", {}).get("description", "")))
            elif e["method"] == "Runtime.consoleAPICalled" and e["params"]["type"] in ("error", "assert"):
                out.append("console error: " + " ".join(str(a.get("value", a.get("description", "")))
                                                        for a in e["params"]["args"]))
        return out

    # One key pressed and let go, as the keyboard sends it; `repeats` more
    # key-downs while it is held (the keyboard's auto-repeat).
    def key(self, key, code="", text=None, modifiers=0, vk=0, repeats=0):
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code, "modifiers": modifiers,
                "windowsVirtualKeyCode": vk}
        if text:
            down["text"] = text
            down["unmodifiedText"] = text
        self.page.call("Input.dispatchKeyEvent", **down)
        for _ in range(repeats):
            self.page.call("Input.dispatchKeyEvent", autoRepeat=True, **down)
        self.page.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code, modifiers=modifiers,
                       windowsVirtualKeyCode=vk)

    def type_char(self, ch):
        """A character typed on a US keyboard (Shift+Comma for '<')."""
        key, code, vk, shift, text = US_KEYS[ch]
        self.key(key, code, text, 8 if shift else 0, vk)

    # One touch at (x, y), 50 ms long by the events' own time stamps (a
    # busy machine may take longer between the two calls).
    def tap(self, x, y):
        t = time.time()
        self.page.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}], timestamp=t)
        self.page.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[], timestamp=t + 0.05)

    # One click of the left mouse button at (x, y).
    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.page.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    # Writes the canvas's drawing buffer as a PNG file.
    def canvas_png(self, path, context=None):
        url = self.eval("document.getElementById('screen').toDataURL('image/png')", context)
        with open(path, "wb") as f:
            f.write(base64.b64decode(url.split(",", 1)[1]))

    # The page as shown: (width, height, RGB rows).
    def screenshot(self):
        return read_png(base64.b64decode(self.page.call("Page.captureScreenshot", format="png")["data"]))

    def cpu(self):
        """CPU seconds so far by process type (browser, renderer, GPU ...)."""
        out = {}
        for p in self.browser.call("SystemInfo.getProcessInfo")["processInfo"]:
            out[p["type"]] = out.get(p["type"], 0.0) + p["cpuTime"]
        return out


# key, code, windowsVirtualKeyCode, shift, text: a US layout.
US_KEYS = {str(d): (str(d), f"Digit{d}", 48 + d, False, str(d)) for d in range(10)}
US_KEYS.update({
    "\r": ("Enter", "Enter", 13, False, "\r"),
    "<": ("<", "Comma", 188, True, "<"),
    ">": (">", "Period", 190, True, ">"),
    "=": ("=", "Equal", 187, False, "="),
    " ": (" ", "Space", 32, False, " "),
})
for c in "abcdefghijklmnopqrstuvwxyz":
    US_KEYS[c] = (c, "Key" + c.upper(), ord(c.upper()), False, c)


def read_png(data):
    """(width, height, rows of RGB byte strings) of an 8-bit RGB/RGBA PNG."""
    check(data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG")
    pos, idat, width, height, bpp = 8, b"", 0, 0, 3
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            check(depth == 8 and colour in (2, 6), f"PNG depth {depth} colour type {colour}")
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line) if bpp == 3 else bytes(line[j] for j in range(stride) if j % 4 != 3))
        prev = line
    return width, height, rows


# ---- the lessons, headless: references and answers ----

class Lessons:
    # The native build's tools and the pages, from the command line.
    def __init__(self, opts):
        self.build = opts.build
        self.site = opts.site
        self.out = opts.out

    def replay(self, program, keys, seed, shots=None):
        """Runs lesson-replay; its exit status."""
        args = [os.path.join(self.build, "lesson-replay"), program, "--keys", keys, "--seed", str(seed)]
        if shots:
            shutil.rmtree(shots, ignore_errors=True)
            args += ["--shots", shots]
        return subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode

    def pages_before_game(self, program):
        """The number of waits for Enter before the game starts."""
        trace = subprocess.run([os.path.join(self.build, "lesson-replay"), program, "--keys", "\\r" * 40,
                                "--trace", "-"], capture_output=True, text=True).stdout
        head = trace.split('"op":"Randomize"')[0]
        return head.count('"op":"ReadLn"')

    def look(self, program, shot):
        """e2e-look's answer keys for the problem waiting in shot: (right, wrong)."""
        r = subprocess.run([os.path.join(self.build, "e2e-look"), "problem", program, shot],
                           capture_output=True, text=True)
        check(r.returncode == 0, f"{program}: no problem waiting in {shot}")
        names = {"less": "<", "greater": ">", "equal": "="}
        keys = {}
        for line in r.stdout.splitlines():
            kind, *rest = line.split()
            keys[kind] = "".join(names.get(k, k) for k in rest)
        return keys["right"], keys["wrong"]

    def whole_run(self, program, seed, workdir):
        """The keys of a whole run (Enter through the pages, a wrong and then
        the right answer to the first problem, the right answers to the
        others, Enter at the exit page) and its reference pictures, one a
        wait for a key or for Enter: (keys, [png paths], answers)."""
        pages = self.pages_before_game(program)
        check(pages >= 3, f"{program}: {pages} pages before the game")
        keys = "\r" * pages
        answers = []
        for number in range(5):
            shots = os.path.join(workdir, "probe")
            status = self.replay(program, escape(keys), seed, shots)
            check(status == 3, f"{program}: headless run did not stop at problem {number + 1} ({status})")
            last = sorted(os.listdir(shots))[-1]
            right, wrong = self.look(program, os.path.join(shots, last))
            answers.append((right, wrong))
            keys += (wrong + right) if number == 0 else right
        keys += "\r"
        ref = os.path.join(workdir, "ref")
        status = self.replay(program, escape(keys), seed, ref)
        check(status == 0, f"{program}: headless whole run ended with {status}")
        pictures = [os.path.join(ref, f) for f in sorted(os.listdir(ref))]
        check(len(pictures) == len(keys), f"{program}: {len(pictures)} pictures for {len(keys)} keys")
        return keys, pictures, answers

    # (True, '') when the two PNG files are the same picture, else (False, why).
    def same_picture(self, actual, reference, name):
        r = subprocess.run([os.path.join(self.build, "picture-compare"), actual, reference, name],
                           capture_output=True, text=True)
        return r.returncode == 0, r.stderr.strip()


def escape(keys):
    """Keys in lesson-replay's key syntax."""
    return keys.replace("\\", "\\\\").replace("\r", "\\r")


class Server:
    """A web server on 127.0.0.1 (a free port) for a folder, with the
    headers of headers(path) on each answer; for a with-statement."""

    # Serves root (on `port`, 0 for a free one); headers(path) gives extra
    # headers, e.g. a policy.
    def __init__(self, root, headers=lambda path: {}, port=0):
        # One answer: the file, with the extra headers, and no log line.
        class Handler(http.server.SimpleHTTPRequestHandler):
            def end_headers(self):
                for name, value in headers(self.path).items():
                    self.send_header(name, value)
                super().end_headers()

            def log_message(self, *args):
                pass
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=root))
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        self.base = f"http://127.0.0.1:{self.httpd.server_address[1]}/"

    # Stops serving: the site is offline from now on.
    def stop(self):
        if self.httpd:
            self.httpd.shutdown()
            self.httpd.server_close()
            self.httpd = None

    # The server, for a with-statement.
    def __enter__(self):
        return self

    # Stops the server at the end of a with-statement.
    def __exit__(self, *exc):
        self.stop()


# The file:// address of a page of the site.
def file_url(site, page, query=""):
    return "file://" + os.path.join(site, page) + query


def at_wait(n):
    """JS: the program waits for its nth key (or Enter) and sleeps."""
    return f"LessonPage.state.inputWaits === {n} && LessonPage.sleeping"
