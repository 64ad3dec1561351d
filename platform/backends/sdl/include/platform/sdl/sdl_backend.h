// SDL backend: a lesson program in a real window on the desktop.
//
// Supports:
//  - a VGA adapter wherever SDL finds a real display; SDL's stand-in
//    drivers (offscreen, dummy) count as no graphics hardware unless the
//    user chose them with SDL_VIDEODRIVER;
//  - one window for the whole run, titled with the program's title, kept
//    (never recreated) across leaving and re-entering graphics mode; its
//    class (X11 WM_CLASS, Wayland app id) and icon as the options give
//    them, so that the desktop matches it with its menu entry;
//  - the indexed screen shown at 4:3 (640x200 and 640x350 stretched),
//    scaled nearest neighbour to fill the window with black bars, through
//    the window surface (no OpenGL); resizable, Alt+Enter for full screen
//    and back to the window as it was (maximised again if it was); on
//    Windows per-monitor DPI-aware, the window sized in real pixels;
//  - the keyboard: typed characters (ASCII and Latin-1) from text input,
//    Enter, Backspace, Tab, Escape, Ctrl+letter, keypad digits with NumLock
//    on or off, the main block's digits from the key press (so that a dead
//    key before one never swallows it), 0 plus the scan code for F1-F12 and
//    the cursor block, Ctrl+Pause as Break (on Windows Ctrl+Break, seen
//    among the window's messages); each key press marked as the
//    keyboard's repeat or not (the key queue drops repeats), a key held
//    while the focus leaves and comes back staying one press; while the
//    program waits for a key, one key handed over per wait; closing the
//    window ends the run, and so do SIGTERM and SIGINT (unless ignored
//    when the run started), from the backend's start to its shutdown
//    (exit status 255):
//    at once even in a wait for a key, which has no timeout, while the
//    window waits to be shown, and at a start-up failure's wait for
//    Enter; losing the X server ends it with 255 as well;
//  - a window that the window system does not show within 5 s, and a
//    screen or window surface whose memory cannot be had, are start-up
//    failures (no graphics hardware; not enough memory);
//  - a square-wave speaker through SDL audio at a quarter of full scale,
//    with short ramps against clicks; the device open only from a cue's
//    first tone to the wait for a key after it, so that nothing of SDL's
//    audio runs at a prompt, and opened and closed on the speaker's own
//    thread, so that a sound server that is frozen or gone never holds
//    the lesson (nor its end) up, and one that was restarted plays the
//    next cue; silent when there is no device, which the next cue after a
//    wait for a key looks for again;
//  - the local time of day in PC clock ticks; a tick can be read twice in
//    a row (a pause that starts where another ended), and reading it a
//    third time sleeps until the next one, handling window events meanwhile;
//    a pause sleeps straight to the tick that ends it, waking early when
//    the wall clock is set (on X11 under Linux: a timer descriptor the
//    setting cancels) or after a second at most (elsewhere);
//  - console lines on standard error, console input from standard input;
//  - LESSONS_REPORT_FIRST_FRAME=1 prints "first-frame SECONDS" (monotonic
//    clock) on standard error when the first frame is on screen.
// Lacks: other adapters than VGA; Shift/Ctrl/Alt variants of the extended
// keys (they give the plain key's code) and Alt+letter codes (Alt+letter
// gives the letter); reading single keys in text mode before a window
// exists (no key will come: the wait reports that).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend.h"

// An icon for the window: RGBA bytes, row by row, kept by the caller.
struct SdlIcon {
	int width = 0;
	int height = 0;
	const uint8_t* rgba = nullptr;
};

struct SdlOptions {
	std::string window_title;
	std::string app_id;  // the window's class (WM_CLASS), as its menu entry's name
	SdlIcon icon;        // none when rgba is null
};

struct SdlState;

class SdlBackend final : public Backend {
public:
	explicit SdlBackend(SdlOptions options);
	~SdlBackend() override;
	SdlBackend(const SdlBackend&) = delete;
	SdlBackend& operator=(const SdlBackend&) = delete;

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
	bool KeyboardInTextMode() override;
	WaitResult ConsoleReadLine() override;
	void Shutdown() override;

private:
	SdlOptions options_;
	std::unique_ptr<SdlState> state_;
};
