#include "platform/headless/headless_backend.h"

#include <cstdio>
#include <iostream>

#include "platform/headless/png.h"
#include "platform/key_queue.h"
#include "platform/pc_clock.h"

namespace {

// Hundredths shown after `ticks` PC clock ticks, as a virtual time.
int64_t TicksToCs(uint64_t ticks)
{
	return static_cast<int64_t>(CsAfterTicks(ticks));
}

// The value of a hexadecimal digit, or -1.
int HexValue(char c)
{
	if (c >= '0' && c <= '9') {
		return c - '0';
	}
	if (c >= 'a' && c <= 'f') {
		return c - 'a' + 10;
	}
	if (c >= 'A' && c <= 'F') {
		return c - 'A' + 10;
	}
	return -1;
}

}  // namespace

// The escapes are those of the replay tool's --keys.
bool ParseKeyScript(std::string_view text, std::vector<ScriptKey>& keys, std::string& error)
{
	keys.clear();
	for (size_t i = 0; i < text.size(); ++i) {
		const char c = text[i];
		if (c != '\\') {
			keys.push_back({static_cast<uint8_t>(c), false});
			continue;
		}
		if (i + 1 >= text.size()) {
			error = "a lone backslash ends the keys";
			return false;
		}
		const char e = text[++i];
		switch (e) {
		case 'r':
		case 'n': keys.push_back({13, false}); break;
		case 'e': keys.push_back({27, false}); break;
		case 'b': keys.push_back({8, false}); break;
		case 't': keys.push_back({9, false}); break;
		case '0': keys.push_back({0, false}); break;
		case '\\': keys.push_back({'\\', false}); break;
		case 'B': keys.push_back({0, true}); break;
		case 'x': {
			const int hi = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
			const int lo = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
			if (hi < 0 || lo < 0) {
				error = "\\x needs two hexadecimal digits";
				return false;
			}
			keys.push_back({static_cast<uint8_t>(hi * 16 + lo), false});
			i += 2;
			break;
		}
		default: error = std::string("unknown escape \\") + e; return false;
		}
	}
	return true;
}

// Exactly HH:MM:SS.CC, each part in range.
bool ParseClock(std::string_view text, uint32_t& cs)
{
	unsigned h = 0;
	unsigned m = 0;
	unsigned s = 0;
	unsigned c = 0;
	char tail = 0;
	const std::string copy(text);
	if (copy.size() != 11 || std::sscanf(copy.c_str(), "%2u:%2u:%2u.%2u%c", &h, &m, &s, &c, &tail) != 4 || copy[2] != ':' ||
	    copy[5] != ':' || copy[8] != '.') {
		return false;
	}
	if (h > 23 || m > 59 || s > 59 || c > 99) {
		return false;
	}
	cs = ((h * 60u + m) * 60u + s) * 100u + c;
	return true;
}

HeadlessBackend::HeadlessBackend(HeadlessOptions options) : options_(std::move(options)) {}

// The adapter of the options; the calls are counted for the tests.
Adapter HeadlessBackend::DetectAdapter()
{
	++detect_calls_;
	return options_.adapter;
}

// Always succeeds; the last screen is kept for pictures after CloseGraph.
GraphicsEntry HeadlessBackend::EnterGraphics(const IndexedScreen& screen)
{
	screen_ = &screen;
	last_screen_ = &screen;
	return GraphicsEntry::Shown;
}

// The last screen stays for the next picture.
void HeadlessBackend::LeaveGraphics()
{
	screen_ = nullptr;
}

// A deadline passes at once; without one, the next scripted key arrives.
WaitResult HeadlessBackend::Wait(std::optional<uint64_t> deadline_ms)
{
	if (deadline_ms) {
		return WaitResult::Deadline;
	}
	if (next_key_ >= options_.keys.size()) {
		return WaitResult::Exhausted;
	}
	const ScriptKey key = options_.keys[next_key_++];
	if (key.is_break) {
		PushBreak();
	} else {
		PushKey(key.key);
	}
	return WaitResult::Input;
}

// The virtual clock, which moves only when the clock is read.
uint64_t HeadlessBackend::NowMs()
{
	return static_cast<uint64_t>(TicksToCs(ticks_)) * 10u;
}

// Each reading moves the virtual clock one tick on, so a pause takes no real time.
TimeOfDay HeadlessBackend::ReadClock()
{
	const TimeOfDay now = PeekClock();
	++ticks_;
	return now;
}

// The virtual time of day, unmoved.
TimeOfDay HeadlessBackend::PeekClock()
{
	return {static_cast<uint32_t>((options_.clock_start_cs + static_cast<uint64_t>(TicksToCs(ticks_))) % CsPerDay)};
}

// Logs changes only, at the virtual time they happen; a full log drops
// its older half, so that a long run keeps its latest changes in bounded
// memory.
void HeadlessBackend::SetTone(uint16_t freq_hz)
{
	const uint16_t current = tones_.empty() ? 0 : tones_.back().freq_hz;
	if (freq_hz == current) {
		return;
	}
	if (tones_.size() == ToneLogKept) {
		tones_.erase(tones_.begin(), tones_.begin() + ToneLogKept / 2);
	}
	tones_.push_back({TicksToCs(ticks_), freq_hz});
}

// Logged for the tests, and echoed when the options ask.
void HeadlessBackend::ConsoleWriteLine(std::string_view text)
{
	console_lines_.emplace_back(text);
	if (options_.echo_console) {
		std::cerr << text << '\n';
	}
}

// Counts the wait and takes a picture of the screen (or of the last one).
void HeadlessBackend::OnInputWait(InputWait /*kind*/)
{
	++input_waits_;
	const IndexedScreen* screen = screen_ ? screen_ : last_screen_;
	if (!screen || screen->pixels.empty()) {
		return;
	}
	if (on_input_wait) {
		on_input_wait(*screen);
	}
	if (!options_.shots_dir.empty()) {
		char name[32];
		std::snprintf(name, sizeof(name), "/%03d.png", ++shots_written_);
		if (!WritePng(ScreenToRgb(*screen), options_.shots_dir + name)) {
			shot_failed_ = true;
		}
	}
}

// Hundredths of virtual time since the start.
int64_t HeadlessBackend::TraceTimeCs()
{
	return TicksToCs(ticks_);
}

// The speaker is logged silent at the end.
void HeadlessBackend::Shutdown()
{
	SetTone(0);
	screen_ = nullptr;
	shut_down_ = true;
}
