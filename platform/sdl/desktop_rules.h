// The rules of the SDL backend that need no SDL: the 4:3 picture inside a
// window, the window's first size, the PC clock ticks and the keys that a
// piece of typed text gives. Kept apart so that they can be tested alone.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// A rectangle in window pixels.
struct ViewRect {
	int x = 0;
	int y = 0;
	int w = 0;
	int h = 0;
};

// The largest 4:3 rectangle that fits a window of that size, centred.
ViewRect FitFourByThree(int window_w, int window_h);

// The source pixel (of `source_n`) shown at destination pixel `dest_i` of
// `dest_n`: nearest neighbour, the source pixel under the destination
// pixel's centre.
int SourceIndex(int dest_i, int dest_n, int source_n);

// The window's first size: 640x480 times the largest whole factor that fits
// in 90% of the usable desktop, at least 1.
ViewRect InitialWindowSize(int usable_w, int usable_h);

constexpr uint32_t MsPerDay = 24u * 60u * 60u * 1000u;

// The PC clock tick (18.2 a second, counted from midnight) at that time.
uint32_t TickAtMs(uint32_t ms_of_day);

// The hundredths since midnight that the clock shows during a tick.
uint32_t TickToCs(uint32_t tick);

// Milliseconds from that time until the next tick starts (at least 1).
uint32_t MsUntilNextTick(uint32_t ms_of_day);

// The keyboard results of typed text (UTF-8): each character 32..126 or
// 128..255 as itself; other characters (and malformed bytes) give nothing.
std::vector<uint8_t> KeysOfText(std::string_view utf8);
