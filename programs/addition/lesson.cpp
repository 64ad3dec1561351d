/*
 * Draws the five teaching pages that explain addition, from a marble story to sums written in
 * columns. Each page runs between LessonPageStart and LessonPageEnd, and its calls work down the
 * page in order, so moving a step shifts what follows it. Positions that must line up are derived
 * from TextWidth rather than fixed, and the last page also takes its column spacing from
 * ColumnOffset.
 */
#include "programs/addition/lesson.h"

#include <cstdint>

#include "framework/figures.h"
#include "framework/lesson_page.h"
#include "platform/graph.h"

uint16_t ColumnOffset(uint16_t sum_width)
{
	// One and a half times the width, rounded down: 72 gives 216, then 108. The product is cut to
	// 16 bits before halving, so widths above 21845 wrap.
	return static_cast<uint16_t>(static_cast<uint16_t>(sum_width * 3u) / 2u);
}

namespace {

// Page 1: the marble story and the plus sign.
void StoryPage()
{
	LessonPageStart("Background:", "Background", 5, PageGlyph::None);
	NextLine("If you had 3 marbles and someone");
	NextLine("gave you 2 more, how many would you");
	NextLine("have?");
	NextLine(" ");
	NextLine("This problem is called an addition");
	NextLine("problem and we use the \"+\" symbol,");
	NextLine("called \"plus\".");
	NextLine(" ");
	NextLine("The problem then becomes");
	NextLine("three plus two, or 3 + 2.");
	LessonPageEnd();
}

// Page 2: two sums drawn with sticks, the second also with a block.
void SticksPage()
{
	LessonPageStart("To solve this problem, we can use", "To solve", 12);
	NextLine("our sticks, or fingers.");
	StepDown(2);
	RowStart(15);
	RowSticks(3, AdditionSticks);
	RowText(" + ");
	RowSticks(2, AdditionSticks);
	RowText(" = ");
	RowSticks(5, AdditionSticks);
	RowText(" = 5");
	NextLine("or   3 + 2 = 5");
	StepDown(2);
	TextAt(5, "This problem is a little harder:");
	StepDown();
	RowStart(15);
	RowText("7+5 = ");
	RowSticks(7, AdditionSticks);
	RowText("+");
	RowSticks(5, AdditionSticks);
	RowText(" = ");
	RowSticks(12, AdditionSticks);
	RowText(" = ");
	// The block stands for ten, so one block and two sticks make the same 12 as the row of sticks
	// before it.
	RowBlocks(1);
	RowSticks(2, AdditionSticks);
	RowText(" = 12");
	StepDown();
	TextAt(15, "or   7 + 5 = 12");
	LessonPageEnd();
}

// Page 3: adding 0 and adding 1.
void ZeroAndOnePage()
{
	LessonPageStart("If you add 0 to a number, the number", "If you", 11);
	NextLine("stays the same since you are adding");
	NextLine("nothing.  So");
	NextLine("5 + 0 = 5");
	NextLine("If you add 1 to a number, you just");
	NextLine("get the next larger number since it");
	NextLine("is one more.  So");
	NextLine("5 + 1 = 6");
	LessonPageEnd();
}

// Page 4: the sum written in a line and in a column around x 5 + 30.
void ColumnPage()
{
	LessonPageStart("Two final points should be made.", "There", 11);
	NextLine("The first point is that there are");
	NextLine("two ways to write an addition problem.");
	StepDown(2);
	TextAt(5 + 20, "2 + 3 = 5");
	NextLine("and");
	StepDown();
	TextAt(5 + 30, "2");
	// Starts the plus sign its own width left of x 35, so the 3 of "+3" lands under the 2 above
	// it.
	const auto a = static_cast<int16_t>(5 + 30 - TextWidth("+"));
	GlyphDown(3);
	TextAt(a, "+3");
	GlyphDown(5);
	UnderlineOnLine(a, static_cast<int16_t>(TextWidth("+3")));
	PixelsDown(2);
	TextAt(5 + 30, "5");
	StepDown(2);
	TextAt(5, "are the same.");
	LessonPageEnd();
}

// Page 5: two column sums side by side, at 5 + 30 and at 2c.
void OrderPage()
{
	LessonPageStart("The second point is that you can", "The", 11);
	NextLine("add numbers in any order and you");
	NextLine("will get the same answer.  This is");
	NextLine("called the \"commutative\" property");
	NextLine("of addition.  Therefore");
	// One and a half line steps, halved in integers: a step of 9 moves down 13.
	PixelsDown(static_cast<int16_t>(static_cast<int16_t>(3 * LineStep()) / 2));
	TextAt(5 + 20, "2 + 3 = 5");
	// With a sum 72 wide, c is 108 and c2 is 216; the left sum ends at 25 + 72 = 97, short of the
	// "and" at c.
	const auto c = static_cast<int16_t>(ColumnOffset(TextWidth("2 + 3 = 5")));
	const auto c2 = static_cast<int16_t>(c + c);
	TextAt(c, "and");
	TextAt(c2, "3 + 2 = 5");
	NextLine("and");
	StepDown();
	TextAt(5 + 30, "2");
	TextAt(c2, "3");
	const auto a = static_cast<int16_t>(5 + 30 - TextWidth("+"));
	// The same shift for the right column, keeping its 2 under the 3 at c2.
	const auto b = static_cast<int16_t>(c2 - TextWidth("+"));
	GlyphDown(3);
	TextAt(a, "+3");
	TextAt(c, "and");
	TextAt(b, "+2");
	GlyphDown(5);
	const auto bar_width = static_cast<int16_t>(TextWidth("+3"));
	UnderlineOnLine(a, bar_width);
	UnderlineOnLine(b, bar_width);
	PixelsDown(2);
	TextAt(5 + 30, "5");
	TextAt(c2, "5");
	NextLine("are all the same.");
	LessonPageEnd();
}

} // namespace

void AdditionLesson()
{
	StoryPage();
	SticksPage();
	ZeroAndOnePage();
	ColumnPage();
	OrderPage();
}
