// Web backend: a lesson program in a browser tab, built with emscripten
// (Asyncify) into one self-contained page; its JS half is web_glue.js and
// the page around it hosts/web/lesson_page.html.
//
// Supports:
//  - a VGA adapter; the screen drawn into the page's <canvas id="screen">,
//    whose drawing buffer is the mode's pixels, shown by the page at 4:3,
//    as large as the tab allows, with black bars, nearest neighbour (no
//    blur); a full-screen button, Alt+Enter and F11 for full screen;
//  - one blocking call: Wait presents a changed screen, takes the keys the
//    page has queued, and otherwise sleeps on one promise that the next
//    key or one timer for the deadline resolves (no polling);
//  - the keyboard by the character the layout gives (Shift+Comma is '<'
//    on a US layout, '<' has its own key on others), Enter, Backspace,
//    Tab, Escape, keypad digits with NumLock on or off, 0 plus the scan
//    code for F1-F10 and the cursor block, Ctrl+letter, Ctrl+Pause and
//    Ctrl+Break as Break (the results by the rules of
//    platform/realtime/pc_keys.h); a held key's repeats marked as such;
//    keys typed during a pause stay queued (up to the key queue's size);
//    the keys it takes never scroll or move the page;
//  - an on-screen key row (Enter, in its own colour with a return arrow,
//    and the program's answer keys) beside or below the picture, never
//    over it, fitting any screen from 320 px wide with keys of 44 px or
//    more, shown at the first touch or on a device with only a coarse
//    pointer, and by a button (hidden by it, it stays hidden); a tap on
//    the picture is Enter while the program waits for Enter (ReadLn); no
//    gesture zooms, scrolls, selects or opens a menu;
//  - the speaker as one square-wave oscillator through Web Audio, at the
//    level and with the ramps of platform/realtime/square_wave.h; the
//    audio starts at the first key or tap (the browser's rule) and is
//    suspended while the speaker is silent; a browser that refuses audio
//    gets a silent lesson; a sound setting (normal, quiet, off: a button,
//    kept in local storage, ?sound= in the address);
//  - the local time of day (the page's clock) in PC clock ticks, read by
//    the rule of platform/realtime/clock_reading.h (a third reading of a
//    tick sleeps until the next one; a pause sleeps to the tick that ends
//    it, a second at most at a time, as the page is not told when the
//    wall clock is set);
//  - a hidden page sets no timers and silences the speaker until it is
//    shown again; the lesson goes on where it was;
//  - ?seed=N in the page's address as the seed Randomize sets (a bad value
//    is ignored); the end of the run shown by the page, which offers to
//    start again (a button, or Enter pressed anew a moment later) or go
//    back to the list (the exit code is kept in the page's state);
//  - the texts the program writes (OnText), mirrored into a polite live
//    region for screen readers, a line at each wait;
//  - inside an iframe: no focus taken at load, and Escape gives the keys
//    back (then Tab leaves the frame);
//  - the program compiled from the page's own bytes (no data: fetch, so
//    that a strict Content-Security-Policy lets it run), and a message in
//    the lesson's place when scripts or WebAssembly are blocked;
//  - served over http(s), the site's manifest and service worker (the
//    offline app; hosts/web/finish_site.py writes the worker);
//  - console lines on the browser's console.
// Lacks: other adapters than VGA; the speaker's own generator (Web Audio's
// oscillator plays the wave); console input (the keyboard is read in
// text mode too, but there is no text screen); Shift/Ctrl/Alt variants of
// the extended keys and Alt+letter codes; F11, F12, F5 and the browser's
// own shortcuts (they stay the browser's: Ctrl+letter also reaches it);
// keys while an input method composes; keys while the page has no focus.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/backend.h"
#include "platform/realtime/clock_reading.h"

class WebBackend final : public Backend {
public:
	WebBackend();

	Adapter DetectAdapter() override;
	GraphicsEntry EnterGraphics(const IndexedScreen& screen) override;
	void LeaveGraphics() override;
	void ScreenChanged() override;
	WaitResult Wait(std::optional<uint64_t> deadline_ms) override;
	uint64_t NowMs() override;
	TimeOfDay ReadClock() override;
	void OnClockLoop(const ClockGoal& ends) override;
	TimeOfDay PeekClock() override;
	void SetTone(uint16_t freq_hz) override;
	void ConsoleWriteLine(std::string_view text) override;
	bool KeyboardInTextMode() override { return true; }
	WaitResult ConsoleReadLine() override { return WaitResult::Input; }
	void OnInputWait(InputWait kind) override;
	void OnText(std::string_view text) override;
	void Shutdown() override;

private:
	// Moves the page's queued keys into the keyboard queue (only up to the
	// first key taken when `one_key`); true when it took any.
	bool TakeInput(bool one_key);
	// Draws the screen into the canvas.
	void Present();

	const IndexedScreen* screen_ = nullptr;  // owned by the core
	bool dirty_ = false;
	ClockReading clock_;
	bool shut_down_ = false;
};

// The seed that the page's address asks for (?seed=N), if any.
std::optional<uint32_t> PageSeed();

// Shows the end of the run in the page, with the program's exit code.
void ShowRunEnded(int exit_code);
