#include "framework/lesson_page.h"

#include <string>

#include "framework/graphics_session.h"
#include "framework/page_layout.h"
#include "platform/graph.h"

namespace {

// The row x of the current page, kept beside the PageCursor.
int16_t row_x = 0;

} // namespace

void LessonPageStart(std::string_view first_line, std::string_view measuring_word, int16_t k, PageGlyph glyph)
{
	PageReset();
	PageStart(static_cast<int16_t>(GetMaxColor()));
	OutTextXY(Margin, Margin, first_line);
	MeasureLineStep(measuring_word, k, glyph == PageGlyph::Kept);
}

void LessonPageEnd()
{
	FooterPrompt(ContinuePrompt, PromptColour::LessonPage);
}

int16_t LineStep()
{
	return Cursor().s;
}

int16_t GlyphHeight()
{
	return Cursor().h;
}

void StepDown(int16_t steps)
{
	PageCursor& c = Cursor();
	c.y = static_cast<int16_t>(c.y + steps * c.s);
}

void StepUp(int16_t steps)
{
	PageCursor& c = Cursor();
	c.y = static_cast<int16_t>(c.y - steps * c.s);
}

void GlyphDown(int16_t gap)
{
	PageCursor& c = Cursor();
	c.y = static_cast<int16_t>(c.y + c.h + gap);
}

void PixelsDown(int16_t pixels)
{
	PageCursor& c = Cursor();
	c.y = static_cast<int16_t>(c.y + pixels);
}

void TextAt(int16_t x, std::string_view text)
{
	OutTextXY(x, Cursor().y, text);
}

void NextLine(std::string_view text)
{
	StepDown();
	TextAt(Cursor().x, text);
}

void RowStart(int16_t x)
{
	row_x = x;
}

int16_t RowX()
{
	return row_x;
}

void RowText(std::string_view text)
{
	OutTextXY(row_x, Cursor().y, text);
	row_x = static_cast<int16_t>(row_x + TextWidth(text));
}

void RowLabel(std::string_view label)
{
	OutTextXY(row_x, Cursor().y, label);
	const std::string measured = std::string(label) + ' ';
	row_x = static_cast<int16_t>(row_x + TextWidth(measured));
}

void RowSticks(int16_t n, StickStyle style)
{
	const PageCursor& c = Cursor();
	row_x = StickRow(n, row_x, c.y, c.h, style);
}

void RowBlocks(int16_t n)
{
	const PageCursor& c = Cursor();
	row_x = BlockRow(n, row_x, c.y, c.h);
}

void RowLoneBlock()
{
	const PageCursor& c = Cursor();
	Block(row_x, c.y, c.h);
	row_x = static_cast<int16_t>(row_x + c.h);
}

void CrossOutOnLine(int16_t x1, int16_t x2)
{
	const PageCursor& c = Cursor();
	CrossOut(x1, x2, c.y, c.h, Colours().colour);
}

void UnderlineOnLine(int16_t x, int16_t w)
{
	UnderlineBar(x, Cursor().y, w);
}
