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

}  // namespace

// A stick is a bar as tall as the glyphs.
void Stick(int16_t x, int16_t y, int16_t h, int16_t w)
{
	Bar(x, y, Int16(x + w), Int16(y + h));
}

// The pitch, not the width, spaces the sticks: each program has its own.
int16_t StickRow(int16_t n, int16_t x, int16_t y, int16_t h, StickStyle style, FigureFill fill)
{
	for (int16_t i = 0; i < n; ++i) {
		ApplyFill(fill);
		Stick(x, y, h, style.w);
		x = Int16(x + style.p);
	}
	return x;
}

// A block stands for ten sticks: a square as tall as a stick.
void Block(int16_t x, int16_t y, int16_t h)
{
	Bar(x, y, Int16(x + h), Int16(y + h));
}

// Blocks stand apart, unlike sticks, so that they can be counted.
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

// Returns the y below the rule, where the result goes.
int16_t UnderlineBar(int16_t x, int16_t y, int16_t w)
{
	Bar(x, y, Int16(x + w), Int16(y + 2));
	return Int16(y + 2);
}
