"""Measures the web edition in headless chromium (run by bench/web/run.sh).
The "floors" part measures each figure beside its floor in the same run,
and beside a second site (BENCH_WEB_BEFORE: the pages of the code before a
change) when one is given."""
import gzip
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "system", "web"))
from webtest import Browser, Lessons, at_wait, file_url, options  # noqa: E402

# Presents a full 640x480 frame of all 16 colours n times, one a frame
# (requestAnimationFrame): the JS time of each present, and the time from
# the first frame to the last.
PRESENT = """
new Promise(function (done) {
  var src = new Uint8Array(640 * 480), rgb = new Uint8Array(48);
  for (var i = 0; i < src.length; i++) src[i] = (i * 7 + (i / 640 | 0)) & 15;
  for (var c = 0; c < 16; c++) { rgb[3 * c] = c * 16; rgb[3 * c + 1] = 255 - c * 16; rgb[3 * c + 2] = c * 8; }
  var times = [], n = %d, t0 = 0;
  function frame(now) {
    if (times.length === 0) t0 = now;
    var t = performance.now();
    LessonPage.present(src, 640, 480, rgb);
    times.push(performance.now() - t);
    if (times.length < n) requestAnimationFrame(frame);
    else requestAnimationFrame(function (end) { done({times: times, span: end - t0}); });
  }
  requestAnimationFrame(frame);
})
"""


# The lessons in catalogue order, as the native build lists them.
def program_names(build):
    with open(os.path.join(build, "programs.txt")) as f:
        return f.read().split()


# The size gzipped at -9: by zlib (as a web server compresses; the goal's
# figure) and by the gzip command, whose own deflate packs base64 worse.
def gzipped(data):
    command = subprocess.run(["gzip", "-9", "-n", "-c"], input=data, capture_output=True, check=True).stdout
    return f"{len(gzip.compress(data, 9)):,} (gzip: {len(command):,})"


# Prints each page's size, raw and gzipped.
def sizes(site, programs):
    print("\n== size of each lesson page (bytes; gzip -9)")
    print("| page | raw | gzipped |\n|---|---|---|")
    for p in programs:
        data = open(os.path.join(site, p + ".html"), "rb").read()
        print(f"| {p}.html | {len(data):,} | {gzipped(data)} |")
    data = open(os.path.join(site, "index.html"), "rb").read()
    print(f"| index.html | {len(data):,} | {gzipped(data)} |")
    app = ["manifest.webmanifest", "service-worker.js"] + ["icons/" + f for f in sorted(os.listdir(os.path.join(site, "icons")))]
    files = [open(os.path.join(site, f), "rb").read() for f in app]
    print(f"| the offline app ({len(app)} files: manifest, worker, icons) | {sum(map(len, files)):,} |"
          f" {sum(len(gzip.compress(d, 9)) for d in files):,} |")


# Prints the time from navigation to the first frame, first and later loads.
def first_frames(site, programs):
    print("\n== navigation start to the first frame (performance.now() at the first present)")
    cold, warm = [], []
    for p in programs:
        with Browser(800, 600) as b:
            for i in range(4):
                b.goto(file_url(site, p + ".html"))
                ms = b.wait_for("LessonPage.state.firstFrameMs", what="the first frame")
                (cold if i == 0 else warm).append(ms)
                time.sleep(0.3)
    print(f"- first load in a fresh browser: {min(cold):.1f}-{max(cold):.1f} ms (median {statistics.median(cold):.1f}; "
          f"{len(cold)} loads, one a lesson)")
    print(f"- loads again in the same browser: {min(warm):.1f}-{max(warm):.1f} ms (median {statistics.median(warm):.1f}; "
          f"{len(warm)} loads)")


# Marks, in a lesson page, when its script has run (the program's base64
# is decoded as the script's last step) and when the program has been
# compiled and instantiated, for first_frame_steps (in a browser without
# Uint8Array.fromBase64 the first mark is missing).
STEP_MARKS = """
(function () {
  var decode = Uint8Array.fromBase64, compile = WebAssembly.instantiateStreaming;
  if (decode) {
    Uint8Array.fromBase64 = function (text) { performance.mark('script'); return decode.call(Uint8Array, text); };
  }
  WebAssembly.instantiateStreaming = function () {
    return compile.apply(WebAssembly, arguments).then(function (r) { performance.mark('compiled'); return r; });
  };
})();
"""
STEPS = """
(function () {
  var nav = performance.getEntriesByType('navigation')[0], at = {};
  performance.getEntriesByType('mark').forEach(function (m) { at[m.name] = m.startTime; });
  return [nav.responseEnd, at.script, at.compiled, LessonPage.state.firstFrameMs];
})()
"""


# Prints when each step to the first frame ends, in fresh browsers (the
# lessons in turn, `rounds` in all): the page arrived, its script run,
# the program inflated, compiled and instantiated, the first frame (the
# page set up, the program's start and its title drawn and presented).
def first_frame_steps(site, programs, rounds=10):
    print("\n== the steps to the first frame, first load in a fresh browser (ms from navigation start)")
    names = ["the page has arrived (responseEnd)", "its script has run (the program's base64 decoded)",
             "the program inflated, compiled and instantiated", "the first frame"]
    ends = [[] for _ in names]
    for r in range(rounds):
        with Browser(800, 600) as b:
            b.page.call("Page.addScriptToEvaluateOnNewDocument", source=STEP_MARKS)
            b.goto(file_url(site, programs[r % len(programs)] + ".html"))
            b.wait_for("LessonPage.state.firstFrameMs", what="the first frame")
            for step, ms in zip(ends, b.eval(STEPS)):
                step.append(ms)
    print("| step | ends at (min / median / max) |\n|---|---|")
    for name, step in zip(names, ends):
        print(f"| {name} | {spread(step, ' ms')} |")


# The processor time of each process type over `seconds` of wall time, as shares.
def cpu_window(b, seconds):
    c0, t0 = b.cpu(), time.monotonic()
    time.sleep(seconds)
    c1, t1 = b.cpu(), time.monotonic()
    wall = t1 - t0
    return {k: (c1.get(k, 0) - c0.get(k, 0)) / wall for k in ("renderer", "GPU", "browser")}, wall


# Addition's game as seed 11 deals it (the seed every part types into):
# the pages before the game, and each problem's right and wrong keys.
def addition_game(opts, folder):
    work = os.path.join(opts.out, folder)
    os.makedirs(work, exist_ok=True)
    lessons = Lessons(opts)
    _, _, answers = lessons.whole_run("addition", 11, work)
    return lessons.pages_before_game("addition"), answers


# Pages on from the title (the page open in the browser) to the first problem.
def to_first_problem(b, pages):
    for n in range(1, pages + 1):
        b.wait_for(at_wait(n), what=f"page {n}")
        b.type_char("\r")
    b.wait_for(at_wait(pages + 1), timeout=30, what="the first problem")


# Prints the processor time at two prompts and in the pauses of wrong answers.
def idle_cpu(opts):
    print("\n== processor time against the wall time (SystemInfo.getProcessInfo, all processes of a type)")
    pages, answers = addition_game(opts, "bench")
    right, wrong = answers[0]
    print("| state (addition, 10 s) | renderer | GPU | browser | wake-ups of the page's sleep |\n|---|---|---|---|---|")
    with Browser(800, 600) as b:
        b.goto(file_url(opts.site, "addition.html", "?seed=11"))
        b.wait_for(at_wait(1), what="the title page")
        time.sleep(2)                                         # the wasm's compilation
        w0 = b.eval("LessonPage.state.wakeups")
        share, wall = cpu_window(b, 10)
        print(f"| the title page's prompt, before any key (no audio) | {share['renderer'] * 100:.2f} % | "
              f"{share['GPU'] * 100:.2f} % | {share['browser'] * 100:.2f} % | {b.eval('LessonPage.state.wakeups') - w0} |")
        to_first_problem(b, pages)
        time.sleep(1)
        w0 = b.eval("LessonPage.state.wakeups")
        share, wall = cpu_window(b, 10)
        print(f"| the game's prompt (the audio suspended 150 ms after the last tone) | {share['renderer'] * 100:.2f} % | "
              f"{share['GPU'] * 100:.2f} % | {share['browser'] * 100:.2f} % | {b.eval('LessonPage.state.wakeups') - w0} |")
        # Four wrong answers typed ahead: four buzzes and four 2 s pauses.
        for _ in range(4):
            for k in wrong:
                b.type_char(k)
        w0 = b.eval("LessonPage.state.wakeups")
        share, wall = cpu_window(b, 10)
        print(f"| four wrong answers' buzzes and pauses | {share['renderer'] * 100:.2f} % | "
              f"{share['GPU'] * 100:.2f} % | {share['browser'] * 100:.2f} % | {b.eval('LessonPage.state.wakeups') - w0} |")


# Prints the processor time in 10 s of four wrong answers' buzzes and
# pauses, each in a fresh browser: the page's audio closed (the clock's
# wake-ups alone), as built (suspended 150 ms after each tone) and never
# suspended; twice each.
def pause_audio(opts):
    print("\n== the pauses of four wrong answers, by what the audio does (10 s each, a fresh browser each)")
    pages, answers = addition_game(opts, "bench-pauses")
    wrong = answers[0][1]
    setups = {
        "audio closed (the wake-ups alone)": "LessonPage.audio.ctx.close().then(function () { return 1; })",
        "as built (suspended 150 ms after each tone)": "1",
        "audio never suspended": "LessonPage.stopWhenSilent = function () {};"
                                 " LessonPage.audio.ctx.resume().then(function () { return 1; })",
    }
    print("| audio | renderer | browser | audio service |\n|---|---|---|---|")
    for _ in range(2):
        for name, setup in setups.items():
            with Browser(800, 600) as b:
                b.goto(file_url(opts.site, "addition.html", "?seed=11"))
                to_first_problem(b, pages)
                b.eval(setup)
                time.sleep(1)
                for _ in range(4):
                    for k in wrong:
                        b.type_char(k)
                c0, t0 = b.cpu(), time.monotonic()
                time.sleep(10)
                c1, t1 = b.cpu(), time.monotonic()
                share = {k: (c1.get(k, 0) - c0.get(k, 0)) / (t1 - t0) * 100 for k in c1}
                print(f"| {name} | {share.get('renderer', 0):.2f} % | {share.get('browser', 0):.2f} % | "
                      f"{share.get('audio.mojom.AudioService', 0):.2f} % |")


# Prints the cost of presenting a frame in a small and a 4K tab.
def present_cost(opts):
    print("\n== presenting a frame (640x480 indexes -> table -> putImageData; 300 frames, one a display frame)")
    print("| tab | JS present, median (max) | renderer + GPU CPU a frame | frame interval |\n|---|---|---|---|")
    for w, h in ((640, 480), (3840, 2160)):
        with Browser(w, h) as b:
            b.goto(file_url(opts.site, "addition.html"))
            b.wait_for(at_wait(1), what="the title page")
            time.sleep(2)
            c0 = b.cpu()
            r = b.eval(PRESENT % 300)
            c1 = b.cpu()
            per_frame = ((c1["renderer"] - c0["renderer"]) + (c1.get("GPU", 0) - c0.get("GPU", 0))) / 300 * 1000
            t = sorted(r["times"])
            print(f"| {w}x{h} | {statistics.median(t):.3f} ms ({t[-1]:.3f} ms) | {per_frame:.2f} ms | "
                  f"{r['span'] / 300:.2f} ms |")


# A page that only puts a 640x480 picture on a canvas, as a lesson's
# first frame does: the floor of the time to the first frame.
FLOOR_FRAME_PAGE = """<!doctype html>
<html><head><meta charset="utf-8"><title>floor</title></head>
<body style="margin:0; background:#000">
<canvas id="screen" width="640" height="480"></canvas>
<script>
var c = document.getElementById('screen').getContext('2d', {alpha: false});
var image = c.createImageData(640, 480), px = new Uint32Array(image.data.buffer);
for (var i = 0; i < px.length; i++) px[i] = 0xff000000 | (i & 0xff);
c.putImageData(image, 0, 0);
window.firstFrameMs = performance.now();
</script></body></html>
"""

# A blank page with one timer a pause of four wrong answers (the buzz's
# half second, then the two seconds after it), again and again: the floor
# of what the game's pauses cost.
FLOOR_PAUSE_PAGE = """<!doctype html>
<html><head><meta charset="utf-8"><title>floor</title></head><body>
<script>
window.wakeups = 0;
function pause(ms, next) { setTimeout(function () { window.wakeups++; next(); }, ms); }
function wrongAnswer() { pause(500, function () { pause(2000, wrongAnswer); }); }
wrongAnswer();
</script></body></html>
"""


# The same pauses as FLOOR_PAUSE_PAGE, making what the game's wrong
# answers make in them: a new 640x480 picture on the canvas at each answer
# (the lesson presents once an answer) and the buzz, a 120 Hz square wave
# of half a second through Web Audio, the audio suspended 150 ms after it.
# Started by a key, the gesture the browser's audio waits for: the floor of
# what four wrong answers cost.
FLOOR_FEEDBACK_PAGE = """<!doctype html>
<html><head><meta charset="utf-8"><title>floor</title></head>
<body style="margin:0; background:#000">
<canvas id="screen" width="640" height="480"></canvas>
<script>
window.wakeups = 0;
var c = document.getElementById('screen').getContext('2d', {alpha: false});
var image = c.createImageData(640, 480), px = new Uint32Array(image.data.buffer), answers = 0;
function picture() {
  answers++;
  for (var i = 0; i < px.length; i++) px[i] = 0xff000000 | ((i + answers) & 0xff);
  c.putImageData(image, 0, 0);
}
var audio = null, idle = null;
function tone(hz) {
  if (!audio) {
    var ctx = new AudioContext(), osc = ctx.createOscillator(), gain = ctx.createGain();
    osc.type = 'square'; gain.gain.value = 0; osc.connect(gain); gain.connect(ctx.destination); osc.start();
    audio = {ctx: ctx, osc: osc, gain: gain};
  }
  var t = audio.ctx.currentTime, g = audio.gain.gain;
  clearTimeout(idle);
  if (hz > 0 && audio.ctx.state === 'suspended') audio.ctx.resume();
  g.cancelScheduledValues(t);
  g.setValueAtTime(g.value, t);
  if (hz > 0) audio.osc.frequency.setValueAtTime(hz, t);
  g.linearRampToValueAtTime(hz > 0 ? 0.2 : 0, t + 0.002);
  if (hz === 0) idle = setTimeout(function () { audio.ctx.suspend(); }, 150);
}
function pause(ms, next) { setTimeout(function () { window.wakeups++; next(); }, ms); }
function wrongAnswer() {
  picture();
  tone(120);
  pause(500, function () { tone(0); pause(2000, wrongAnswer); });
}
window.addEventListener('keydown', function () { if (!audio) wrongAnswer(); });
</script></body></html>
"""


# "min / median / max" of the numbers.
def spread(values, unit="", digits=1):
    v = sorted(values)
    return f"{v[0]:.{digits}f} / {statistics.median(v):.{digits}f} / {v[-1]:.{digits}f}{unit}"


# The sites measured side by side: the build's, and the one of
# BENCH_WEB_BEFORE (a site built from the code before a change) if set.
def sites(opts):
    out = [("after", opts.site)]
    before = os.environ.get("BENCH_WEB_BEFORE")
    if before:
        out.append(("before", os.path.abspath(before)))
    return out


# Prints each site's page sizes, gzipped, side by side.
def sizes_side_by_side(opts):
    print("\n== size of each lesson page gzipped (gzip -9), by site")
    named = sites(opts)
    print("| page | " + " | ".join(name for name, _ in named) + " |\n|---|" + "---|" * len(named))
    for p in program_names(opts.build):
        cells = []
        for _, site in named:
            data = open(os.path.join(site, p + ".html"), "rb").read()
            cells.append(f"{gzipped(data)}, {len(data):,} raw")
        print(f"| {p}.html | " + " | ".join(cells) + " |")


# Prints the time to the first frame of the floor page and of the lessons
# (each site), in turns: the first load in a fresh browser, then three
# loads again in it; `rounds` browsers each.
def first_frame_floor(opts, rounds=10):
    print("\n== navigation to the first frame, against a page that only puts a 640x480 picture on a canvas")
    floor = os.path.join(opts.out, "floor-frame.html")
    with open(floor, "w") as f:
        f.write(FLOOR_FRAME_PAGE)
    kinds = [("floor", "file://" + floor, "window.firstFrameMs")]
    for name, site in sites(opts):
        kinds.append((name, None, "LessonPage.state.firstFrameMs"))
    cold = {k[0]: [] for k in kinds}
    warm = {k[0]: [] for k in kinds}
    for r in range(rounds):
        for name, url, expr in kinds:
            programs = program_names(opts.build)
            page_url = url or file_url(dict(sites(opts))[name], programs[r % len(programs)] + ".html")
            with Browser(800, 600) as b:
                for i in range(4):
                    b.goto(page_url)
                    ms = b.wait_for(expr, what=f"{name}: the first frame")
                    (cold if i == 0 else warm)[name].append(ms)
                    time.sleep(0.3)
    print("| page | first load in a fresh browser (ms) | loads again (ms) | x floor (medians) |\n|---|---|---|---|")
    for name, _, _ in kinds:
        x_cold = statistics.median(cold[name]) / statistics.median(cold["floor"])
        x_warm = statistics.median(warm[name]) / statistics.median(warm["floor"])
        print(f"| {name} | {spread(cold[name])} | {spread(warm[name])} | {x_cold:.2f} (fresh), {x_warm:.2f} (again) |")
    print(f"({rounds} fresh browsers a page, min / median / max; the lessons in turn)")


# The window of the pauses' figures, and the wrong answers typed ahead to
# fill it (one each 2.6 s): in 30 s the 10 ms steps of processor time are
# a thirtieth of a per cent.
PauseWindow_s = 30
PauseWindowAnswers = 12


# Prints the renderer's and GPU's processor time in 30 s of wrong
# answers' buzzes and pauses (audio as built: suspended 150 ms after each
# tone), each site in a fresh browser, against two floors: the blank page
# with one timer a pause, and that page making the answers' pictures and
# buzzes too; `rounds` runs each, in turns.
def pauses_floor(opts, rounds=5):
    print(f"\n== the game's pauses against a blank page with one timer a pause ({PauseWindow_s} s, renderer + GPU)")
    floors = {"floor": os.path.join(opts.out, "floor-pause.html"),
              "floor with the pictures and buzzes": os.path.join(opts.out, "floor-feedback.html")}
    for path, page in zip(floors.values(), (FLOOR_PAUSE_PAGE, FLOOR_FEEDBACK_PAGE)):
        with open(path, "w") as f:
            f.write(page)
    pages, answers = addition_game(opts, "bench-pause-floor")
    wrong = answers[0][1]
    typed_ahead = len(wrong) * PauseWindowAnswers
    assert typed_ahead <= int(open(os.path.join(opts.build, "key_queue_capacity.txt")).read()), "too many keys ahead"
    share = {**{name: [] for name in floors}, **{name: [] for name, _ in sites(opts)}}
    wakeups = {k: [] for k in share}
    for _ in range(rounds):
        for name, path in floors.items():
            with Browser(800, 600) as b:
                b.goto("file://" + path)
                time.sleep(1)
                b.type_char("4")                                  # starts the answers (no-op on the blank page)
                w0 = b.eval("window.wakeups")
                use, _ = cpu_window(b, PauseWindow_s)
                share[name].append((use["renderer"] + use["GPU"]) * 100)
                wakeups[name].append(b.eval("window.wakeups") - w0)
        for name, site in sites(opts):
            with Browser(800, 600) as b:
                b.goto(file_url(site, "addition.html", "?seed=11"))
                to_first_problem(b, pages)
                time.sleep(1)
                for _ in range(PauseWindowAnswers):
                    for k in wrong:
                        b.type_char(k)
                w0 = b.eval("LessonPage.state.wakeups")
                use, _ = cpu_window(b, PauseWindow_s)
                share[name].append((use["renderer"] + use["GPU"]) * 100)
                wakeups[name].append(b.eval("LessonPage.state.wakeups") - w0)
    print("| page | renderer + GPU (% of a core) | x floor (medians) | x floor with the pictures and buzzes |"
          f" wake-ups in {PauseWindow_s} s |\n|---|---|---|---|---|")
    for name in share:
        x = [statistics.median(share[name]) / max(statistics.median(share[f]), 1e-9) for f in floors]
        print(f"| {name} | {spread(share[name], ' %', 2)} | {x[0]:.2f} | {x[1]:.2f} | {spread(wakeups[name], '', 0)} |")
    print(f"({rounds} runs each, min / median / max)")


# Measures the parts named on the command line (all by default).
def main():
    opts = options()
    parts = opts.rest or ["sizes", "first", "cpu", "pauses", "present", "floors"]   # or some of them, by name
    # "floors" is the three figures beside their floors; each also by name.
    if "floors" in parts or "floor-sizes" in parts:
        sizes_side_by_side(opts)
    if "floors" in parts or "floor-first" in parts:
        first_frame_floor(opts)
    if "floors" in parts or "floor-pauses" in parts:
        pauses_floor(opts)
    if "sizes" in parts:
        sizes(opts.site, program_names(opts.build))
    if "first" in parts:
        first_frames(opts.site, program_names(opts.build))
        first_frame_steps(opts.site, program_names(opts.build))
    if "cpu" in parts:
        idle_cpu(opts)
    if "pauses" in parts:
        pause_audio(opts)
    if "present" in parts:
        present_cost(opts)


main()
