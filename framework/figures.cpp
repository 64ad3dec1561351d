#include "framework/figures.h"

#include "framework/int16.h"
#include "platform/graph.h"

namespace {

// Sets the row's fill before a figure, when the row asks for it.
void ApplyFill(FigureFill fill)
{
	if (fill.set_each) {
		SetFillStyle(SolidFill, fill.colour);
	}
}

} // namespace

// w follows the glyph height, never thinner than one pixel.
StickStyle CountingSticks(int16_t h)
{
	const auto w = Int16(h / 7);
	return {w < 1 ? int16_t{1} : w, h};
}

// One bar w wide and h tall.
void Stick(int16_t x, int16_t y, int16_t h, int16_t w)
{
	Bar(x, y, Int16(x + w), Int16(y + h));
}

// The sticks left to right, p apart.
int16_t StickRow(int16_t n, int16_t x, int16_t y, int16_t h, StickStyle style, FigureFill fill)
{
	for (int16_t i = 0; i < n; ++i) {
		ApplyFill(fill);
		Stick(x, y, h, style.w);
		x = Int16(x + style.p);
	}
	return x;
}

// One square bar.
void Block(int16_t x, int16_t y, int16_t h)
{
	Bar(x, y, Int16(x + h), Int16(y + h));
}

// The blocks left to right with a gap of 5 between them.
int16_t BlockRow(int16_t n, int16_t x, int16_t y, int16_t h, FigureFill fill)
{
	for (int16_t i = 0; i < n; ++i) {
		ApplyFill(fill);
		Block(x, y, h);
		x = Int16(x + h + 5);
	}
	return x;
}

// The two strokes rising and falling, then the colour given back.
void CrossOut(int16_t x1, int16_t x2, int16_t y, int16_t h, int16_t colour)
{
	SetColor(Int16(colour - 2));
	Line(x1, Int16(y + h), x2, y);
	Line(x1, y, x2, Int16(y + h));
	SetColor(colour);
}

// A bar two pixels tall.
int16_t UnderlineBar(int16_t x, int16_t y, int16_t w)
{
	Bar(x, y, Int16(x + w), Int16(y + 2));
	return Int16(y + 2);
}
