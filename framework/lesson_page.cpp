#include "framework/lesson_page.h"

#include <string>

#include "framework/graphics_session.h"
#include "framework/int16.h"
#include "framework/page_layout.h"
#include "platform/graph.h"

namespace {

// The row x of the current page, kept beside the PageCursor.
int16_t row_x = 0;

}  // namespace

// Every lesson page begins on a fresh screen in the top colour.
void LessonPageStart(std::string_view first_line, std::string_view measuring_word, int16_t k, PageGlyph glyph)
{
	PageReset();
	PageStart(Int16(GetMaxColor()));
	OutTextXY(Margin, Margin, first_line);
	MeasureLineStep(measuring_word, k, glyph == PageGlyph::Kept);
}

// The lesson pages' prompt keeps the page colour unless it is past the maximum.
void LessonPageEnd()
{
	FooterPrompt(ContinuePrompt, PromptColour::WrapTestOnly);
}

// For pages whose moves are a share of a line step.
int16_t LineStep()
{
	return Cursor().s;
}

// For pages that work out their own figures from the glyph height.
int16_t GlyphHeight()
{
	return Cursor().h;
}

// The usual move between the lines of a page.
void StepDown(int16_t steps)
{
	PageCursor& c = Cursor();
	c.y = Int16(c.y + steps * c.s);
}

// Whole lines up, to draw beside something already on the page.
void StepUp(int16_t steps)
{
	PageCursor& c = Cursor();
	c.y = Int16(c.y - steps * c.s);
}

// A tighter step than a line, for the column form and tall text.
void GlyphDown(int16_t gap)
{
	PageCursor& c = Cursor();
	c.y = Int16(c.y + c.h + gap);
}

// For the few gaps that follow no line step or glyph height.
void PixelsDown(int16_t pixels)
{
	PageCursor& c = Cursor();
	c.y = Int16(c.y + pixels);
}

// For text that does not start at the body's x.
void TextAt(int16_t x, std::string_view text)
{
	OutTextXY(x, Cursor().y, text);
}

// The usual body line, one step below the last.
void NextLine(std::string_view text)
{
	StepDown();
	TextAt(Cursor().x, text);
}

// A row keeps its own x beside the cursor.
void RowStart(int16_t x)
{
	row_x = x;
}

// Text between the figures of a row.
void RowText(std::string_view text)
{
	OutTextXY(row_x, Cursor().y, text);
	row_x = Int16(row_x + TextWidth(text));
}

// A label measured with a trailing space, so figures stand clear of it.
void RowLabel(std::string_view label)
{
	OutTextXY(row_x, Cursor().y, label);
	const std::string measured = std::string(label) + ' ';
	row_x = Int16(row_x + TextWidth(measured));
}

// Sticks as tall as the page's glyphs, so they stand level with the text.
void RowSticks(int16_t n, StickStyle style)
{
	const PageCursor& c = Cursor();
	row_x = StickRow(n, row_x, c.y, c.h, style);
}

// Blocks as tall as the page's glyphs, so they stand level with the text.
void RowBlocks(int16_t n)
{
	const PageCursor& c = Cursor();
	row_x = BlockRow(n, row_x, c.y, c.h);
}

// A block with nothing between it and the next item.
void RowLoneBlock()
{
	const PageCursor& c = Cursor();
	Block(row_x, c.y, c.h);
	row_x = Int16(row_x + c.h);
}

// The X over sticks of the current line, in the ColourCycle's colour.
void CrossOutOnLine(int16_t x1, int16_t x2)
{
	const PageCursor& c = Cursor();
	CrossOut(x1, x2, c.y, c.h, Colours().colour);
}

// The rule of a column sum on the current line.
void UnderlineOnLine(int16_t x, int16_t w)
{
	UnderlineBar(x, Cursor().y, w);
}
