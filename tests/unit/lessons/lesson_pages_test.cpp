// Every lesson page of the five programs: its frame (reset, body style,
// page colour, prompt) and its drawing in order, with every position
// worked out from TextHeight and TextWidth by the page's own rules. Each
// page runs on four adapters: the shorter screens cut the lower lines off
// and must not move them.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "framework/page_layout.h"
#include "lessons/catalogue.h"
#include "platform/graph.h"
#include "tests/unit/lessons/lesson_expect.h"

namespace {

// TextPageTest and FigurePageTest both run on this whole list, so an adapter added here adds a
// case for each page in both tables. The positions are worked out again per adapter from its own
// measures.
constexpr Adapter Adapters[] = {Adapter::Vga, Adapter::Ega, Adapter::Cga, Adapter::Herc};

// ---------------------------------------------------------------- text pages

// A page of text lines only, all at x = 5.
struct TextPage {
	const char* name;
	const char* program;
	// HeadlessRun::Page counts from 0, so the test asks for page - 1.
	int page;                // 1-based
	int k;                   // s = TextHeight + k
	// Set for ComparingGroups alone. It affects only the step from the first line to the second;
	// later lines keep to s.
	bool tight_second_line;  // the second line h + 5 below the first
	// A line of a single space is an item like the others: it is expected as a text call of its
	// own and takes a full line step.
	std::vector<std::string> lines;
};

// The programs' text-only pages, each with its line step and its lines exactly as shown.
const std::vector<TextPage>& TextPages()
{
	// Built on the first call and then kept, so the reference returned stays valid for the rest of
	// the run.
	static const std::vector<TextPage> pages = {
	        {"CountingBackground",
	         "counting",
	         1,
	         5,
	         false,
	         {"Background:", "To tell someone that you are three", "years old, you could say the word",
	          "\"three\" or you could hold up three", "fingers.  But what happens when you", "need to write the number down?",
	          " ", "The symbols 0, 1, 2, 3, 4, 5, 6,", "7, 8, and 9 are used to say", "\"how many\"."}},
	        {"Counting10Background",
	         "counting10",
	         1,
	         5,
	         false,
	         {"Background:", "We know that we can count things", "on our fingers by simply putting",
	          "up one finger for each thing.", "What do we do when there are more", "things than fingers?", " ",
	          "One thing we can do is to keep some", "blocks handy and take out one block",
	          "each time we run out of fingers."}},
	        {"AdditionStory",
	         "addition",
	         1,
	         5,
	         false,
	         {"Background:", "If you had 3 marbles and someone", "gave you 2 more, how many would you", "have?", " ",
	          "This problem is called an addition", "problem and we use the \"+\" symbol,", "called \"plus\".", " ",
	          "The problem then becomes", "three plus two, or 3 + 2."}},
	        {"AdditionZeroAndOne",
	         "addition",
	         3,
	         11,
	         false,
	         {"If you add 0 to a number, the number", "stays the same since you are adding", "nothing.  So", "5 + 0 = 5",
	          "If you add 1 to a number, you just", "get the next larger number since it", "is one more.  So", "5 + 1 = 6"}},
	        {"SubtractionStory",
	         "subtraction",
	         1,
	         5,
	         false,
	         {"Background:", "If you had 3 marbles and you gave", "2 to a friend, how many would you", "have?", " ",
	          "This problem is called an subtraction", "problem and we use the \"-\" symbol,", "called \"minus\".", " ",
	          "The problem then becomes", "three minus two, or 3 - 2."}},
	        {"SubtractionZeroAndSelf",
	         "subtraction",
	         3,
	         11,
	         false,
	         {"If you subtract 0 from a number,", "the number stays the same since you", "aren't taking anything away.  So",
	          "5 - 0 = 5", "If you subtract a number from", "itself you will get 0 since all of", "it is taken away.  So",
	          "5 - 5 = 0"}},
	        {"ComparingStory",
	         "comparing",
	         1,
	         5,
	         false,
	         {"Background:", "If a friend says that they will give", "you 2 pieces of candy if you give",
	          "them 3, you should say \"No Way!\"", "unless their candy is much bigger.", "The reason is that 2 is less than",
	          "3 and you will get less than you", "give.", "", "This Section teaches you about which",
	          "numbers are larger than others."}},
	        {"ComparingSymbols",
	         "comparing",
	         2,
	         12,
	         false,
	         {"In math, we use arrow symbols to", "point towards the SMALLER number.", "2 < 3 means that 2 is less than 3",
	          "3 > 2 means that 3 is greater than 2", "3 = 3 means that 3 is equal to 3", " ",
	          "Take some time now to find these", "symbols on your keyboard.", "> is a Shift-\" . \" on the bottom row.",
	          "< is a Shift-\" , \" on the bottom row.", "= is on the top row after the numbers."}},
	        {"ComparingGroups",
	         "comparing",
	         3,
	         11,
	         true,
	         {"You should also remember the", "difference between a single item (a", "stick in the previous Section), and",
	          "a group of 10 items (a block in the", "previous Section).", "Though 2 < 9 (2 is less than 9),",
	          "20 > 9 (20 is greater than 9)", "since you would have to use all", "10 fingers twice to make 20, but",
	          "you don't need all 10 fingers to", "count to 9."}},
	};
	return pages;
}

// Shows a text page by its test name in GoogleTest's messages.
void PrintTo(const TextPage& page, std::ostream* out)
{
	*out << page.name;
}

// The pair is the page and the adapter it is drawn on, combined below so that each page meets each
// adapter.
class TextPageTest : public ::testing::TestWithParam<std::tuple<TextPage, Adapter>> {};

// Walks down the lines to build the expected list, then compares it whole with the trace. A
// missing, extra, moved or reordered call therefore fails the page, and lines below the bottom of
// a short screen are still expected at their full positions.
TEST_P(TextPageTest, DrawsItsLinesOneOwnLineStepApart)
{
	const auto& [page, adapter] = GetParam();
	// The measuring is a headless run of its own, so nothing it sets or draws gets into the trace
	// of the lesson compared below.
	const Body m = MeasureBody(adapter);
	const int s = m.th + page.k;
	const int h = m.th;
	Expected e;
	int y = 5;
	for (size_t i = 0; i < page.lines.size(); ++i) {
		// With a glyph height of 30 and k = 11, s is 41: a tight page has its lines at 5, 40 and
		// 81, where another with the same k has them at 5, 46 and 87.
		if (i == 1 && page.tight_second_line) {
			y += h + 5;
		} else if (i > 0) {
			y += s;
		}
		e.Text(5, y, page.lines[i]);
	}
	// The prompt is last in the list because the page draws it last. Its y comes from the bottom
	// of the screen, not from the text above, so on a short screen it can lie higher than the last
	// lines.
	e.Prompt(m);
	const HeadlessRun run = RunLessonAlone(page.program, adapter);
	EXPECT_EQ(DrawingCalls(run.Page(page.page - 1)), e.items);
}

// Names become, for example, CountingBackground_Vga. GoogleTest wants them unique and made of
// letters, digits and underscores, so a new page's name must keep to that.
INSTANTIATE_TEST_SUITE_P(Lessons, TextPageTest,
                         ::testing::Combine(::testing::ValuesIn(TextPages()), ::testing::ValuesIn(Adapters)), [](const auto& tp) {
	                         return std::string(std::get<0>(tp.param).name) + "_" + AdapterName(std::get<1>(tp.param));
                         });

// -------------------------------------------------------------- figure pages

// counting's tables: a row per digit, from the column GetMaxX div 7.
struct TableRow {
	std::string label;
	// Only measured, never drawn. The sticks start after the width of the label and one space,
	// while the text drawn is the label without the space.
	std::string measured;  // the label with its trailing space
	// Also the number of the row: CountingRows multiplies it by s to find how far down the row
	// lies.
	int sticks;
	// Begins with a space, which makes the gap after the last stick's pitch.
	std::string word;
};

// The rows 1 to 9; `middle` is " means" on the examples page and " =" on the next.
std::vector<TableRow> CountingTable(const std::string& middle)
{
	// Indexed by n - 1, so the order must run from one to nine, with an entry for each row the
	// loop makes.
	static const char* const words[] = {" (one)", " (two)",   " (three)", " (four)", " (five)",
	                                    " (six)", " (seven)", " (eight)", " (nine)"};
	std::vector<TableRow> rows;
	for (int n = 1; n <= 9; ++n) {
		const std::string label = std::to_string(n) + middle;
		rows.push_back({label, label + " ", n, words[n - 1]});
	}
	return rows;
}

// The rows of a counting table, row n at first_row_y + n * s.
void CountingRows(Expected& e, const Body& m, const std::vector<TableRow>& rows, int first_row_y, int s, int h)
{
	// Whole-number division: a GetMaxX of 639 gives column 91.
	const int column = m.maxx / 7;
	// The stick width grows with the glyph height but never falls below 1: a height of 24 gives 3,
	// and a height of 6, which would give 0, gives 1.
	const int w = std::max(1, h / 7);
	for (const TableRow& row : rows) {
		// first_row_y is the line of the zero text, which the caller draws itself, so the row with
		// one stick comes one step below it.
		const int y = first_row_y + row.sticks * s;
		e.Text(column, y, row.label);
		// The pitch is the glyph height, and Sticks returns the x one pitch past the last stick.
		// With h = 24, three sticks stand at x, x + 24 and x + 48, and the word goes at x + 72.
		const int x = e.Sticks(row.sticks, column + m.W(row.measured), y, h, w, h);
		e.Text(x, y, row.word);
	}
}

// counting's second page: the zero line, then the table of " means" rows.
Expected CountingExamples(const Body& m)
{
	const int s = m.th + 12;
	// Taking the 12 off again leaves the plain glyph height, which sizes the sticks, while s
	// spaces the rows.
	const int h = s - 12;
	Expected e;
	e.Text(5, 5, "Examples:");
	e.Text(m.maxx / 7, 5 + s, "0 means none (zero)");
	// Row 0 is the zero line just drawn at 5 + s, so the row for 1 lands at 5 + 2 * s.
	CountingRows(e, m, CountingTable(" means"), 5 + s, s, h);
	e.Prompt(m);
	return e;
}

// counting's third page: two lines h + 5 apart, then the table of " =" rows.
Expected CountingEquals(const Body& m)
{
	const int s = m.th + 11;
	const int h = s - 11;
	Expected e;
	e.Text(5, 5, "We can also use the symbol \"=\" which");
	// h + 10 is the first line's 5 plus a tight step of h + 5. The rows below it go back to steps
	// of s, counted from here.
	e.Text(5, h + 10, "is the same as \"means\" or \"equals\".");
	e.Text(m.maxx / 7, h + 10 + s, "0 = none (zero)");
	CountingRows(e, m, CountingTable(" ="), h + 10 + s, s, h);
	e.Prompt(m);
	return e;
}

// counting10's second page: one block against ten sticks between two runs of text.
Expected Counting10Blocks(const Body& m)
{
	const int s = m.th + 5;
	const int h = s - 5;
	Expected e;
	e.Text(5, 5, "If a stick represents a finger");
	e.Text(5, 5 + s, "and a block is the same as two");
	e.Text(5, 5 + 2 * s, "hands worth of fingers, we have");
	// The third line is at 5 + 2 * s; the figure goes one step and 10 more pixels below it. With a
	// glyph height of 30, s is 35 and the figure is at 120.
	const int figure_y = 5 + 2 * s + s + 10;
	e.Bar(10, figure_y, 10 + h, figure_y + h);
	// The text starts right at the block's edge. The gap of 5 that Blocks leaves after a block
	// does not apply to this single one.
	e.Text(10 + h, figure_y, " = ");
	// Here the sticks are 3 wide and 10 apart whatever the glyph height, unlike those of the
	// counting tables. The returned x is dropped because nothing follows on this row.
	e.Sticks(10, 10 + h + m.W(" = "), figure_y, h, 3, 10);
	// The same extra 10 pixels as above the figure; after that the lines go on in plain steps of
	// s.
	int y = figure_y + s + 10;
	for (const char* line :
	     {"To write these larger numbers", "down, we simply use 2 numbers.", "The first gives the number of",
	      "blocks and the second the number", "of sticks.  So if we just had", "1 block and 0 sticks, the number",
	      "would be 10, which is ten."}) {
		e.Text(5, y, line);
		y += s;
	}
	e.Prompt(m);
	return e;
}

// counting10's third page: a row per number, 11 and 13 first counted out in sticks.
Expected Counting10Examples(const Body& m)
{
	struct Row {
		// Single sticks drawn before the blocks, with " = " after them. 0 means the row starts
		// straight with its blocks.
		int leading;
		int tens;
		int ones;
		const char* label;
	};
	const Row rows[] = {{11, 1, 1, " = 11"}, {13, 1, 3, " = 13"}, {0, 2, 4, " = 24"}, {0, 3, 7, " = 37"}, {0, 4, 5, " = 45"},
	                    {0, 5, 9, " = 59"},  {0, 6, 8, " = 68"},  {0, 7, 1, " = 71"}, {0, 8, 0, " = 80"}, {0, 9, 4, " = 94"}};
	const int s = m.th + 12;
	const int h = s - 12;
	Expected e;
	e.Text(5, 5, "Examples:");
	// Row 0 is the heading, so the first number is one step down and the tenth at 5 + 10 * s.
	int k = 1;
	for (const Row& row : rows) {
		const int y = 5 + k * s;
		int x = 15;
		if (row.leading > 0) {
			x = e.Sticks(row.leading, x, y, h, 3, 10);
			e.Text(x, y, " = ");
			x += m.W(" = ");
		}
		// Blocks moves x on by h + 5 a block, so what comes next starts 5 past the last block's
		// edge. With h = 30, eight blocks from 15 end with x at 15 + 8 * 35 = 295.
		x = e.Blocks(row.tens, x, y, h);
		// With no ones this draws nothing and returns x unchanged, so " = 80" comes straight after
		// the blocks.
		x = e.Sticks(row.ones, x, y, h, 3, 10);
		e.Text(x, y, row.label);
		++k;
	}
	e.Prompt(m);
	return e;
}

// addition's second page: 3 + 2 and 7 + 5 in sticks, the 12 regrouped as a block and two sticks.
Expected AdditionSticks(const Body& m)
{
	const int s = m.th + 12;
	const int h = s - 12;
	// This page's own stick style, 4 wide and 9 apart, kept in one place. The list is passed in
	// because e is declared only after the lambda.
	const auto sticks = [&](Expected& ex, int n, int x, int y) { return ex.Sticks(n, x, y, h, 4, 9); };
	Expected e;
	e.Text(5, 5, "To solve this problem, we can use");
	e.Text(5, 5 + s, "our sticks, or fingers.");
	int y = 5 + 3 * s;
	// Each figure starts where the last one ended, so x is carried along the row: three sticks
	// from 15 leave it at 15 + 3 * 9 = 42, where " + " is drawn. Texts do not move x themselves,
	// so their widths are added by hand.
	int x = sticks(e, 3, 15, y);
	e.Text(x, y, " + ");
	x = sticks(e, 2, x + m.W(" + "), y);
	e.Text(x, y, " = ");
	x = sticks(e, 5, x + m.W(" = "), y);
	e.Text(x, y, " = 5");
	e.Text(5, 5 + 4 * s, "or   3 + 2 = 5");
	e.Text(5, 5 + 6 * s, "This problem is a little harder:");
	y = 5 + 7 * s;
	e.Text(15, y, "7+5 = ");
	x = sticks(e, 7, 15 + m.W("7+5 = "), y);
	e.Text(x, y, "+");
	x = sticks(e, 5, x + m.W("+"), y);
	e.Text(x, y, " = ");
	x = sticks(e, 12, x + m.W(" = "), y);
	e.Text(x, y, " = ");
	x += m.W(" = ");
	// The block stands for ten of the twelve sticks just drawn. The two left over start 5 pixels
	// past its edge, the same gap that Blocks leaves.
	e.Bar(x, y, x + h, y + h);
	x = sticks(e, 2, x + h + 5, y);
	e.Text(x, y, " = 12");
	e.Text(15, 5 + 8 * s, "or   7 + 5 = 12");
	e.Prompt(m);
	return e;
}

// A column sum or difference at digit column 35: top number, sign and lower
// number h + 3 below it, the bar h + 5 below that, the result 2 below.
struct ColumnTexts {
	const char* first;
	const char* second;
	const char* third;
	const char* inline_form;
	const char* top;
	// Only measured, to find how far left the lower number starts; it is drawn as the first
	// character of lower.
	const char* sign;
	// Holds the sign and the digit in one text, such as "+3", because the page draws them in a
	// single call.
	const char* lower;
	const char* result;
};

// The page that addition and subtraction share, a problem in a line and in a column; only the texts differ.
Expected ColumnPage(const Body& m, const ColumnTexts& t)
{
	const int s = m.th + 11;
	const int h = s - 11;
	Expected e;
	e.Text(5, 5, t.first);
	e.Text(5, 5 + s, t.second);
	e.Text(5, 5 + 2 * s, t.third);
	e.Text(25, 5 + 4 * s, t.inline_form);
	e.Text(5, 5 + 5 * s, "and");
	const int top_y = 5 + 6 * s;
	e.Text(35, top_y, t.top);
	// Starting one sign's width to the left of 35 puts the digit of the lower number under the top
	// one. A sign 20 pixels wide gives a = 15.
	const int a = 35 - m.W(t.sign);
	e.Text(a, top_y + h + 3, t.lower);
	// The lower number is at top_y + h + 3, and the bar goes h + 5 below that. With h = 30 the
	// three are at top_y, top_y + 33 and top_y + 68.
	const int bar_y = top_y + h + 3 + h + 5;
	e.Bar(a, bar_y, a + m.W(t.lower), bar_y + 2);
	e.Text(35, bar_y + 2, t.result);
	// Two steps below the result here; the column page with two sums leaves only one.
	e.Text(5, bar_y + 2 + 2 * s, "are the same.");
	e.Prompt(m);
	return e;
}

// addition's fourth page: 2 + 3 = 5 both ways.
Expected AdditionColumn(const Body& m)
{
	// The texts are given by position, in the order of ColumnTexts' fields, and all of them are
	// plain strings, so a swapped pair would still compile.
	return ColumnPage(m, {"Two final points should be made.", "The first point is that there are",
	                      "two ways to write an addition problem.", "2 + 3 = 5", "2", "+", "+3", "5"});
}

// subtraction's fourth page: 5 - 3 = 2 both ways.
Expected SubtractionColumn(const Body& m)
{
	return ColumnPage(m, {"One final point should be made.", "As with addition, there are two ways",
	                      "to write a subtraction problem.", "5 - 3 = 2", "5", "-", "-3", "2"});
}

// addition's fifth page: 2 + 3 and 3 + 2 in lines and in columns, spaced by one and a half "2 + 3 = 5" widths.
Expected AdditionOrder(const Body& m)
{
	const int s = m.th + 11;
	const int h = s - 11;
	Expected e;
	const char* const lines[] = {"The second point is that you can", "add numbers in any order and you",
	                             "will get the same answer.  This is", "called the \"commutative\" property",
	                             "of addition.  Therefore"};
	for (int i = 0; i < 5; ++i) {
		e.Text(5, 5 + i * s, lines[i]);
	}
	// Multiplying before halving matters when s is odd: for s = 43, 129 / 2 gives 64, while three
	// times 43 / 2 would give 63.
	const int sums_y = 5 + 4 * s + (3 * s) / 2;
	// The cast binds before the division, so the tripled width is cut to 16 bits first and halved
	// after, as ColumnOffset does. A width of 154 gives 462 / 2 = 231.
	const int c = static_cast<uint16_t>(m.W("2 + 3 = 5") * 3) / 2;
	e.Text(25, sums_y, "2 + 3 = 5");
	e.Text(c, sums_y, "and");
	e.Text(2 * c, sums_y, "3 + 2 = 5");
	e.Text(5, sums_y + s, "and");
	const int top_y = sums_y + 2 * s;
	e.Text(35, top_y, "2");
	e.Text(2 * c, top_y, "3");
	const int a = 35 - m.W("+");
	// The right-hand sum is set like the left one, with its digits at 2 * c in place of 35 and its
	// sign hanging to the left of them.
	const int b = 2 * c - m.W("+");
	const int lower_y = top_y + h + 3;
	e.Text(a, lower_y, "+3");
	e.Text(c, lower_y, "and");
	e.Text(b, lower_y, "+2");
	const int bar_y = lower_y + h + 5;
	e.Bar(a, bar_y, a + m.W("+3"), bar_y + 2);
	// The right bar is also measured from "+3", so the two bars are equally long whatever width
	// "+2" has.
	e.Bar(b, bar_y, b + m.W("+3"), bar_y + 2);
	e.Text(35, bar_y + 2, "5");
	e.Text(2 * c, bar_y + 2, "5");
	e.Text(5, bar_y + 2 + s, "are all the same.");
	e.Prompt(m);
	return e;
}

// subtraction's second page: three sticks, two of them crossed out, and the one left.
Expected SubtractionCrossingOut(const Body& m)
{
	const int s = m.th + 12;
	const int h = s - 12;
	Expected e;
	e.Text(5, 5, "To solve this problem, we can use");
	e.Text(5, 5 + s, "our sticks, or fingers.");
	e.Text(5, 5 + 2 * s, "First place down the three sticks.");
	// The row of the sticks. The lines of text further down are placed from it, in steps of s.
	const int r = 5 + 4 * s;
	// Three sticks 4 wide and 12 apart, at fixed x positions that do not depend on the font.
	e.Bar(15, r, 19, r + h);
	e.Bar(27, r, 31, r + h);
	e.Bar(39, r, 43, r + h);
	e.Text(5, r + 2 * s, "Then cross out 2 of them,");
	// Both strokes run from 25 to 45, two pixels beyond the second stick's left edge at 27 and the
	// third's right edge at 43, so the first stick, which ends at 19, stays clear.
	e.Line(25, r + h, 45, r);
	e.Line(25, r, 45, r + h);
	e.Text(5, r + 3 * s, "and count the number of sticks left.");
	// 51 is one pitch of 12 past the third stick. This text is on the sticks' row yet comes after
	// lower ones, because the list follows the order of drawing, not the position on the screen.
	e.Text(51, r, " = 1");
	e.Text(5, r + 5 * s, "3 - 2 = 1");
	e.Prompt(m);
	return e;
}

// Pairs a lesson page with the function that works out its drawing.
struct FigurePage {
	const char* name;
	const char* program;
	int page;  // 1-based
	// A function rather than a finished list, because the positions are known only once the test
	// has measured its adapter.
	Expected (*expected)(const Body&);
};

// Together with TextPages this covers each page of the five programs once. A page added to a
// lesson needs an entry in one of the two tables, as well as a new count in PageCounts.
const FigurePage FigurePages[] = {
        {"CountingExamples", "counting", 2, CountingExamples},
        {"CountingEquals", "counting", 3, CountingEquals},
        {"Counting10Blocks", "counting10", 2, Counting10Blocks},
        {"Counting10Examples", "counting10", 3, Counting10Examples},
        {"AdditionSticks", "addition", 2, AdditionSticks},
        {"AdditionColumn", "addition", 4, AdditionColumn},
        {"AdditionOrder", "addition", 5, AdditionOrder},
        {"SubtractionCrossingOut", "subtraction", 2, SubtractionCrossingOut},
        {"SubtractionColumn", "subtraction", 4, SubtractionColumn},
};

// Shows a figure page by its test name in GoogleTest's messages.
void PrintTo(const FigurePage& page, std::ostream* out)
{
	*out << page.name;
}

class FigurePageTest : public ::testing::TestWithParam<std::tuple<FigurePage, Adapter>> {};

// The expected list is built from the measures alone and never looks at the run, so the two sides
// of the comparison are worked out separately.
TEST_P(FigurePageTest, DrawsItsTextsAndFiguresWhereItsRulesPutThem)
{
	const auto& [page, adapter] = GetParam();
	const Body m = MeasureBody(adapter);
	const HeadlessRun run = RunLessonAlone(page.program, adapter);
	EXPECT_EQ(DrawingCalls(run.Page(page.page - 1)), page.expected(m).items);
}

INSTANTIATE_TEST_SUITE_P(Lessons, FigurePageTest,
                         ::testing::Combine(::testing::ValuesIn(FigurePages), ::testing::ValuesIn(Adapters)), [](const auto& tp) {
	                         return std::string(std::get<0>(tp.param).name) + "_" + AdapterName(std::get<1>(tp.param));
                         });

// --------------------------------------------------------------- the frame

// One state call of a page as text: "SetColor 15", "CloseGraph", ...
std::vector<std::string> StateCalls(const std::vector<TraceEvent>& page)
{
	// Other events are skipped and the order of the rest is kept. SetFillStyle is reported
	// although no expected list has it, so a lesson page that set a fill style itself would fail
	// the comparison.
	std::vector<std::string> out;
	for (const TraceEvent& e : page) {
		if (e.op == "CloseGraph" || e.op == "ReadLn" || e.op == "ReadKey") {
			out.push_back(e.op);
		} else if (e.op == "InitGraph") {
			out.push_back(e.op + " " + std::to_string(e["driver"]) + " " + std::to_string(e["mode"]));
		} else if (e.op == "SetColor") {
			out.push_back(e.op + " " + std::to_string(e["color"]));
		} else if (e.op == "SetFillStyle") {
			out.push_back(e.op + " " + std::to_string(e["pattern"]) + " " + std::to_string(e["color"]));
		} else if (e.op == "SetTextStyle") {
			out.push_back(e.op + " " + std::to_string(e["font"]) + " " + std::to_string(e["direction"]) + " " +
			              std::to_string(e["size"]));
		} else if (e.op == "SetTextJustify") {
			out.push_back(e.op + " " + std::to_string(e["horiz"]) + " " + std::to_string(e["vert"]));
		}
	}
	return out;
}

class LessonFrameTest : public ::testing::TestWithParam<std::tuple<std::string, Adapter>> {};

// Checks what surrounds a page's drawing: the state calls from page start to prompt, in exact
// order, then the first text and the prompt among all the events.
TEST_P(LessonFrameTest, EveryPageResetsSetsBodyStyleInMaxColorAndEndsAtItsPrompt)
{
	const auto& [program, adapter] = GetParam();
	const Body m = MeasureBody(adapter);
	const HeadlessRun run = RunLessonAlone(program, adapter);
	const int pages = LessonPageCount(program);
	EXPECT_EQ(run.exit_code, 0);
	ASSERT_EQ(static_cast<int>(run.Ops("ReadLn").size()), pages);
	// One InitGraph from StartUp and one from the start of each page.
	ASSERT_EQ(run.Ops("InitGraph").size(), static_cast<size_t>(pages + 1));
	// The driver and mode that StartUp chose. Each page must open the screen again with the same
	// two numbers.
	const TraceEvent first_init = run.Ops("InitGraph")[0];
	const std::string init = "InitGraph " + std::to_string(first_init["driver"]) + " " + std::to_string(first_init["mode"]);
	const std::string max = std::to_string(m.maxcolor);
	for (int p = 0; p < pages; ++p) {
		// A copy, because the first page has events removed from its front.
		std::vector<TraceEvent> page = run.Page(p);
		if (p == 0) {
			// Page 0 of the run also holds the start-up before the first page.
			const auto init_at =
			        std::find_if(page.begin(), page.end(), [](const TraceEvent& e) { return e.op == "InitGraph"; });
			// The start-up's own InitGraph goes too, which leaves the CloseGraph of the page start
			// as the first state call, as on the later pages.
			page.erase(page.begin(), init_at + 1);
		}
		// The page start: the screen closed and opened again, then the body style (Triplex,
		// horizontal, 4) and the page colour. No SetTextJustify is among them, so body text relies
		// on InitGraph to undo the one the last prompt made.
		std::vector<std::string> expected = {"CloseGraph", init, "SetTextStyle 1 0 4", "SetColor " + max};
		// The crossing-out page is the only one that changes colour midway: down by two for its
		// lines, then back for the texts after them. That is 13 and 15 when the highest colour is
		// 15, but -1 and 1 when it is 1.
		if (std::string_view(program) == "subtraction" && p == 1) {
			expected.push_back("SetColor " + std::to_string(m.maxcolor - 2));
			expected.push_back("SetColor " + max);
		}
		// The prompt's part of the frame: it sets its own font, justification and colour, so it
		// looks the same whatever the page above it used, and then waits for Enter.
		expected.insert(expected.end(), {"SetTextStyle 2 0 4", "SetTextJustify 0 0", "SetColor " + max, "ReadLn"});
		EXPECT_EQ(StateCalls(page), expected) << program << " page " << p + 1;
		// The first line comes right after the page start, at (5, 5).
		const auto first_text =
		        std::find_if(page.begin(), page.end(), [](const TraceEvent& e) { return e.op == "OutTextXY"; });
		ASSERT_NE(first_text, page.end());
		// Looks at the event just before the text in the full trace, so any other call slipped in
		// between, drawing or not, would fail here.
		EXPECT_EQ(first_text[-1].op, "SetColor");
		EXPECT_EQ((*first_text)["x"], 5);
		EXPECT_EQ((*first_text)["y"], 5);
		// The prompt is the last thing drawn before the wait.
		ASSERT_GE(page.size(), 2u);
		// The page's last event is the ReadLn that waits, so the one before it must be the prompt.
		const TraceEvent& prompt = page[page.size() - 2];
		EXPECT_EQ(prompt.op, "OutTextXY");
		EXPECT_EQ(prompt.Text("text"), ContinuePrompt);
	}
}

// The names come from the catalogue, so a program added there is tested here too, and
// LessonPageCount throws until it has a count. The two adapters cover a sixteen-colour and a
// two-colour screen.
INSTANTIATE_TEST_SUITE_P(Lessons, LessonFrameTest,
                         ::testing::Combine(::testing::ValuesIn(ProgramNames()), ::testing::Values(Adapter::Vga, Adapter::Herc)),
                         [](const auto& tp) {
	                         return std::string(std::get<0>(tp.param)) + "_" + AdapterName(std::get<1>(tp.param));
                         });

}  // namespace
