// The lesson pages of `counting`: the digits 0 to 9 as sticks.
#include "lessons/counting/program.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "framework/figures.h"
#include "framework/int16.h"
#include "framework/lesson_page.h"
#include "framework/page_layout.h"
#include "lessons/counting/sticks.h"
#include "platform/graph.h"

namespace counting {
namespace {

// One row of a table: its label, that many sticks, then the number word.
struct TableRow {
	std::string_view label;
	int16_t sticks = 0;
	std::string_view word;
};

constexpr std::array<TableRow, 9> MeansRows = {{
        {"1 means", 1, " (one)"},
        {"2 means", 2, " (two)"},
        {"3 means", 3, " (three)"},
        {"4 means", 4, " (four)"},
        {"5 means", 5, " (five)"},
        {"6 means", 6, " (six)"},
        {"7 means", 7, " (seven)"},
        {"8 means", 8, " (eight)"},
        {"9 means", 9, " (nine)"},
}};

constexpr std::array<TableRow, 9> EqualsRows = {{
        {"1 =", 1, " (one)"},
        {"2 =", 2, " (two)"},
        {"3 =", 3, " (three)"},
        {"4 =", 4, " (four)"},
        {"5 =", 5, " (five)"},
        {"6 =", 6, " (six)"},
        {"7 =", 7, " (seven)"},
        {"8 =", 8, " (eight)"},
        {"9 =", 9, " (nine)"},
}};

// Draws the rows 1 to 9 of a table, one line step apart, from the column:
// the label, its sticks a space clear of it, then the number word.
void StickTable(const std::array<TableRow, 9>& rows, int16_t column, StickStyle sticks)
{
	for (const TableRow& row : rows) {
		StepDown();
		RowStart(column);
		RowLabel(row.label);
		RowSticks(row.sticks, sticks);
		RowText(row.word);
	}
}

// Page 1: telling a number by word or by fingers, and writing it down.
void BackgroundPage()
{
	LessonPageStart("Background:", "Background", 5, PageGlyph::None);
	NextLine("To tell someone that you are three");
	NextLine("years old, you could say the word");
	NextLine("\"three\" or you could hold up three");
	NextLine("fingers.  But what happens when you");
	NextLine("need to write the number down?");
	NextLine(" ");
	NextLine("The symbols 0, 1, 2, 3, 4, 5, 6,");
	NextLine("7, 8, and 9 are used to say");
	NextLine("\"how many\".");
	LessonPageEnd();
}

// Page 2: the table of the digits with the word means and their sticks.
void ExamplesPage()
{
	LessonPageStart("Examples:", "Examples", 12);
	const StickStyle sticks = CountingSticks(GlyphHeight());
	const auto column = Int16(GetMaxX() / 7);
	StepDown();
	TextAt(column, "0 means none (zero)");
	StickTable(MeansRows, column, sticks);
	LessonPageEnd();
}

// Page 3: the same table with the equals sign.
void EqualsPage()
{
	LessonPageStart("We can also use the symbol \"=\" which", "We can", 11);
	const StickStyle sticks = CountingSticks(GlyphHeight());
	const auto column = Int16(GetMaxX() / 7);
	GlyphDown(5);
	TextAt(Margin, "is the same as \"means\" or \"equals\".");
	StepDown();
	TextAt(column, "0 = none (zero)");
	StickTable(EqualsRows, column, sticks);
	LessonPageEnd();
}

}  // namespace

// The background, then the two tables.
void Lesson()
{
	BackgroundPage();
	ExamplesPage();
	EqualsPage();
}

}  // namespace counting
