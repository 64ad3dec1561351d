// The indexed-colour screen that both backends show, and the raster
// operations that draw into it. One byte a pixel, a palette of 2, 4 or 16
// colours; every operation clips to the screen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct Rgb {
	uint8_t r = 0;
	uint8_t g = 0;
	uint8_t b = 0;
};

struct IndexedScreen {
	int16_t width = 0;
	int16_t height = 0;
	uint16_t colours = 16;  // palette size: 2, 4 or 16
	std::array<Rgb, 16> palette = {};
	std::vector<uint8_t> pixels;  // width * height palette indexes
};

// The standard 16-colour EGA/VGA palette, black (0) to white (15).
const std::array<Rgb, 16>& StandardPalette();

// Gives the screen a new size and palette size, cleared to colour 0.
// False, with the screen left empty (0x0), when its pixels cannot be had.
bool ResizeScreen(IndexedScreen& screen, int16_t width, int16_t height, uint16_t colours);

// Clears every pixel to colour 0.
void ClearScreen(IndexedScreen& screen);

// Maps any colour number onto the palette (modulo its size, never negative).
uint8_t PaletteIndex(const IndexedScreen& screen, int32_t colour);

// Sets one pixel if it lies on the screen.
void PlotPixel(IndexedScreen& screen, int32_t x, int32_t y, uint8_t index);

// Fills the rectangle between two corners, both included, clipped.
void FillRect(IndexedScreen& screen, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t index);

// Draws a one-pixel line, both ends included, clipped pixel by pixel.
void DrawLine(IndexedScreen& screen, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t index);

// The pixel at (x, y), which must lie on the screen.
inline uint8_t PixelAt(const IndexedScreen& screen, int32_t x, int32_t y)
{
	return screen.pixels[static_cast<size_t>(y) * static_cast<size_t>(screen.width) + static_cast<size_t>(x)];
}
