// The seam between the platform core (graph, crt, dos, system) and the
// machine it runs on. The core draws into an IndexedScreen and keeps the key
// queue and the graphics state; a backend shows the screen, delivers keys,
// tells the time, drives the speaker and talks to the console. The core
// calls every method here but NowMs: it waits without a deadline, and the
// shared clock-reading rule (platform/realtime) waits with one.
//
// A backend must provide:
//  - DetectAdapter, EnterGraphics, LeaveGraphics, ScreenChanged: the display
//    (EnterGraphics may say no: InitGraph then reports no hardware, or not
//    enough memory; or that the run must end);
//  - Wait: the one blocking call, which feeds platform/key_queue.h (PushKey,
//    PushExtendedKey, PushBreak, with the keyboard's repeat flag) and
//    returns; without a deadline (the program waits for a key) it hands
//    over a key as soon as one comes, leaving later ones where they wait,
//    so that only keys arriving while the program is busy can find the
//    queue full; NowMs, the clock of its deadlines;
//  - ReadClock and PeekClock: the time of day in PC clock ticks
//    (platform/pc_clock.h); a real-time backend reads it through
//    platform/realtime/clock_reading.h, which keeps a loop on the clock
//    from spinning;
//  - SetTone, ConsoleWriteLine, ConsoleReadLine, KeyboardInTextMode;
//  - Shutdown: speaker off, display closed (called once a run, after the
//    speaker was set silent, through the core's one shutdown path: by Halt,
//    at the entry's return, or when no key will ever come).
// It may leave out (the defaults do nothing):
//  - OnInputWait, told when the program starts waiting for a key or for
//    Enter;
//  - OnText, told of each text the program writes on the screen;
//  - OnClockLoop, told what reading ends a loop on the clock (a pause), so
//    that the clock-reading rule can sleep through the readings before it;
//  - TraceTimeCs, the time trace lines carry (0 without a virtual clock).
// Real-time backends also share, free of any library: platform/realtime/
// (the clock-reading rule, the 4:3 picture, typed text to PC keys, the
// speaker's square wave and its tone timeline).
//
// Backends (platform/backends/): headless (in memory, scripted keys, a
// virtual clock, a trace and pictures), sdl (a real window, keyboard, audio
// and clock; Linux and Windows), web (a browser tab: a canvas, keys and
// touch, Web Audio, the page's clock) and template (a do-nothing backend to
// start a new one from).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/screen.h"

// The display adapters a machine can have.
enum class Adapter : uint8_t { None, Cga, Ega, Vga, Herc, Att400, Pc3270 };

// What a wait came back with.
enum class WaitResult : uint8_t {
	Input,      // at least one key (or a break) is in the queue now
	Deadline,   // the deadline passed
	Quit,       // the user closed the window: the run must end now
	Exhausted,  // no key will ever come (a finished key script)
	ClockSet,   // the wall clock was set: the time of day jumped
};

// What the program waits for: one key (ReadKey) or Enter (ReadLn).
enum class InputWait : uint8_t { Key, Line };

// What entering graphics mode came to.
enum class GraphicsEntry : uint8_t {
	Shown,      // the screen is on the display
	NoDisplay,  // there is no display to show it on, or it was not shown
	NoMemory,   // the memory to show it in could not be had
	Quit,       // the user ended the run while the display opened
};

// Time of day, in hundredths of a second since midnight.
struct TimeOfDay {
	uint32_t cs = 0;
};

// True of the reading of the clock that ends a loop on it.
using ClockGoal = std::function<bool(TimeOfDay)>;

class Backend {
public:
	virtual ~Backend() = default;

	// The adapter this machine has; asked once, by the detecting InitGraph.
	virtual Adapter DetectAdapter() = 0;

	// Enters graphics mode showing `screen` (which the core owns and keeps
	// at the mode's size), or says why it cannot.
	virtual GraphicsEntry EnterGraphics(const IndexedScreen& screen) = 0;

	// Leaves graphics mode. The display keeps what it showed (no flash).
	virtual void LeaveGraphics() = 0;

	// The screen's pixels changed; show them by the next wait.
	virtual void ScreenChanged() = 0;

	// The one blocking call: handles the display's events and returns when
	// input is queued, the deadline (backend milliseconds, see NowMs) has
	// passed, or the run must end. With no deadline it waits for input.
	virtual WaitResult Wait(std::optional<uint64_t> deadline_ms) = 0;

	// A monotonic clock in milliseconds, the base of Wait's deadlines.
	virtual uint64_t NowMs() = 0;

	// Reads the time of day, as GetTime shows it (in clock ticks).
	virtual TimeOfDay ReadClock() = 0;

	// Reads the time of day for seeding, without moving a virtual clock.
	virtual TimeOfDay PeekClock() = 0;

	// Starts a square-wave tone (0 silences the speaker).
	virtual void SetTone(uint16_t freq_hz) = 0;

	// Writes one line of console text.
	virtual void ConsoleWriteLine(std::string_view text) = 0;

	// True when the keyboard can be read in text mode too (outside graphics
	// mode); when false, ReadLn there reads a console line instead.
	virtual bool KeyboardInTextMode() = 0;

	// Reads one console line and drops it: Input once it is read, Exhausted
	// at the end of input, Quit when the run must end meanwhile.
	virtual WaitResult ConsoleReadLine() = 0;

	// The program starts waiting for a key (ReadKey) or for Enter (ReadLn).
	virtual void OnInputWait(InputWait /*kind*/) {}

	// The program wrote `text` on the screen (OutText, OutTextXY).
	virtual void OnText(std::string_view /*text*/) {}

	// The program starts reading the clock until a reading for which `ends`
	// holds (a pause); the readings before it change nothing for it.
	virtual void OnClockLoop(const ClockGoal& /*ends*/) {}

	// Virtual time since start for the trace, in hundredths.
	virtual int64_t TraceTimeCs() { return 0; }

	// Ends everything: speaker off, display closed. Called once, by Halt.
	virtual void Shutdown() = 0;
};
