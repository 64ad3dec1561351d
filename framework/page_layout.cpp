#include "framework/page_layout.h"

#include "framework/int16.h"
#include "platform/crt.h"
#include "platform/graph.h"

namespace {

struct PageState {
	PageCursor cursor;
	ColourCycle colours;
};

PageState page;

// Advances the ColourCycle and draws a line centred on the cursor in the
// style given and the new colour.
void AdvancedCentredLine(int16_t font, int16_t size, std::string_view text)
{
	page.colours.colour = AdvancedColour(page.colours.colour, GetMaxColor());
	SetTextStyle(font, HorizDir, size);
	SetTextJustify(CenterText, CenterText);
	SetColor(page.colours.colour);
	OutTextXY(page.cursor.x, page.cursor.y, text);
}

}  // namespace

// The one cursor of the run.
PageCursor& Cursor()
{
	return page.cursor;
}

// The one ColourCycle of the run.
ColourCycle& Colours()
{
	return page.colours;
}

// Compared in 32 bits so that a maximum above 32767 stays above every colour.
int16_t WrappedColour(int16_t colour, uint16_t max_colour)
{
	return static_cast<int32_t>(colour) > static_cast<int32_t>(max_colour) ? int16_t{1} : colour;
}

// The add wraps on purpose: 32767 + 1 is -32768, which then passes the wrap test.
int16_t AdvancedColour(int16_t colour, uint16_t max_colour)
{
	return WrappedColour(Wrap16(colour + 1), max_colour);
}

// The style of every page's body text.
void SetBodyStyle()
{
	SetTextStyle(TriplexFont, HorizDir, 4);
}

// Puts the cursor and the colour back to a page's first line.
void PageStart(int16_t page_colour)
{
	page.cursor.y = Margin;
	page.cursor.x = Margin;
	page.colours.colour = page_colour;
	SetBodyStyle();
	SetColor(page_colour);
}

// The line step follows the measuring word in the style in force.
void MeasureLineStep(std::string_view measuring_word, int16_t k, bool keep_glyph_height)
{
	page.cursor.s = Int16(TextHeight(measuring_word) + k);
	if (keep_glyph_height) {
		page.cursor.h = Int16(page.cursor.s - k);
	}
}

// The prompt bottom-left in the small font, its colour by the rule.
void FooterPrompt(std::string_view text, PromptColour rule)
{
	page.cursor.x = Margin;
	page.cursor.y = Int16(GetMaxY() - Margin);
	switch (rule) {
	case PromptColour::AdvanceCycle: page.colours.colour = AdvancedColour(page.colours.colour, GetMaxColor()); break;
	case PromptColour::WrapTestOnly: page.colours.colour = WrappedColour(page.colours.colour, GetMaxColor()); break;
	case PromptColour::KeepDrawingColour: break;
	}
	SetTextStyle(SmallFont, HorizDir, 4);
	SetTextJustify(LeftText, BottomText);
	if (rule != PromptColour::KeepDrawingColour) {
		SetColor(page.colours.colour);
	}
	OutTextXY(Margin, Int16(GetMaxY() - Margin), text);
	ReadLn();
}

// Title lines a third of the way down, then subtitle and credit below.
void TitleScreen(std::span<const std::string_view> title_lines)
{
	PageCursor& c = page.cursor;
	c.y = Int16(GetMaxY() / 3);
	c.x = Int16(GetMaxX() / 2);
	page.colours.colour = 1;

	SetBodyStyle();
	SetTextJustify(CenterText, CenterText);
	SetColor(page.colours.colour);
	for (const std::string_view line : title_lines) {
		OutTextXY(c.x, c.y, line);
		c.y = Int16(c.y + TextHeight(line) + 5);
	}

	AdvancedCentredLine(GothicFont, 1, TitleSubtitle);
	c.y = Int16(c.y + TextHeight(TitleSubtitle) + 8);
	AdvancedCentredLine(SansSerifFont, 3, TitleCredit);

	FooterPrompt(ContinuePrompt, PromptColour::AdvanceCycle);
}
