// The page's half of the web backend (linked with --pre-js, so it runs
// inside the generated module and sees Module and HEAPU8). It keeps the
// key queue, draws the canvas, plays the speaker and runs the page around
// the lesson: the touch key row, full screen, the sound setting, what a
// screen reader reads, the end of the lesson, and the offline app.
//
// Written without for-of destructuring, ?., ??, object spread and class
// fields: the JS minifier of Debian's emscripten breaks them.
//
// Elements it uses (lesson_page.html): #stage and #screen (the canvas),
// #keys (the touch key row, its buttons carry data-name or data-text),
// #show-keys, #full-screen, #sound, #said (the live region), #blocked
// (why the lesson cannot start), #over (shown when the lesson has ended),
// #over-title, #again.

var LessonPage = {
  queue: [],          // {text}, {name}, {ctrl} (each with rep) or {brk}: what the program has not taken yet
  waker: null,        // ends the pending sleep early
  timer: null,        // the pending sleep's one timer
  sleepMs: -1,        // the pending sleep's length (-1: until a key) ...
  sleepStart: 0,      // ... from this performance.now()
  sleeping: false,
  canvas: null,
  ctx2d: null,
  image: null,
  image32: null,
  lut: new Uint32Array(256),
  audio: null,        // {ctx, osc, gain}
  audioRefused: false, // the browser would not make an audio context: the lesson plays silently
  level: 0.23,        // the speaker's level, from the C++ side
  rampS: 0.002,
  tone: 0,            // the frequency sounding now, 0 for silence
  idleTimer: null,    // stops the audio after a silence
  sound: 'normal',    // the sound setting: normal, quiet or off
  keysHidden: false,  // a person hid the key row: a touch no longer shows it
  embedded: false,    // the page is inside another page (an iframe)
  released: false,    // embedded, Escape gave the keyboard back to the host page
  said: [],           // texts written since the last wait, for the live region
  endShownAt: 0,      // performance.now() when the end panel appeared
  // What tests and the page can read (window.lessonPage).
  state: {
    inputWaits: 0,    // waits for a key or for Enter so far
    lineWait: false,  // the latest wait is for Enter (a ReadLn)
    said: [],         // what the live region carried, in order (the last 200)
    frames: 0,        // pictures presented
    firstFrameMs: null,
    tones: [],        // {ms: performance.now(), audioS: audio clock or null, hz}: the latest 128 to 256
    ended: false,
    exitCode: null,
    wakeups: 0,       // sleeps that ended (a key, a timer, the page shown)
  },

  // ---- sleeping: the JS side of the one blocking call ----

  // A promise that resolves at the next key, after `ms` (ms < 0: never),
  // or when a hidden page is shown again; a hidden page sets no timer.
  sleep: function (ms) {
    var self = this;
    this.announce();
    return new Promise(function (resolve) {
      self.sleeping = true;
      self.waker = function () {
        if (self.timer !== null) clearTimeout(self.timer);
        self.timer = null;
        self.waker = null;
        self.sleeping = false;
        self.state.wakeups++;
        resolve();
      };
      self.sleepMs = ms;
      self.sleepStart = performance.now();
      self.armTimer();
    });
  },

  // Sets the pending sleep's one timer for what is left of it (none while hidden).
  armTimer: function () {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
    if (!this.waker || this.sleepMs < 0 || document.hidden) return;
    var left = Math.max(0, this.sleepMs - (performance.now() - this.sleepStart));
    this.timer = setTimeout(this.waker, left);
  },

  // Ends the pending sleep now, if there is one.
  wake: function () {
    if (this.waker) this.waker();
  },

  // Gives the oldest queued input to the program: 0 for a break, 1 for
  // text, 2 for a named key and 3 for Ctrl with a letter (the last three
  // with their text written as UTF-8 into the buffer), plus 8 for the
  // keyboard's repeat of a held key; -1 when the queue is empty. Which
  // keyboard results they give is the program's side's rule.
  nextInput: function (buffer, size) {
    var item = this.queue.shift();
    if (!item) return -1;
    if (item.brk) return 0;
    var kind = item.text !== undefined ? 1 : item.name !== undefined ? 2 : 3;
    stringToUTF8(kind === 1 ? item.text : kind === 2 ? item.name : item.ctrl, buffer, size);
    return kind + (item.rep ? 8 : 0);
  },

  // Queues one input for the program and wakes it.
  push: function (item) {
    this.queue.push(item);
    this.wake();
  },

  // ---- keys ----

  // Keys given by name that have a control character.
  controlKeys: /^(Enter|Backspace|Tab|Escape)$/,
  // Keys given by name that have no character (the program gets 0 and a
  // scan code); none may act on the page (scroll, find, caret browsing).
  namedKeys: /^(F([1-9]|10)|ArrowUp|ArrowDown|ArrowLeft|ArrowRight|PageUp|PageDown|Home|End|Insert|Delete)$/,

  // Queues what one key press gives; true when the page must not act on it.
  onKeyDown: function (e) {
    if (e.isComposing || e.keyCode === 229) return false;   // an input method is composing
    if (e.metaKey) return false;                              // the system's shortcuts
    var k = e.key;
    if (k === 'F11' || (k === 'Enter' && e.altKey)) {
      if (!e.repeat) this.toggleFullScreen();
      return true;
    }
    if (e.ctrlKey && (k === 'Pause' || k === 'Cancel' || e.code === 'Pause')) {
      this.push({brk: true});
      return true;
    }
    var rep = !!e.repeat;                                     // a held key's repeats count once
    if (this.controlKeys.test(k)) { this.push({name: k, rep: rep}); return true; }
    if (/^Numpad[0-9]$/.test(e.code)) { this.push({text: e.code.charAt(6), rep: rep}); return true; }
    if (e.ctrlKey && !e.altKey) {
      // Ctrl+letter as on the desktop; the browser keeps its shortcut too.
      if (/^[a-zA-Z]$/.test(k)) this.push({ctrl: k.toLowerCase(), rep: rep});
      return false;
    }
    if (this.namedKeys.test(k)) { this.push({name: k, rep: rep}); return true; }
    // A character (AltGr ones too): one code point; the program's rules
    // decide which characters are keys.
    if (k.length === 1 || (k.length === 2 && k.codePointAt(0) > 0xffff)) {
      this.push({text: k, rep: rep});
      return true;
    }
    return false;                                             // Shift, Dead, F12, media keys ...
  },

  // Takes the page's keys, taps and visibility changes.
  listen: function () {
    var self = this;
    window.addEventListener('keydown', function (e) {
      if (self.state.ended) { self.endKey(e); return; }
      if (self.embedded && self.embeddedKey(e)) return;
      self.unlockAudio();                                     // a key press is a user gesture
      if (self.onKeyDown(e)) e.preventDefault();
    });
    // A tap or click unlocks the sound too (touch gives the gesture at its end).
    ['pointerdown', 'pointerup', 'touchend', 'click'].forEach(function (type) {
      window.addEventListener(type, function () { self.unlockAudio(); });
    });
    window.addEventListener('pointerdown', function (e) {
      if (e.pointerType === 'touch' && !self.keysHidden) self.showKeys(true);
    });
    // No long-press menu, text selection or drag anywhere in the lesson.
    ['contextmenu', 'selectstart', 'dragstart'].forEach(function (type) {
      document.addEventListener(type, function (e) { e.preventDefault(); });
    });
    this.listenForTaps();
    document.addEventListener('visibilitychange', function () { self.visibilityChanged(); });
  },

  // On a page that waits for Enter, a tap or click on the picture is
  // Enter; in the game it does nothing. A tap is one short touch that
  // hardly moves (not a press held, not a swipe, not two fingers), timed
  // by the events' own time stamps (a busy page handles them late).
  listenForTaps: function () {
    var self = this, stage = document.getElementById('stage'), down = null;
    if (!stage) return;
    stage.addEventListener('pointerdown', function (e) {
      down = e.isPrimary && e.button === 0 ? {x: e.clientX, y: e.clientY, ms: e.timeStamp, id: e.pointerId} : null;
    });
    stage.addEventListener('pointerup', function (e) {
      var d = down;
      down = null;
      if (!d || d.id !== e.pointerId || e.timeStamp - d.ms > 700) return;
      if (Math.abs(e.clientX - d.x) > 12 || Math.abs(e.clientY - d.y) > 12) return;
      if (self.state.lineWait && self.sleeping && self.sleepMs < 0 && !self.state.ended) self.push({name: 'Enter'});
    });
    stage.addEventListener('pointercancel', function () { down = null; });
  },

  // ---- the touch key row and the buttons ----

  // Wires the touch row's keys and the buttons beside the picture.
  setupButtons: function () {
    var self = this;
    var keys = document.getElementById('keys');
    if (keys) {
      var buttons = keys.querySelectorAll('button');
      for (var i = 0; i < buttons.length; i++) {
        (function (b) {
          b.addEventListener('pointerdown', function (e) {
            e.preventDefault();                               // no focus move, no double-tap zoom
            self.unlockAudio();
            if (b.dataset.name !== undefined) self.push({name: b.dataset.name});
            else self.push({text: b.dataset.text});
          });
        })(buttons[i]);
      }
    }
    var show = document.getElementById('show-keys');
    if (show) {
      show.addEventListener('click', function () {
        var on = !document.body.classList.contains('with-keys');
        self.keysHidden = !on;                                // hidden by a person: it stays hidden
        self.showKeys(on);
      });
    }
    var full = document.getElementById('full-screen');
    if (full) full.addEventListener('click', function () { self.toggleFullScreen(); });
    var sound = document.getElementById('sound');
    if (sound) sound.addEventListener('click', function () { self.nextSound(); });
    var again = document.getElementById('again');
    if (again) again.addEventListener('click', function () { self.startAgain(); });
    // A device whose only pointer is coarse (a tablet) gets the row at once.
    if (window.matchMedia && matchMedia('(pointer: coarse)').matches && !matchMedia('(any-pointer: fine)').matches) {
      this.showKeys(true);
    }
  },

  // Shows or hides the touch key row.
  showKeys: function (on) {
    document.body.classList.toggle('with-keys', on);
    var show = document.getElementById('show-keys');
    if (show) show.setAttribute('aria-pressed', on ? 'true' : 'false');
  },

  // Switches the page to full screen, or back.
  toggleFullScreen: function () {
    var d = document;
    if (d.fullscreenElement || d.webkitFullscreenElement) {
      (d.exitFullscreen || d.webkitExitFullscreen).call(d);
      return;
    }
    var el = d.documentElement;
    var request = el.requestFullscreen || el.webkitRequestFullscreen;
    if (!request) return;
    var result = request.call(el);
    if (result && result.catch) result.catch(function () {});  // refused (an iframe without allow="fullscreen")
  },

  // ---- drawing ----

  // 8-bit indexes and an RGB palette, through a 32-bit table, into the canvas.
  present: function (src, w, h, rgb) {
    var c = this.canvas;
    if (c.width !== w || c.height !== h) {
      c.width = w;
      c.height = h;
      this.image = null;
    }
    if (!this.ctx2d) this.ctx2d = c.getContext('2d', {alpha: false});
    if (!this.image) {
      this.image = this.ctx2d.createImageData(w, h);
      this.image32 = new Uint32Array(this.image.data.buffer);
    }
    var n = rgb.length / 3, lut = this.lut, out = this.image32;
    for (var i = 0; i < 256; i++) {
      var j = (i % n) * 3;
      lut[i] = 0xff000000 | (rgb[j + 2] << 16) | (rgb[j + 1] << 8) | rgb[j];   // RGBA bytes, little-endian
    }
    for (var p = 0, count = w * h; p < count; p++) out[p] = lut[src[p]];
    this.ctx2d.putImageData(this.image, 0, 0);
    this.state.frames++;
    if (this.state.firstFrameMs === null) this.state.firstFrameMs = performance.now();
  },

  // ---- sound: the PC speaker as one square-wave oscillator ----

  // The speaker's level (of full scale) and ramp length, from the program's side.
  setSpeaker: function (level, rampMs) {
    this.level = level;
    this.rampS = rampMs / 1000;
  },

  // The audio graph, made at the first gesture (or the first tone).
  audioGraph: function () {
    if (this.audio) return this.audio;
    if (this.audioRefused || this.sound === 'off') return null;
    var AC = window.AudioContext || window.webkitAudioContext;
    var ctx = null;
    try {
      ctx = AC ? new AC() : null;
    } catch (e) {
      ctx = null;                                             // refused (a policy, no device): silent
    }
    if (!ctx) {
      this.audioRefused = true;
      return null;
    }
    var osc = ctx.createOscillator();
    osc.type = 'square';
    var gain = ctx.createGain();
    gain.gain.value = 0;
    osc.connect(gain);
    gain.connect(ctx.destination);
    osc.start();
    this.audio = {ctx: ctx, osc: osc, gain: gain};
    return this.audio;
  },

  // Called from every key press and tap: the first resume() must come from
  // one (the browser's rule). A key is often followed by a tone: the audio
  // starts at the key, a few milliseconds before the tone.
  unlockAudio: function () {
    if (document.hidden) return;
    var a = this.audioGraph();
    if (!a) return;
    if (a.ctx.state === 'suspended') this.resumeAudio(a);
    if (this.tone === 0) this.stopWhenSilent();
  },

  // Resumes or suspends the audio; a refusal leaves the lesson silent.
  resumeAudio: function (a) {
    this.settle(a.ctx.resume());
  },
  suspendAudio: function (a) {
    this.settle(a.ctx.suspend());
  },

  // Takes the rejection of an audio call's promise (nothing to do about it).
  settle: function (promise) {
    if (promise && promise.catch) promise.catch(function () {});
  },

  // Running audio costs the tab processor time even when silent: 150 ms
  // after the speaker goes silent (longer than the gap inside the double
  // beep, and the ramp down is long over) the audio is suspended; the next
  // key or tone resumes it (in 3-6 ms, measured).
  stopWhenSilent: function () {
    var self = this;
    if (this.idleTimer !== null) clearTimeout(this.idleTimer);
    this.idleTimer = setTimeout(function () {
      self.idleTimer = null;
      var a = self.audio;
      if (a && self.tone === 0 && a.ctx.state === 'running') self.suspendAudio(a);
    }, 150);
  },

  // Starts a square wave at hz, ramped (0: ramps it down to silence).
  setTone: function (hz) {
    var a = this.audio || (hz > 0 ? this.audioGraph() : null);
    this.tone = hz;
    // A full record drops its older half: a long lesson keeps its latest tones in bounded memory.
    if (this.state.tones.length >= 256) this.state.tones.splice(0, 128);
    this.state.tones.push({ms: performance.now(), audioS: a ? a.ctx.currentTime : null, hz: hz});
    if (!a) return;
    if (hz > 0) {
      if (this.idleTimer !== null) clearTimeout(this.idleTimer);
      this.idleTimer = null;
      if (a.ctx.state === 'suspended' && !document.hidden) this.resumeAudio(a);
    } else {
      this.stopWhenSilent();
    }
    var t = a.ctx.currentTime, g = a.gain.gain;
    g.cancelScheduledValues(t);
    g.setValueAtTime(g.value, t);
    if (hz > 0) {
      a.osc.frequency.setValueAtTime(hz, t);
      g.linearRampToValueAtTime(this.level * this.soundLevels[this.sound], t + this.rampS);
    } else {
      g.linearRampToValueAtTime(0, t + this.rampS);
    }
  },

  // ---- the sound setting: normal, quiet or off ----

  // The speaker's level in each setting, of the program's own level. Quiet
  // is 14 dB down: a room of tablets can bear it. Off plays nothing (no
  // audio is even made); the pauses stay as long as they are.
  soundLevels: {normal: 1, quiet: 0.2, off: 0},
  soundNames: ['normal', 'quiet', 'off'],
  soundKey: 'tallywick-sound',

  // The setting: ?sound= in the address for a whole class, else the one
  // kept from the last visit, else normal.
  initialSound: function () {
    var asked = new URLSearchParams(location.search).get('sound');
    if (this.soundLevels[asked] !== undefined) return asked;
    var kept = null;
    try {
      kept = localStorage.getItem(this.soundKey);
    } catch (e) {
      kept = null;                                            // no storage here (a sandboxed frame)
    }
    return this.soundLevels[kept] !== undefined ? kept : 'normal';
  },

  // Switches to the next setting and keeps it for the next visit.
  nextSound: function () {
    var next = this.soundNames[(this.soundNames.indexOf(this.sound) + 1) % this.soundNames.length];
    this.setSound(next);
    try {
      localStorage.setItem(this.soundKey, next);
    } catch (e) {}
  },

  // Takes the setting: the button shows it, a sounding tone follows it.
  setSound: function (name) {
    this.sound = name;
    this.state.sound = name;
    var b = document.getElementById('sound');
    if (b) {
      b.className = 'sound-' + name;
      b.setAttribute('aria-label', 'Sound: ' + name);
      b.title = 'Sound: ' + name + ' (normal, quiet, off)';
    }
    var a = this.audio;
    if (a && this.tone > 0) {
      var t = a.ctx.currentTime, g = a.gain.gain;
      g.cancelScheduledValues(t);
      g.setValueAtTime(g.value, t);
      g.linearRampToValueAtTime(this.level * this.soundLevels[name], t + this.rampS);
    }
  },

  // ---- a hidden page ----

  // Hidden: no timer, no sound. Shown again: the program looks at its
  // clock and goes on (a pause that is over ends at once), with the tone
  // that was sounding, if any.
  visibilityChanged: function () {
    var a = this.audio;
    if (document.hidden) {
      if (this.timer !== null) clearTimeout(this.timer);
      this.timer = null;
      if (this.idleTimer !== null) clearTimeout(this.idleTimer);
      this.idleTimer = null;
      if (a && a.ctx.state === 'running') this.suspendAudio(a);
    } else {
      if (a && this.tone > 0) this.resumeAudio(a);
      this.wake();
    }
  },

  // ---- the rest ----

  // ?seed=N as a whole number below 2^32, or -1.
  seed: function () {
    var v = new URLSearchParams(location.search).get('seed');
    if (v === null || !/^[0-9]{1,10}$/.test(v)) return -1;
    var n = +v;
    return n <= 4294967295 ? n : -1;
  },

  // Counts the program's waits for a key or for Enter (`line`).
  inputWait: function (line) {
    this.state.inputWaits++;
    this.state.lineWait = line;
  },

  // ---- what a screen reader reads: the texts of the picture ----

  // Notes a text the program wrote on the screen.
  say: function (text) {
    if (/\S/.test(text)) this.said.push(text);
  },

  // Puts the texts written since the last wait into the polite live
  // region, as one line (a page, a problem, its answer): read as the
  // picture shows them. The region keeps its last few lines.
  announce: function () {
    if (this.said.length === 0) return;
    var line = this.said.join(' ');
    this.said = [];
    this.state.said.push(line);
    if (this.state.said.length > 200) this.state.said.shift();
    var region = document.getElementById('said');
    if (!region) return;
    var p = document.createElement('p');
    p.textContent = line;
    region.appendChild(p);
    while (region.childNodes.length > 5) region.removeChild(region.firstChild);
  },

  // ---- inside another page (an iframe) ----

  // Embedded, the lesson takes the keys only once a person clicks or taps
  // it (the host page keeps its focus at load), and Escape gives them
  // back: the page then leaves Tab to the browser, which moves on to the
  // host page. A click or a tap on the lesson takes the keys again.
  setupEmbedded: function () {
    var self = this;
    try {
      this.embedded = window.self !== window.top;
    } catch (e) {
      this.embedded = true;                                   // a frame of another origin
    }
    if (!this.embedded) return;
    document.body.classList.add('embedded');
    this.canvas.setAttribute('aria-describedby', 'leave-hint');
    // A click or tap on the lesson, or the focus coming back (Shift+Tab
    // from the host page), gives the keys back to the lesson.
    window.addEventListener('pointerdown', function () { self.released = false; }, true);
    window.addEventListener('focus', function () { self.released = false; });
  },

  // An embedded page's key: Escape gives the keyboard back; after that no
  // key is the lesson's. True when the lesson must not take it.
  embeddedKey: function (e) {
    if (this.released) return true;
    if (e.key === 'Escape' && !e.ctrlKey && !e.altKey && !e.metaKey) {
      this.released = true;
      e.preventDefault();
      if (document.activeElement && document.activeElement.blur) document.activeElement.blur();
      return true;
    }
    return false;
  },

  // ---- the end of the lesson ----

  // The run is over: the page says so in words, and a person starts it
  // again by a tap or click on a button, or by Enter once the panel has
  // been there for a moment (never by a key held or typed ahead).
  runEnded: function (code) {
    this.announce();
    this.state.ended = true;
    this.state.exitCode = code;
    this.queue = [];
    this.endShownAt = performance.now();
    var title = document.getElementById('over-title');
    if (title) title.textContent = code === 0 ? 'All done!' : 'Stopped.';
    document.getElementById('over').hidden = false;
    document.body.classList.add('ended');
  },

  // How long the end panel stays before a key can start the lesson again.
  endKeyDelayMs: 1500,

  // A key on the end panel: Enter, pressed anew a moment after the panel
  // appeared, starts again; Tab and the focused button keep their own
  // meaning.
  endKey: function (e) {
    if (e.key !== 'Enter') return;
    var on = document.activeElement;
    if (on && (on.tagName === 'BUTTON' || on.tagName === 'A')) {
      if (e.repeat) e.preventDefault();                       // a held key clicks nothing
      return;
    }
    e.preventDefault();
    if (!e.repeat && performance.now() - this.endShownAt >= this.endKeyDelayMs) this.startAgain();
  },

  // Starts the lesson anew (the same address: the same seed and sound).
  startAgain: function () {
    location.reload();
  },

  // ---- a page that cannot start ----

  // Shows in the lesson's place why it cannot start (the message is in
  // the page from the start, for a page whose scripts are blocked).
  showBlocked: function (why) {
    var el = document.getElementById('blocked');
    if (!el) return;
    el.textContent = why;
    el.hidden = false;
    document.body.classList.add('blocked');
  },

  // Compiles the program from the bytes inlined in the page as the browser
  // inflates them (LessonWasm; no fetch of a data: address, which a
  // Content-Security-Policy refuses); a browser that cannot unpack them,
  // or a page that may not run WebAssembly, says so.
  instantiate: function (imports, receive) {
    var self = this;
    if (typeof DecompressionStream === 'undefined') {
      self.showBlocked('This lesson cannot start in this browser: it is too old to unpack the lesson ' +
                       '(it has no DecompressionStream). A browser from 2023 or later shows it.');
      return;
    }
    var wasm = new Response(LessonWasm.inflate(LessonWasmDeflated), {headers: {'Content-Type': 'application/wasm'}});
    WebAssembly.instantiateStreaming(wasm, imports).then(function (r) {
      receive(r.instance, r.module);
    }, function (e) {
      self.showBlocked('This lesson cannot start here: the page may not run WebAssembly. ' +
                       "(Its Content-Security-Policy needs 'wasm-unsafe-eval'.)");
      console.error('the lesson cannot start: ' + e);
    });
  },

  // ---- the offline app ----

  // Served over http(s), the site is an installable app whose files a
  // service worker keeps for offline use; from file:// (a USB stick)
  // there is neither.
  setupOffline: function () {
    if (!/^https?:$/.test(location.protocol) || !('serviceWorker' in navigator)) return;
    var link = document.createElement('link');
    link.rel = 'manifest';
    link.href = 'manifest.webmanifest';
    document.head.appendChild(link);
    this.settle(navigator.serviceWorker.register('service-worker.js'));
  },

  // ---- the start ----

  // Finds the canvas and starts listening, before the program runs.
  setup: function () {
    this.canvas = Module.canvas || document.getElementById('screen');
    window.lessonPage = this.state;
    this.setupEmbedded();
    this.setSound(this.initialSound());
    this.listen();
    this.setupButtons();
    this.setupOffline();
    if (!this.embedded) window.focus();                       // a tab takes the keys at once
  },
};

Module.instantiateWasm = function (imports, receive) {
  LessonPage.instantiate(imports, receive);
  return {};
};

Module.preRun = [].concat(Module.preRun || [], [function () { LessonPage.setup(); }]);

// ---- the program: deflated in the page, inflated by the browser ----

// The page's build deflates the program and keeps it, in base64, in
// LessonWasmDeflated (hosts/web/pack_page.py); LessonPage.instantiate
// compiles it as the browser's DecompressionStream inflates it.
var LessonWasm = {
  inflatedBytes: 0,   // the program's size once inflated (for tests)

  // The program's bytes as they are inflated: a stream, counted.
  inflate: function (base64) {
    var bytes = LessonWasm.decode(base64);
    var counted = new TransformStream({
      transform: function (chunk, out) {
        LessonWasm.inflatedBytes += chunk.byteLength;
        out.enqueue(chunk);
      },
    });
    return new Response(bytes).body.pipeThrough(new DecompressionStream('deflate')).pipeThrough(counted);
  },

  // The bytes of base64 text: by the browser's own decoder where it has
  // one (a loop over each byte runs before the code is optimised).
  decode: function (base64) {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(base64);
    var text = atob(base64), bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    return bytes;
  },
};
