#include "platform/stroke_font.h"

#include "platform/image_envelope.h"

namespace {

constexpr int8_t PenUp = -128;

// Rounds num / den to the nearest integer, halves away from zero.
int32_t RoundDiv(int64_t num, int64_t den)
{
	return static_cast<int32_t>(num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den));
}

// Scales a length in font units to pixels.
int32_t Scale(int32_t units, int32_t milli, int16_t size)
{
	return RoundDiv(static_cast<int64_t>(units) * milli * size, 1000);
}

// The glyph record for a character, or the space's when it has none.
const uint8_t* GlyphFor(const StrokeFont& font, char c)
{
	const uint8_t* g = font.glyphs[static_cast<uint8_t>(c)];
	return g ? g : font.glyphs[static_cast<uint8_t>(' ')];
}

// The glyph's width from its left and right bearings, scaled.
int32_t GlyphAdvance(const uint8_t* glyph, FontScale scale, int16_t size)
{
	const int32_t left = static_cast<int8_t>(glyph[0]);
	const int32_t right = static_cast<int8_t>(glyph[1]);
	return Scale(right - left, scale.x_milli, size);
}

}  // namespace

// Checks every glyph record against the body's length before keeping a pointer to it.
bool ParseStrokeFont(std::span<const uint8_t> image, StrokeFont& font)
{
	font = StrokeFont{};
	constexpr size_t header = 11;
	const size_t body = OpenImage(image, "STKF", 1, header).size();
	if (body == 0) {
		return false;
	}
	const uint8_t* p = image.data();
	font.image = image;
	font.number = p[5];
	font.glyph_count = static_cast<int16_t>(ReadU16(p + 6));
	font.first_char = p[8];
	font.cap_top = static_cast<int8_t>(p[9]);
	font.baseline = static_cast<int8_t>(p[10]);
	if (font.first_char + font.glyph_count > 256 || font.first_char > ' ' || font.baseline <= font.cap_top) {
		return false;
	}
	size_t offset = header;
	for (int16_t i = 0; i < font.glyph_count; ++i) {
		if (offset + 4 > body) {
			return false;
		}
		const size_t points = ReadU16(p + offset + 2);
		if (offset + 4 + 2 * points > body) {
			return false;
		}
		font.glyphs[font.first_char + i] = p + offset;
		offset += 4 + 2 * points;
	}
	return offset == body;
}

// From the cap top to the baseline.
uint16_t StrokeTextHeight(const StrokeFont& font, FontScale scale, int16_t size)
{
	return static_cast<uint16_t>(Scale(font.baseline - font.cap_top, scale.y_milli, size));
}

// The sum of the glyphs' advances.
uint16_t StrokeTextWidth(const StrokeFont& font, FontScale scale, int16_t size, std::string_view text)
{
	int32_t width = 0;
	for (const char c : text) {
		width += GlyphAdvance(GlyphFor(font, c), scale, size);
	}
	return static_cast<uint16_t>(width);
}

// Strokes each glyph from the text box's top left; the pen lifts at PenUp points.
void DrawStrokeText(IndexedScreen& screen, const StrokeFont& font, FontScale scale, int16_t size, int32_t left, int32_t top,
                    std::string_view text, uint8_t index)
{
	int32_t pen = left;
	for (const char c : text) {
		const uint8_t* glyph = GlyphFor(font, c);
		const int32_t glyph_left = static_cast<int8_t>(glyph[0]);
		const int32_t points = ReadU16(glyph + 2);
		const uint8_t* pt = glyph + 4;
		bool pen_down = false;
		int32_t last_x = 0;
		int32_t last_y = 0;
		for (int32_t i = 0; i < points; ++i, pt += 2) {
			const int8_t gx = static_cast<int8_t>(pt[0]);
			const int8_t gy = static_cast<int8_t>(pt[1]);
			if (gx == PenUp) {
				pen_down = false;
				continue;
			}
			const int32_t x = pen + Scale(gx - glyph_left, scale.x_milli, size);
			const int32_t y = top + Scale(gy - font.cap_top, scale.y_milli, size);
			if (pen_down) {
				DrawLine(screen, last_x, last_y, x, y, index);
			}
			last_x = x;
			last_y = y;
			pen_down = true;
		}
		pen += GlyphAdvance(glyph, scale, size);
	}
}
