"""The speaker of the web edition, read from the page's Web Audio nodes in
headless chromium: no sound and a suspended audio before the first key;
after a wrong and then a right answer in addition, the tones in order
(120 Hz buzz, then two 820 Hz beeps, each ended by silence), their lengths
as the program set them, and, measured from the graph's output by an analyser
the test connects, their frequencies and level, and the ramps at the
buzz's start and end; then the page's record of tones, bounded after
thousands more.

    test_sound.py --build BUILD --site SITE"""
import os

from webtest import Browser, Lessons, at_wait, check, file_url, options, run_checks

SEED = 77

# Taps the speaker's output: 100 ms after each tone starts (on the audio
# clock's timer), times the zero crossings of the last 4096 samples.
PROBE = """
(function () {
  var a = LessonPage.audio, an = a.ctx.createAnalyser();
  an.fftSize = 4096;
  a.gain.connect(an);
  window.measured = [];
  var setTone = LessonPage.setTone;
  LessonPage.setTone = function (hz) {
    setTone.call(LessonPage, hz);
    if (hz > 0) setTimeout(function () {
      var buf = new Float32Array(an.fftSize);
      an.getFloatTimeDomainData(buf);
      var first = -1, last = -1, crossings = 0, peak = 0;
      for (var i = 1; i < buf.length; i++) {
        if ((buf[i - 1] < 0) !== (buf[i] < 0)) { crossings++; if (first < 0) first = i; last = i; }
        peak = Math.max(peak, Math.abs(buf[i]));
      }
      var measuredHz = crossings >= 3 ? (crossings - 1) / 2 / ((last - first) / a.ctx.sampleRate) : 0;
      window.measured.push({hz: hz, measuredHz: measuredHz, peak: peak, gain: a.gain.gain.value,
                            oscHz: a.osc.frequency.value, type: a.osc.type});
    }, 100);
    // The edges of the buzz: 40 ms later the last 4096 samples hold its
    // start (or end). Loudest sample in the first (last) 0.5 ms of sound,
    // and how long until (since) it is at 90 % of its level.
    if (hz === 120 || (hz === 0 && window.measured.length === 1)) setTimeout(function () {
      var buf = new Float32Array(an.fftSize), rate = a.ctx.sampleRate, level = LessonPage.level;
      an.getFloatTimeDomainData(buf);
      var loud = function (i) { return Math.abs(buf[i]) > 0.01; };
      var edge = -1, i, k;
      if (hz > 0) { for (i = 0; i < buf.length && edge < 0; i++) if (loud(i)) edge = i; }
      else { for (i = buf.length - 1; i >= 0 && edge < 0; i--) if (loud(i)) edge = i; }
      var dir = hz > 0 ? 1 : -1, half = Math.round(rate / 2000), firstMax = 0, full = -1;
      for (k = 0; k < half; k++) firstMax = Math.max(firstMax, Math.abs(buf[edge + dir * k] || 0));
      for (k = 0; k < rate / 100 && full < 0; k++) if (Math.abs(buf[edge + dir * k] || 0) >= 0.9 * level) full = k;
      window.edges = (window.edges || []).concat([{start: hz > 0, found: edge >= 0, firstMax: firstMax,
                                                  fullMs: full < 0 ? null : 1000 * full / rate}]);
    }, 40);
  };
  return true;
})()
"""


# Runs the check on addition's page.
def main():
    opts = options()
    lessons = Lessons(opts)
    work = os.path.join(opts.out, "sound")
    os.makedirs(work, exist_ok=True)

    # Plays a wrong and a right answer and reads the tones.
    def body():
        _, _, answers = lessons.whole_run("addition", SEED, work)
        right, wrong = answers[0]
        pages = lessons.pages_before_game("addition")
        with Browser(800, 600) as b:
            b.goto(file_url(opts.site, "addition.html", f"?seed={SEED}"))
            b.wait_for(at_wait(1), what="the title page")
            check(b.eval("LessonPage.audio === null"), "an audio graph before any key")
            b.type_char("\r")
            b.wait_for(at_wait(2), what="the first lesson page")
            state = b.wait_for("LessonPage.audio && LessonPage.audio.ctx.state === 'running' && 'running'",
                               timeout=30, what="the audio running after Enter")
            check(state == "running", state)
            b.eval(PROBE)
            for n in range(2, pages + 1):
                b.wait_for(at_wait(n), what=f"page {n}")
                b.type_char("\r")
            check(b.eval("LessonPage.state.tones.length") == 0, "a tone before the game")
            n = pages + 1
            for key in wrong + right:
                b.wait_for(at_wait(n), timeout=15, what=f"wait {n}")
                b.type_char(key)
                n += 1
            b.wait_for(at_wait(n), timeout=15, what="the second problem")
            tones = b.eval("LessonPage.state.tones")
            measured = b.eval("window.measured")
            edges = b.eval("window.edges")
            # A long lesson's record of tones stays bounded: after 2,000
            # tones more it holds their latest ones, the last one last.
            record = b.eval("(function () { for (var i = 0; i < 2000; i++) LessonPage.setTone(i % 2 ? 0 : 820);"
                            " var t = LessonPage.state.tones;"
                            " return {n: t.length, last: t[t.length - 1].hz, before: t[t.length - 2].hz}; })()")
        check(128 <= record["n"] <= 256 and record["last"] == 0 and record["before"] == 820,
              f"the record after 2,000 tones more: {record}")
        order = [t["hz"] for t in tones]
        check(order == [120, 0, 820, 0, 820, 0], f"tones in order {order}")
        # The lengths the program decided: the page's clock at each change
        # of tone. The audio clock follows them only as promptly as a busy
        # machine runs the browser's audio thread: it must only move on.
        times = [t["ms"] / 1000 for t in tones]
        audio = [t["audioS"] for t in tones]
        buzz, beep1, gap, beep2 = times[1] - times[0], times[3] - times[2], times[4] - times[3], times[5] - times[4]
        print(f"lengths on the page's clock: buzz {buzz * 1000:.0f} ms, beeps {beep1 * 1000:.0f} and "
              f"{beep2 * 1000:.0f} ms, gap {gap * 1000:.0f} ms; on the audio clock: "
              + ", ".join(f"{(b - a) * 1000:.0f} ms" for a, b in zip(audio, audio[1:])))
        check(all(b > a for a, b in zip(audio, audio[1:])), f"the audio clock stood still in a tone: {audio}")
        # Pause counts PC clock ticks (55 ms): 50, 20 and 6 hundredths, never
        # fewer; a busy machine wakes the page later, never earlier.
        late_s = 1.0
        check(0.44 <= buzz <= 0.61 + late_s, f"buzz {buzz:.3f} s")
        check(0.16 <= beep1 <= 0.28 + late_s and 0.16 <= beep2 <= 0.28 + late_s, f"beeps {beep1:.3f} s, {beep2:.3f} s")
        check(0.04 <= gap <= 0.17 + late_s, f"gap {gap:.3f} s")
        check(len(measured) == 3, f"{len(measured)} tones measured")
        for m in measured:
            print(f"  {m['hz']} Hz: output {m['measuredHz']:.2f} Hz, peak {m['peak']:.3f}, gain {m['gain']:.4f}, "
                  f"{m['type']} oscillator at {m['oscHz']} Hz")
            check(m["type"] == "square" and m["oscHz"] == m["hz"], f"oscillator {m}")
            check(abs(m["measuredHz"] - m["hz"]) <= m["hz"] * 0.02, f"output frequency {m}")
            check(abs(m["gain"] - 7500 / 32767) < 0.001, f"level {m['gain']}")
            check(0.18 <= m["peak"] <= 0.32, f"output peak {m['peak']}")
        check(edges and len(edges) == 2 and all(e["found"] for e in edges), f"the buzz's edges not seen: {edges}")
        for e in edges:
            which = "start" if e["start"] else "end"
            print(f"  buzz {which}: loudest {e['firstMax']:.3f} in its first 0.5 ms, 90 % of the level "
                  f"{e['fullMs']} ms from the edge")
            # A step would be at the full level at once; the ramp takes 2 ms
            # (seen: 2.3-5.3 ms to 90 %, later when the audio has just
            # resumed or a zero crossing falls there).
            check(e["firstMax"] < 0.6 * 7500 / 32767, f"the buzz's {which} is not ramped: {e}")
            check(e["fullMs"] is not None and 0.8 <= e["fullMs"] <= 10.0, f"the buzz's {which} ramp: {e}")

    run_checks("sound", body)


main()
