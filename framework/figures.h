// Stick and block figures: drawn on a text line, as tall as the glyph
// height, in the current fill style (CrossOut in the drawing colour). The
// rows return the x at which the next item of the line goes.
#pragma once

#include <cstdint>

// Whether a row sets the fill before each figure it draws.
struct FigureFill {
	bool set_each = false;  // false: the fill in force
	int16_t colour = 0;     // with set_each: SetFillStyle(SolidFill, colour)
};

// A row whose every figure is drawn after SetFillStyle(SolidFill, colour).
constexpr FigureFill SolidFillEach(int16_t colour)
{
	return {true, colour};
}

// How a program draws its sticks: Bar(x, y, x + w, y + h), then x += p.
// Each lesson has its own.
struct StickStyle {
	int16_t w = 1;  // edge offset: added to x for the right edge
	int16_t p = 1;  // pitch: how far x moves after each stick
};

// One stick: Bar(x, y, x + w, y + h).
void Stick(int16_t x, int16_t y, int16_t h, int16_t w);

// n sticks from x; returns x + n * p.
int16_t StickRow(int16_t n, int16_t x, int16_t y, int16_t h, StickStyle style, FigureFill fill = {});

// One block, a square of side h: Bar(x, y, x + h, y + h).
void Block(int16_t x, int16_t y, int16_t h);

// n blocks from x, each advancing h + 5; returns x + n * (h + 5).
int16_t BlockRow(int16_t n, int16_t x, int16_t y, int16_t h, FigureFill fill = {});

// An X from x1 to x2 over the sticks from y to y + h, drawn two colour
// numbers below `colour`; the drawing colour is `colour` again afterwards.
void CrossOut(int16_t x1, int16_t x2, int16_t y, int16_t h, int16_t colour);

// The rule under a column sum: Bar(x, y, x + w, y + 2); returns y + 2.
int16_t UnderlineBar(int16_t x, int16_t y, int16_t w);
