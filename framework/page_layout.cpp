#include "framework/page_layout.h"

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

} // namespace

PageCursor& Cursor()
{
	return page.cursor;
}

ColourCycle& Colours()
{
	return page.colours;
}

int16_t WrappedColour(int16_t colour, uint16_t max_colour)
{
	return static_cast<int32_t>(colour) > static_cast<int32_t>(max_colour) ? int16_t{1} : colour;
}

int16_t AdvancedColour(int16_t colour, uint16_t max_colour)
{
	return WrappedColour(static_cast<int16_t>(colour + 1), max_colour);
}

void SetBodyStyle()
{
	SetTextStyle(TriplexFont, HorizDir, 4);
}

void PageStart(int16_t page_colour)
{
	page.cursor.y = Margin;
	page.cursor.x = Margin;
	page.colours.colour = page_colour;
	SetBodyStyle();
	SetColor(page_colour);
}

void MeasureLineStep(std::string_view measuring_word, int16_t k, bool keep_glyph_height)
{
	page.cursor.s = static_cast<int16_t>(TextHeight(measuring_word) + k);
	if (keep_glyph_height) {
		page.cursor.h = static_cast<int16_t>(page.cursor.s - k);
	}
}

void FooterPrompt(std::string_view text, PromptColour rule)
{
	page.cursor.x = Margin;
	page.cursor.y = static_cast<int16_t>(GetMaxY() - Margin);
	switch (rule) {
	case PromptColour::TitleScreen:
		page.colours.colour = AdvancedColour(page.colours.colour, GetMaxColor());
		break;
	case PromptColour::LessonPage:
		page.colours.colour = WrappedColour(page.colours.colour, GetMaxColor());
		break;
	case PromptColour::DrawingColour: break;
	}
	SetTextStyle(SmallFont, HorizDir, 4);
	SetTextJustify(LeftText, BottomText);
	if (rule != PromptColour::DrawingColour) {
		SetColor(page.colours.colour);
	}
	OutTextXY(Margin, static_cast<int16_t>(GetMaxY() - Margin), text);
	ReadLn();
}

void TitleScreen(std::span<const std::string_view> title_lines)
{
	PageCursor& c = page.cursor;
	c.y = static_cast<int16_t>(GetMaxY() / 3);
	c.x = static_cast<int16_t>(GetMaxX() / 2);
	page.colours.colour = 1;

	SetBodyStyle();
	SetTextJustify(CenterText, CenterText);
	SetColor(page.colours.colour);
	for (const std::string_view line : title_lines) {
		OutTextXY(c.x, c.y, line);
		c.y = static_cast<int16_t>(c.y + TextHeight(line) + 5);
	}

	AdvancedCentredLine(GothicFont, 1, TitleSubtitle);
	c.y = static_cast<int16_t>(c.y + TextHeight(TitleSubtitle) + 8);
	AdvancedCentredLine(SansSerifFont, 3, TitleCredit);

	FooterPrompt(ContinuePrompt, PromptColour::TitleScreen);
}
