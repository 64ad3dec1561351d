// The page's half of the web backend (linked with --pre-js, so it runs
// inside the generated module and sees Module and HEAPU8). It keeps the
// key queue, draws the canvas, plays the speaker and runs the page around
// the lesson: the touch key row, full screen, the end of the lesson.
//
// Written without for-of destructuring, ?., ??, object spread and class
// fields: the JS minifier of Debian's emscripten breaks them.
//
// Elements it uses (lesson_page.html): #screen (the canvas), #keys (the
// touch key row, its buttons carry data-name or data-text), #show-keys,
// #full-screen, #over (shown when the lesson has ended), #again.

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
  level: 0.23,        // the speaker's level, from the C++ side
  rampS: 0.002,
  tone: 0,            // the frequency sounding now, 0 for silence
  idleTimer: null,    // stops the audio after a silence
  // What tests and the page can read (window.lessonPage).
  state: {
    inputWaits: 0,    // waits for a key or for Enter so far
    frames: 0,        // pictures presented
    firstFrameMs: null,
    tones: [],        // {ms: performance.now(), audioS: audio clock or null, hz}
    ended: false,
    exitCode: null,
    wakeups: 0,       // sleeps that ended (a key, a timer, the page shown)
  },

  // ---- sleeping: the JS side of the one blocking call ----

  // A promise that resolves at the next key, after `ms` (ms < 0: never),
  // or when a hidden page is shown again; a hidden page sets no timer.
  sleep: function (ms) {
    var self = this;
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
      if (self.state.ended) return;                           // the end panel's buttons take the keys
      self.unlockAudio();                                     // a key press is a user gesture
      if (self.onKeyDown(e)) e.preventDefault();
    });
    // A tap or click unlocks the sound too (touch gives the gesture at its end).
    ['pointerdown', 'pointerup', 'touchend', 'click'].forEach(function (type) {
      window.addEventListener(type, function () { self.unlockAudio(); });
    });
    window.addEventListener('pointerdown', function (e) {
      if (e.pointerType === 'touch') self.showKeys(true);
    });
    document.addEventListener('visibilitychange', function () { self.visibilityChanged(); });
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
    if (show) show.addEventListener('click', function () { self.showKeys(!document.body.classList.contains('with-keys')); });
    var full = document.getElementById('full-screen');
    if (full) full.addEventListener('click', function () { self.toggleFullScreen(); });
    var again = document.getElementById('again');
    if (again) again.addEventListener('click', function () { location.reload(); });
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
    var AC = window.AudioContext || window.webkitAudioContext;
    if (!AC) return null;
    var ctx = new AC();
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
    if (a.ctx.state === 'suspended') a.ctx.resume();
    if (this.tone === 0) this.stopWhenSilent();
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
      if (a && self.tone === 0 && a.ctx.state === 'running') a.ctx.suspend();
    }, 150);
  },

  // Starts a square wave at hz, ramped (0: ramps it down to silence).
  setTone: function (hz) {
    var a = this.audio || (hz > 0 ? this.audioGraph() : null);
    this.tone = hz;
    this.state.tones.push({ms: performance.now(), audioS: a ? a.ctx.currentTime : null, hz: hz});
    if (!a) return;
    if (hz > 0) {
      if (this.idleTimer !== null) clearTimeout(this.idleTimer);
      this.idleTimer = null;
      if (a.ctx.state === 'suspended' && !document.hidden) a.ctx.resume();
    } else {
      this.stopWhenSilent();
    }
    var t = a.ctx.currentTime, g = a.gain.gain;
    g.cancelScheduledValues(t);
    g.setValueAtTime(g.value, t);
    if (hz > 0) {
      a.osc.frequency.setValueAtTime(hz, t);
      g.linearRampToValueAtTime(this.level, t + this.rampS);
    } else {
      g.linearRampToValueAtTime(0, t + this.rampS);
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
      if (a && a.ctx.state === 'running') a.ctx.suspend();
    } else {
      if (a && this.tone > 0) a.ctx.resume();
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

  // Counts the program's waits for a key or for Enter.
  inputWait: function () {
    this.state.inputWaits++;
  },

  // The run is over: the page says so and offers to start again.
  runEnded: function (code) {
    this.state.ended = true;
    this.state.exitCode = code;
    this.queue = [];
    document.body.classList.add('ended');
    var again = document.getElementById('again');
    if (again) again.focus({preventScroll: true});
  },

  // Finds the canvas and starts listening, before the program runs.
  setup: function () {
    this.canvas = Module.canvas || document.getElementById('screen');
    window.lessonPage = this.state;
    this.listen();
    this.setupButtons();
    window.focus();                                           // keys at once, in a tab or an iframe
  },
};

Module.preRun = [].concat(Module.preRun || [], [function () { LessonPage.setup(); }]);
