#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <string_view>

#include "platform/key_queue.h"
#include "platform/realtime/pc_keys.h"
#include "platform/realtime/square_wave.h"
#include "platform/run_program.h"

namespace {

// What the page's input queue gives; the text of the last three is
// written into the buffer.
constexpr int NoInput = -1;
constexpr int BreakInput = 0;  // Ctrl+Break
constexpr int TextInput = 1;   // typed text (UTF-8)
constexpr int NamedInput = 2;  // a key without a character, by the page's name of it
constexpr int CtrlInput = 3;   // Ctrl with a letter, the letter
constexpr int RepeatFlag = 8;  // added to the kind: the keyboard's repeat of a held key

// The page's names (KeyboardEvent.key) of the keys with a control
// character.
struct ControlKeyName {
	std::string_view name;
	uint8_t key = 0;
};
constexpr ControlKeyName ControlKeyNames[] = {
        {"Enter", EnterKey},
        {"Backspace", BackspaceKey},
        {"Tab", TabKey},
        {"Escape", EscapeKey},
};

// The page's names of the keys without a character.
struct ExtendedKeyName {
	std::string_view name;
	ExtendedKey key = ExtendedKey::F1;
};
constexpr ExtendedKeyName ExtendedKeyNames[] = {
        {"F1", ExtendedKey::F1},
        {"F2", ExtendedKey::F2},
        {"F3", ExtendedKey::F3},
        {"F4", ExtendedKey::F4},
        {"F5", ExtendedKey::F5},
        {"F6", ExtendedKey::F6},
        {"F7", ExtendedKey::F7},
        {"F8", ExtendedKey::F8},
        {"F9", ExtendedKey::F9},
        {"F10", ExtendedKey::F10},
        {"F11", ExtendedKey::F11},
        {"F12", ExtendedKey::F12},
        {"Home", ExtendedKey::Home},
        {"ArrowUp", ExtendedKey::Up},
        {"PageUp", ExtendedKey::PageUp},
        {"ArrowLeft", ExtendedKey::Left},
        {"ArrowRight", ExtendedKey::Right},
        {"End", ExtendedKey::End},
        {"ArrowDown", ExtendedKey::Down},
        {"PageDown", ExtendedKey::PageDown},
        {"Insert", ExtendedKey::Insert},
        {"Delete", ExtendedKey::Delete},
};

// Queues the keyboard results of a named key; true when the queue took
// them (not for a repeat, a full queue or a name that is no key of the PC
// keyboard).
bool PushNamedKey(std::string_view name, KeyRepeat repeat)
{
	for (const ControlKeyName& k : ControlKeyNames) {
		if (k.name == name) {
			return PushKey(k.key, repeat);
		}
	}
	for (const ExtendedKeyName& k : ExtendedKeyNames) {
		if (k.name == name) {
			return PushExtendedKey(ExtendedKeyCode(k.key), repeat);
		}
	}
	return false;
}

// The calls into the page (web_glue.js). All are synchronous but
// web_sleep, which unwinds the program's stack until its promise resolves.
EM_JS(int, web_next_input, (char* buffer, int size), { return LessonPage.nextInput(buffer, size); });
EM_ASYNC_JS(void, web_sleep, (double ms), { await LessonPage.sleep(ms); });
EM_JS(void, web_present, (const uint8_t* pixels, int width, int height, const uint8_t* rgb, int colours), {
	LessonPage.present(HEAPU8.subarray(pixels, pixels + width * height), width, height,
	                   HEAPU8.subarray(rgb, rgb + 3 * colours));
});
EM_JS(void, web_set_tone, (int freq_hz), { LessonPage.setTone(freq_hz); });
EM_JS(void, web_speaker, (double level, double ramp_ms), { LessonPage.setSpeaker(level, ramp_ms); });
EM_JS(void, web_console, (const char* text, int length), { console.log(UTF8ToString(text, length)); });
EM_JS(double, web_seed, (), { return LessonPage.seed(); });
// The milliseconds since local midnight, from the page's clock (the C
// library's local time would bring a time zone database into the page).
EM_JS(double, web_ms_of_day, (), {
	const d = new Date();
	return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1000 + d.getMilliseconds();
});
EM_JS(void, web_input_wait, (int line), { LessonPage.inputWait(line != 0); });
EM_JS(void, web_text, (const char* text, int length), { LessonPage.say(UTF8ToString(text, length)); });
EM_JS(void, web_run_ended, (int code), { LessonPage.runEnded(code); });

// The local time of day in milliseconds, as the clock-reading rule takes it.
uint32_t PageMsOfDay()
{
	return static_cast<uint32_t>(web_ms_of_day());
}

}  // namespace

// Tells the page the speaker's level and ramps.
WebBackend::WebBackend()
{
	web_speaker(static_cast<double>(SpeakerAmplitude) / 32767.0, 1000.0 * SpeakerRampSamples / SpeakerSampleRate_hz);
}

// A browser tab is a VGA screen.
Adapter WebBackend::DetectAdapter()
{
	return Adapter::Vga;
}

// Shows `screen` in the canvas from the next wait on.
GraphicsEntry WebBackend::EnterGraphics(const IndexedScreen& screen)
{
	if (shut_down_) {
		return GraphicsEntry::NoDisplay;
	}
	screen_ = &screen;
	dirty_ = true;
	return GraphicsEntry::Shown;
}

// The canvas keeps the last picture until the next page is presented.
void WebBackend::LeaveGraphics()
{
	screen_ = nullptr;
}

// Notes that the screen must be presented at the next wait.
void WebBackend::ScreenChanged()
{
	dirty_ = true;
}

// Draws the screen into the canvas, through the page's colour table.
void WebBackend::Present()
{
	dirty_ = false;
	if (!screen_ || screen_->width <= 0 || screen_->height <= 0 ||
	    screen_->pixels.size() < static_cast<size_t>(screen_->width) * static_cast<size_t>(screen_->height)) {
		return;
	}
	static_assert(sizeof(Rgb) == 3);
	web_present(screen_->pixels.data(), screen_->width, screen_->height,
	            reinterpret_cast<const uint8_t*>(screen_->palette.data()), static_cast<int>(screen_->palette.size()));
}

// Moves what the page has queued into the keyboard queue, by the rules
// every real-time backend shares, until the queue has taken one key when
// `one_key`; true when it took something (a key or a break).
bool WebBackend::TakeInput(bool one_key)
{
	bool took = false;
	char text[64] = {};
	for (int input = web_next_input(text, sizeof text); input != NoInput; input = web_next_input(text, sizeof text)) {
		const KeyRepeat repeat = (input & RepeatFlag) != 0 ? KeyRepeat::Yes : KeyRepeat::No;
		bool taken = false;
		switch (input & ~RepeatFlag) {
		case BreakInput:
			PushBreak();
			taken = true;
			break;
		case TextInput:
			for (const uint8_t key : KeysOfText(text)) {
				taken = PushKey(key, repeat) || taken;
			}
			break;
		case NamedInput: taken = PushNamedKey(text, repeat); break;
		case CtrlInput:
			if (const uint8_t key = CtrlLetterKey(text[0]); key != 0) {
				taken = PushKey(key, repeat);
			}
			break;
		default: break;
		}
		took = took || taken;
		if (taken && one_key) {
			break;
		}
	}
	return took;
}

// Presents, then sleeps until a key comes or the deadline passes. Waiting
// for a key, it takes one and leaves the later ones in the page's queue
// (only keys that come while the program is busy can fill the keyboard
// queue); in a pause it takes all that came.
WaitResult WebBackend::Wait(std::optional<uint64_t> deadline_ms)
{
	if (dirty_) {
		Present();
	}
	while (!TakeInput(!deadline_ms.has_value())) {
		double sleep_ms = -1;  // until a key comes
		if (deadline_ms) {
			const uint64_t now = NowMs();
			if (now >= *deadline_ms) {
				return WaitResult::Deadline;
			}
			sleep_ms = static_cast<double>(*deadline_ms - now);
		}
		web_sleep(sleep_ms);
	}
	return WaitResult::Input;
}

// performance.now(): monotonic, from the page's start.
uint64_t WebBackend::NowMs()
{
	return static_cast<uint64_t>(emscripten_get_now());
}

// The time of day in PC ticks; the same tick at most twice in a row.
TimeOfDay WebBackend::ReadClock()
{
	return clock_.Read(*this, PageMsOfDay);
}

// Sleeps straight to the reading that ends the loop, a second at most at a
// time: a page is not told when the wall clock is set.
void WebBackend::OnClockLoop(const ClockGoal& ends)
{
	clock_.Await(ends, UnwatchedClockSleepMs);
}

// The time of day in PC ticks, at once.
TimeOfDay WebBackend::PeekClock()
{
	return PeekTickClock(PageMsOfDay());
}

// Starts or stops the square wave.
void WebBackend::SetTone(uint16_t freq_hz)
{
	if (!shut_down_) {
		web_set_tone(freq_hz);
	}
}

// Writes the line on the browser's console.
void WebBackend::ConsoleWriteLine(std::string_view text)
{
	web_console(text.data(), static_cast<int>(text.size()));
}

// Tells the page that the program waits for a key or for Enter.
void WebBackend::OnInputWait(InputWait kind)
{
	web_input_wait(kind == InputWait::Line ? 1 : 0);
}

// Gives the page the text written, for its readers (a screen reader).
void WebBackend::OnText(std::string_view text)
{
	web_text(text.data(), static_cast<int>(text.size()));
}

// Silences the speaker; the page shows the end once the run has ended.
void WebBackend::Shutdown()
{
	if (shut_down_) {
		return;
	}
	web_set_tone(0);
	shut_down_ = true;
	screen_ = nullptr;
}

// The seed that the page's address asks for (?seed=N), if any.
std::optional<uint32_t> PageSeed()
{
	const double seed = web_seed();
	if (seed < 0) {
		return std::nullopt;
	}
	return static_cast<uint32_t>(seed);
}

// Shows the end of the run in the page, with the program's exit code.
void ShowRunEnded(int exit_code)
{
	web_run_ended(exit_code);
}
