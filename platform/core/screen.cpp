#include "platform/screen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

// The 16 colours of an EGA or VGA screen.
const std::array<Rgb, 16>& StandardPalette()
{
	static const std::array<Rgb, 16> palette = {{
	        {0x00, 0x00, 0x00},  // 0 black
	        {0x00, 0x00, 0xAA},  // 1 blue
	        {0x00, 0xAA, 0x00},  // 2 green
	        {0x00, 0xAA, 0xAA},  // 3 cyan
	        {0xAA, 0x00, 0x00},  // 4 red
	        {0xAA, 0x00, 0xAA},  // 5 magenta
	        {0xAA, 0x55, 0x00},  // 6 brown
	        {0xAA, 0xAA, 0xAA},  // 7 light grey
	        {0x55, 0x55, 0x55},  // 8 dark grey
	        {0x55, 0x55, 0xFF},  // 9 light blue
	        {0x55, 0xFF, 0x55},  // 10 light green
	        {0x55, 0xFF, 0xFF},  // 11 light cyan
	        {0xFF, 0x55, 0x55},  // 12 light red
	        {0xFF, 0x55, 0xFF},  // 13 light magenta
	        {0xFF, 0xFF, 0x55},  // 14 yellow
	        {0xFF, 0xFF, 0xFF},  // 15 white
	}};
	return palette;
}

// Two-colour screens are black and white; four-colour ones take light cyan, light magenta and white.
bool ResizeScreen(IndexedScreen& screen, int16_t width, int16_t height, uint16_t colours)
{
	try {
		screen.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
	} catch (const std::bad_alloc&) {
		screen.pixels = {};
		screen.width = 0;
		screen.height = 0;
		return false;
	}
	screen.width = width;
	screen.height = height;
	screen.colours = colours;
	if (colours == 2) {
		screen.palette = {};
		screen.palette[1] = {0xFF, 0xFF, 0xFF};
	} else if (colours == 4) {
		const auto& standard = StandardPalette();
		screen.palette = {};
		screen.palette[1] = standard[11];
		screen.palette[2] = standard[13];
		screen.palette[3] = standard[15];
	} else {
		screen.palette = StandardPalette();
	}
	return true;
}

// Every pixel to index 0, the background.
void ClearScreen(IndexedScreen& screen)
{
	std::memset(screen.pixels.data(), 0, screen.pixels.size());
}

// Negative colours wrap as well.
uint8_t PaletteIndex(const IndexedScreen& screen, int32_t colour)
{
	const int32_t size = screen.colours;
	const int32_t index = ((colour % size) + size) % size;
	return static_cast<uint8_t>(index);
}

// Pixels outside the screen are dropped.
void PlotPixel(IndexedScreen& screen, int32_t x, int32_t y, uint8_t index)
{
	if (x < 0 || y < 0 || x >= screen.width || y >= screen.height) {
		return;
	}
	screen.pixels[static_cast<size_t>(y) * static_cast<size_t>(screen.width) + static_cast<size_t>(x)] = index;
}

// Either corner may come first; the rectangle is clipped to the screen.
void FillRect(IndexedScreen& screen, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t index)
{
	const int32_t left = std::max(std::min(x1, x2), 0);
	const int32_t right = std::min(std::max(x1, x2), screen.width - 1);
	const int32_t top = std::max(std::min(y1, y2), 0);
	const int32_t bottom = std::min(std::max(y1, y2), screen.height - 1);
	if (left > right || top > bottom) {
		return;
	}
	const size_t span = static_cast<size_t>(right - left + 1);
	for (int32_t y = top; y <= bottom; ++y) {
		uint8_t* row = screen.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(screen.width);
		std::memset(row + left, index, span);
	}
}

// Both ends included.
void DrawLine(IndexedScreen& screen, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t index)
{
	// Bresenham, every step plotted; clipping happens per pixel, so a line
	// that leaves the screen keeps its slope on the part that shows.
	const int32_t dx = std::abs(x2 - x1);
	const int32_t dy = -std::abs(y2 - y1);
	const int32_t step_x = x1 < x2 ? 1 : -1;
	const int32_t step_y = y1 < y2 ? 1 : -1;
	int32_t error = dx + dy;
	int32_t x = x1;
	int32_t y = y1;
	while (true) {
		PlotPixel(screen, x, y, index);
		if (x == x2 && y == y2) {
			break;
		}
		const int32_t twice = 2 * error;
		if (twice >= dy) {
			error += dy;
			x += step_x;
		}
		if (twice <= dx) {
			error += dx;
			y += step_y;
		}
	}
}
