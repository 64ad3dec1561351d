// Page layout shared by every page: the PageCursor that places lines from
// the top-left corner, the ColourCycle, the body and footer styles, the
// FooterPrompt that ends a page, and the TitleScreen.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The x of the body text and of the footer, and the y of the first line:
// every page starts its lines at (Margin, Margin).
constexpr int16_t Margin = 5;
// The x where a problem, a worked example or a row of figures starts,
// indented from the Margin.
constexpr int16_t ProblemX = 15;

constexpr std::string_view ContinuePrompt = "Press <Enter> to continue:";
constexpr std::string_view ExitPrompt = "Press <Enter> to exit:";

// Where the next line of body text goes.
struct PageCursor {
	int16_t x = Margin;
	int16_t y = Margin;
	int16_t s = 0;  // line step: TextHeight(measuring word) + k
	int16_t h = 0;  // glyph height: s - k
};

// The colour number in use.
struct ColourCycle {
	int16_t colour = 1;
};

// The program-wide cursor and colour.
PageCursor& Cursor();
ColourCycle& Colours();

// The colour after one advance: +1, wrapping to 1 past max_colour. The
// signed colour is compared with the unsigned maximum in wider arithmetic.
int16_t AdvancedColour(int16_t colour, uint16_t max_colour);

// The wrap test alone: 1 when the colour is past max_colour, else itself.
int16_t WrappedColour(int16_t colour, uint16_t max_colour);

// Sets the body style: Triplex, horizontal, size 4 (justification stays).
void SetBodyStyle();

// Starts a page after its reset: cursor at (5, 5), the ColourCycle at
// page_colour, the body style and SetColor(page_colour).
void PageStart(int16_t page_colour);

// Sets the line step from a measuring word, s = TextHeight(word) + k, and
// the glyph height h = s - k unless the page keeps none.
void MeasureLineStep(std::string_view measuring_word, int16_t k, bool keep_glyph_height = true);

// How a FooterPrompt chooses its colour.
enum class PromptColour : uint8_t {
	AdvanceCycle,       // the ColourCycle advances, then SetColor (TitleScreen)
	WrapTestOnly,       // the wrap test alone, then SetColor (lesson pages)
	KeepDrawingColour,  // no SetColor: the drawing colour in force (game pages)
};

// Ends a page: the prompt in the footer style at (5, GetMaxY - 5), then a
// wait for Enter.
void FooterPrompt(std::string_view text, PromptColour rule);

// The first page: the title line(s), the subtitle and the credit line,
// centred, in the ColourCycle's first colours, then the prompt.
void TitleScreen(std::span<const std::string_view> title_lines);

// The subtitle and credit line of every program's TitleScreen.
constexpr std::string_view TitleSubtitle = "Early Number Lessons";
constexpr std::string_view TitleCredit = "Made with care for young learners";
