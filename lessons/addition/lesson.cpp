// The lesson pages of `addition`: adding with sticks, and the two ways to
// write a sum.
#include "lessons/addition/program.h"

#include <array>
#include <cstdint>

#include "framework/column_form.h"
#include "framework/figures.h"
#include "framework/int16.h"
#include "framework/lesson_page.h"
#include "framework/page_layout.h"
#include "platform/graph.h"

namespace addition {
namespace {

// The sticks of this lesson: edge 4, pitch 9.
constexpr StickStyle AdditionSticks{4, 9};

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
	RowStart(ProblemX);
	RowSticks(3, AdditionSticks);
	RowText(" + ");
	RowSticks(2, AdditionSticks);
	RowText(" = ");
	RowSticks(5, AdditionSticks);
	RowText(" = 5");
	NextLine("or   3 + 2 = 5");
	StepDown(2);
	TextAt(Margin, "This problem is a little harder:");
	StepDown();
	RowStart(ProblemX);
	RowText("7+5 = ");
	RowSticks(7, AdditionSticks);
	RowText("+");
	RowSticks(5, AdditionSticks);
	RowText(" = ");
	RowSticks(12, AdditionSticks);
	RowText(" = ");
	RowBlocks(1);
	RowSticks(2, AdditionSticks);
	RowText(" = 12");
	StepDown();
	TextAt(ProblemX, "or   7 + 5 = 12");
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

// Page 4: the sum written in a line and in a column.
void ColumnPage()
{
	LineAndColumnPage({
	        .first_line = "Two final points should be made.",
	        .second_line = "The first point is that there are",
	        .third_line = "two ways to write an addition problem.",
	        .line_form = "2 + 3 = 5",
	        .column = {.top = "2", .sign = "+", .second = "3", .result = "5"},
	});
}

// Page 5: 2 + 3 and 3 + 2 side by side, in a line and in columns; "and"
// stands between them at and_x, the second sum at twice it.
void OrderPage()
{
	LessonPageStart("The second point is that you can", "The", 11);
	NextLine("add numbers in any order and you");
	NextLine("will get the same answer.  This is");
	NextLine("called the \"commutative\" property");
	NextLine("of addition.  Therefore");
	PixelsDown(Int16(Int16(3 * LineStep()) / 2));
	TextAt(LineFormX, "2 + 3 = 5");
	const int16_t and_x = Int16(ColumnOffset(TextWidth("2 + 3 = 5")));
	const int16_t second_sum_x = Int16(and_x + and_x);
	TextAt(and_x, "and");
	TextAt(second_sum_x, "3 + 2 = 5");
	NextLine("and");
	StepDown();
	const std::array<ColumnSum, 2> columns = {{
	        {.x = ColumnX, .top = "2", .sign = "+", .second = "3", .result = "5"},
	        {.x = second_sum_x, .top = "3", .sign = "+", .second = "2", .result = "5"},
	}};
	ColumnForms(columns, "and", and_x);
	NextLine("are all the same.");
	LessonPageEnd();
}

}  // namespace

// The story, the sticks, 0 and 1, then the two final points.
void Lesson()
{
	StoryPage();
	SticksPage();
	ZeroAndOnePage();
	ColumnPage();
	OrderPage();
}

}  // namespace addition
