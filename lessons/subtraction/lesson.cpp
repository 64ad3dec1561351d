// The lesson pages of `subtraction`: taking away, with sticks crossed out.
#include "lessons/subtraction/program.h"

#include <cstdint>

#include "framework/column_form.h"
#include "framework/figures.h"
#include "framework/lesson_page.h"
#include "framework/page_layout.h"
#include "framework/pause_sound.h"

namespace subtraction {
namespace {

// The sticks of this lesson: edge 4, pitch 12.
constexpr StickStyle SubtractionSticks{4, 12};

// Page 1: the marble story and the minus sign.
void StoryPage()
{
	LessonPageStart("Background:", "Background", 5, PageGlyph::None);
	NextLine("If you had 3 marbles and you gave");
	NextLine("2 to a friend, how many would you");
	NextLine("have?");
	NextLine(" ");
	NextLine("This problem is called an subtraction");
	NextLine("problem and we use the \"-\" symbol,");
	NextLine("called \"minus\".");
	NextLine(" ");
	NextLine("The problem then becomes");
	NextLine("three minus two, or 3 - 2.");
	LessonPageEnd();
}

// Page 2: three sticks alone for two seconds, then two of them crossed
// out; every line below is a fixed number of steps from the stick row.
void CrossingOutPage()
{
	LessonPageStart("To solve this problem, we can use", "To solve", 12);
	NextLine("our sticks, or fingers.");
	NextLine("First place down the three sticks.");
	StepDown(2);
	RowStart(ProblemX);
	RowSticks(3, SubtractionSticks);
	Pause(200);
	StepDown(2);
	TextAt(Margin, "Then cross out 2 of them,");
	StepUp(2);
	CrossOutOnLine(25, 45);
	StepDown(3);
	TextAt(Margin, "and count the number of sticks left.");
	StepUp(3);
	TextAt(51, " = 1");
	StepDown(5);
	TextAt(Margin, "3 - 2 = 1");
	LessonPageEnd();
}

// Page 3: taking away 0 and taking a number from itself.
void ZeroAndSelfPage()
{
	LessonPageStart("If you subtract 0 from a number,", "If you", 11);
	NextLine("the number stays the same since you");
	NextLine("aren't taking anything away.  So");
	NextLine("5 - 0 = 5");
	NextLine("If you subtract a number from");
	NextLine("itself you will get 0 since all of");
	NextLine("it is taken away.  So");
	NextLine("5 - 5 = 0");
	LessonPageEnd();
}

// Page 4: the subtraction written in a line and in a column.
void ColumnPage()
{
	LineAndColumnPage({
	        .first_line = "One final point should be made.",
	        .second_line = "As with addition, there are two ways",
	        .third_line = "to write a subtraction problem.",
	        .line_form = "5 - 3 = 2",
	        .column = {.top = "5", .sign = "-", .second = "3", .result = "2"},
	});
}

}  // namespace

// The story, the sticks, the two rules, then the column form.
void Lesson()
{
	StoryPage();
	CrossingOutPage();
	ZeroAndSelfPage();
	ColumnPage();
}

}  // namespace subtraction
