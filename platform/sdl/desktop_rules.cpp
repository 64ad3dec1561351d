#include "platform/sdl/desktop_rules.h"

#include <algorithm>

namespace {

constexpr int BaseWidth = 640;
constexpr int BaseHeight = 480;

// PC clock ticks are 18.2 a second: 182 ticks every 10000 ms.
constexpr uint64_t TicksPer10s = 182;
constexpr uint64_t MsPer10s = 10000;

} // namespace

// The largest centred 4:3 rectangle inside the window.
ViewRect FitFourByThree(int window_w, int window_h)
{
	if (window_w <= 0 || window_h <= 0) {
		return {};
	}
	ViewRect r;
	if (static_cast<int64_t>(window_w) * 3 >= static_cast<int64_t>(window_h) * 4) {
		r.h = window_h;
		r.w = std::min(window_w, static_cast<int>((static_cast<int64_t>(window_h) * 4 + 1) / 3));
	} else {
		r.w = window_w;
		r.h = std::min(window_h, static_cast<int>((static_cast<int64_t>(window_w) * 3 + 2) / 4));
	}
	r.x = (window_w - r.w) / 2;
	r.y = (window_h - r.h) / 2;
	return r;
}

// The source pixel under a destination pixel's centre.
int SourceIndex(int dest_i, int dest_n, int source_n)
{
	if (dest_n <= 0) {
		return 0;
	}
	const int64_t index = ((2 * static_cast<int64_t>(dest_i) + 1) * source_n) / (2 * static_cast<int64_t>(dest_n));
	return static_cast<int>(std::clamp<int64_t>(index, 0, std::max(source_n - 1, 0)));
}

// 640x480 times the largest whole factor within 90% of the desktop.
ViewRect InitialWindowSize(int usable_w, int usable_h)
{
	const int fit_w = usable_w * 9 / 10;
	const int fit_h = usable_h * 9 / 10;
	const int factor = std::max(1, std::min(fit_w / BaseWidth, fit_h / BaseHeight));
	return {0, 0, BaseWidth * factor, BaseHeight * factor};
}

// The PC clock tick at a time of day.
uint32_t TickAtMs(uint32_t ms_of_day)
{
	return static_cast<uint32_t>(static_cast<uint64_t>(ms_of_day % MsPerDay) * TicksPer10s / MsPer10s);
}

// The hundredths the clock shows during a tick.
uint32_t TickToCs(uint32_t tick)
{
	return static_cast<uint32_t>(static_cast<uint64_t>(tick) * 1000u / TicksPer10s);
}

// Milliseconds to the start of the next tick.
uint32_t MsUntilNextTick(uint32_t ms_of_day)
{
	const uint64_t ms = ms_of_day % MsPerDay;
	const uint64_t next_tick = static_cast<uint64_t>(TickAtMs(ms_of_day)) + 1;
	// The first whole millisecond of the next tick.
	const uint64_t next_ms = (next_tick * MsPer10s + TicksPer10s - 1) / TicksPer10s;
	return static_cast<uint32_t>(std::max<uint64_t>(next_ms - ms, 1));
}

// The ASCII and Latin-1 characters of UTF-8 text, as keys.
std::vector<uint8_t> KeysOfText(std::string_view utf8)
{
	std::vector<uint8_t> keys;
	size_t i = 0;
	while (i < utf8.size()) {
		const auto lead = static_cast<uint8_t>(utf8[i]);
		uint32_t code_point = 0;
		size_t length = 0;
		if (lead < 0x80) {
			code_point = lead;
			length = 1;
		} else if ((lead & 0xE0) == 0xC0) {
			code_point = lead & 0x1Fu;
			length = 2;
		} else if ((lead & 0xF0) == 0xE0) {
			code_point = lead & 0x0Fu;
			length = 3;
		} else if ((lead & 0xF8) == 0xF0) {
			code_point = lead & 0x07u;
			length = 4;
		} else {
			++i;  // a stray continuation byte or an invalid lead byte
			continue;
		}
		bool well_formed = i + length <= utf8.size();
		for (size_t k = 1; well_formed && k < length; ++k) {
			const auto next = static_cast<uint8_t>(utf8[i + k]);
			well_formed = (next & 0xC0) == 0x80;
			code_point = (code_point << 6) | (next & 0x3Fu);
		}
		if (!well_formed) {
			++i;
			continue;
		}
		// Overlong forms of characters below 256 are not characters.
		const bool overlong = (length == 2 && code_point < 0x80) || (length > 2 && code_point < 0x800);
		if (!overlong && ((code_point >= 32 && code_point <= 126) || (code_point >= 128 && code_point <= 255))) {
			keys.push_back(static_cast<uint8_t>(code_point));
		}
		i += length;
	}
	return keys;
}
