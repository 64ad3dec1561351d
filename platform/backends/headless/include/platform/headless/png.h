// PNG pictures of the indexed screen (through libpng), and reading them
// back for comparisons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen.h"

// An RGB picture, 3 bytes a pixel, row after row.
struct RgbPicture {
	int width = 0;
	int height = 0;
	std::vector<uint8_t> rgb;
};

// The screen's colours as an RGB picture.
RgbPicture ScreenToRgb(const IndexedScreen& screen);

// Writes an RGB picture as a PNG file; false on failure.
bool WritePng(const RgbPicture& image, const std::string& path);

// Reads a PNG file (any colour type) as RGB; false on failure.
bool ReadPng(const std::string& path, RgbPicture& image);
