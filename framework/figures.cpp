#include "framework/figures.h"

#include "platform/graph.h"

StickStyle CountingSticks(int16_t h)
{
	const auto w = static_cast<int16_t>(h / 7);
	return {w < 1 ? int16_t{1} : w, h};
}

void Stick(int16_t x, int16_t y, int16_t h, int16_t w)
{
	Bar(x, y, static_cast<int16_t>(x + w), static_cast<int16_t>(y + h));
}

int16_t StickRow(int16_t n, int16_t x, int16_t y, int16_t h, StickStyle style)
{
	for (int16_t i = 0; i < n; ++i) {
		Stick(x, y, h, style.w);
		x = static_cast<int16_t>(x + style.p);
	}
	return x;
}

void Block(int16_t x, int16_t y, int16_t h)
{
	Bar(x, y, static_cast<int16_t>(x + h), static_cast<int16_t>(y + h));
}

int16_t BlockRow(int16_t n, int16_t x, int16_t y, int16_t h)
{
	for (int16_t i = 0; i < n; ++i) {
		Block(x, y, h);
		x = static_cast<int16_t>(x + h + 5);
	}
	return x;
}

void CrossOut(int16_t x1, int16_t x2, int16_t y, int16_t h, int16_t colour)
{
	SetColor(static_cast<int16_t>(colour - 2));
	Line(x1, static_cast<int16_t>(y + h), x2, y);
	Line(x1, y, x2, static_cast<int16_t>(y + h));
	SetColor(colour);
}

int16_t UnderlineBar(int16_t x, int16_t y, int16_t w)
{
	Bar(x, y, static_cast<int16_t>(x + w), static_cast<int16_t>(y + 2));
	return static_cast<int16_t>(y + 2);
}
