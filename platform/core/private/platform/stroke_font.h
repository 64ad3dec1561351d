// Stroked fonts: validating a font image, measuring text and drawing it
// into the indexed screen. Widths add up glyph by glyph, so the width of a
// text is the sum of the widths of its characters.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/screen.h"

// A validated font image; glyph data stays in the image.
struct StrokeFont {
	std::span<const uint8_t> image;
	uint8_t number = 0;  // the font number it registers as
	int16_t first_char = 32;
	int16_t glyph_count = 0;
	int8_t cap_top = 0;
	int8_t baseline = 0;
	const uint8_t* glyphs[256] = {};  // start of each glyph's record, or null
};

// Scale of one style: pixels per font unit are size * milli / 1000.
struct FontScale {
	int32_t x_milli = 1000;
	int32_t y_milli = 1000;
};

// Checks an image and fills `font` from it; false when it is not valid.
bool ParseStrokeFont(std::span<const uint8_t> image, StrokeFont& font);

// The height of a capital M in the style, in pixels.
uint16_t StrokeTextHeight(const StrokeFont& font, FontScale scale, int16_t size);

// The width of the text in the style, in pixels.
uint16_t StrokeTextWidth(const StrokeFont& font, FontScale scale, int16_t size, std::string_view text);

// Draws the text with the top-left corner of its box (cap top, left edge)
// at (left, top).
void DrawStrokeText(IndexedScreen& screen, const StrokeFont& font, FontScale scale, int16_t size, int32_t left, int32_t top,
                    std::string_view text, uint8_t index);
