// The graphics library's drawing calls: colours and fill, Bar and Line,
// the text style and the text calls, drawn into the run's screen.
#include <algorithm>
#include <array>

#include "platform/font_images.h"
#include "platform/graph.h"
#include "platform/graph_state.h"
#include "platform/run_state.h"
#include "platform/stroke_font.h"
#include "platform/trace.h"

namespace {

// Pixels per font unit for each font number, per size step. Triplex size 4
// gives a capital M 24 pixels high, narrowed so the longest lesson lines
// fit a 640-pixel screen; Gothic size 1 stays readable at 15 pixels.
constexpr std::array<FontScale, 5> FontScales = {{
        {120, 170},  // default: the simplex face, small
        {222, 286},  // Triplex
        {150, 150},  // Small
        {240, 240},  // SansSerif
        {760, 760},  // Gothic
}};

GraphState& g = CurrentGraph();

// The default font is the Small face, parsed once; it needs no registration.
const StrokeFont& DefaultStrokeFont()
{
	static const StrokeFont font = [] {
		StrokeFont f;
		ParseStrokeFont(FontFaceImage(FontFace::Small), f);
		return f;
	}();
	return font;
}

// The font and scale of the current text style.
const StrokeFont& CurrentFont()
{
	if (g.font > 0 && g.font <= MaxFont && g.font_registered[static_cast<size_t>(g.font)]) {
		return g.fonts[static_cast<size_t>(g.font)];
	}
	return DefaultStrokeFont();
}

// Falls back with CurrentFont: an unregistered font draws as the default.
FontScale CurrentScale()
{
	if (g.font > 0 && g.font <= MaxFont && g.font_registered[static_cast<size_t>(g.font)]) {
		return FontScales[static_cast<size_t>(g.font)];
	}
	return FontScales[0];
}

// Places the text box by the justification, draws it and marks the screen changed.
void DrawText(int32_t x, int32_t y, std::string_view text)
{
	const StrokeFont& font = CurrentFont();
	const FontScale scale = CurrentScale();
	const int32_t width = StrokeTextWidth(font, scale, g.size, text);
	const int32_t height = StrokeTextHeight(font, scale, g.size);
	const int32_t left = g.horiz == CenterText ? x - width / 2 : g.horiz == RightText ? x - width : x;
	const int32_t top = g.vert == TopText ? y : g.vert == CenterText ? y - height / 2 : y - height;
	DrawStrokeText(g.screen, font, scale, g.size, left, top, text, PaletteIndex(g.screen, g.colour));
	RunBackend().ScreenChanged();
}

} // namespace

// Kept as given; drawing takes it modulo the palette.
void SetColor(int16_t colour)
{
	if (Tracing()) {
		TraceOp("SetColor", {{"color", colour}});
	}
	RequireGraphics();
	g.colour = colour;
}

// Kept as given; Bar reads it.
void SetFillStyle(int16_t pattern, int16_t colour)
{
	if (Tracing()) {
		TraceOp("SetFillStyle", {{"pattern", pattern}, {"color", colour}});
	}
	RequireGraphics();
	g.fill_pattern = pattern;
	g.fill_colour = colour;
}

// The empty pattern fills with colour 0, the background.
void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
	if (Tracing()) {
		TraceOp("Bar", {{"x1", x1}, {"y1", y1}, {"x2", x2}, {"y2", y2}});
	}
	RequireGraphics();
	const uint8_t index = g.fill_pattern == EmptyFill ? 0 : PaletteIndex(g.screen, g.fill_colour);
	FillRect(g.screen, x1, y1, x2, y2, index);
	RunBackend().ScreenChanged();
}

// Drawn with Bresenham, clipped per pixel.
void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
	if (Tracing()) {
		TraceOp("Line", {{"x1", x1}, {"y1", y1}, {"x2", x2}, {"y2", y2}});
	}
	RequireGraphics();
	DrawLine(g.screen, x1, y1, x2, y2, PaletteIndex(g.screen, g.colour));
	RunBackend().ScreenChanged();
}

// A bad font number sets the error and falls back to the default font; the size is clamped.
void SetTextStyle(int16_t font, int16_t direction, int16_t size)
{
	if (Tracing()) {
		TraceOp("SetTextStyle", {{"font", font}, {"direction", direction}, {"size", size}});
	}
	RequireGraphics();
	if (font < 0 || font > MaxFont) {
		g.result = GrError::InvalidFontNum;
		font = DefaultFont;
	}
	g.font = font;
	g.direction = direction;
	g.size = std::clamp<int16_t>(size, 1, 10);
}

// Out-of-range values are clamped to the nearest justification.
void SetTextJustify(int16_t horiz, int16_t vert)
{
	if (Tracing()) {
		TraceOp("SetTextJustify", {{"horiz", horiz}, {"vert", vert}});
	}
	RequireGraphics();
	g.horiz = std::clamp<int16_t>(horiz, LeftText, RightText);
	g.vert = std::clamp<int16_t>(vert, BottomText, TopText);
}

// The current position does not move.
void OutTextXY(int16_t x, int16_t y, std::string_view text)
{
	if (Tracing()) {
		TraceOp("OutTextXY", {{"x", x}, {"y", y}, {"text", text}});
	}
	RequireGraphics();
	DrawText(x, y, text);
}

// Only OutText uses the position.
void MoveTo(int16_t x, int16_t y)
{
	if (Tracing()) {
		TraceOp("MoveTo", {{"x", x}, {"y", y}});
	}
	RequireGraphics();
	g.cp_x = x;
	g.cp_y = y;
}

// Left-justified horizontal text moves the position past itself.
void OutText(std::string_view text)
{
	if (Tracing()) {
		TraceOp("OutText", {{"x", g.cp_x}, {"y", g.cp_y}, {"text", text}});
	}
	RequireGraphics();
	DrawText(g.cp_x, g.cp_y, text);
	if (g.horiz == LeftText && g.direction == HorizDir) {
		g.cp_x = static_cast<int16_t>(g.cp_x + StrokeTextWidth(CurrentFont(), CurrentScale(), g.size, text));
	}
}

// Measured in the current font, scale and size.
uint16_t TextWidth(std::string_view text)
{
	RequireGraphics();
	return StrokeTextWidth(CurrentFont(), CurrentScale(), g.size, text);
}

// The height of the capital M, whatever the text.
uint16_t TextHeight(std::string_view /*text*/)
{
	RequireGraphics();
	return StrokeTextHeight(CurrentFont(), CurrentScale(), g.size);
}
