#include "programs/subtraction/lesson.h"

#include <cstdint>

#include "framework/figures.h"
#include "framework/lesson_page.h"
#include "framework/pause_sound.h"
#include "platform/graph.h"

namespace {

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
	RowStart(15);
	RowSticks(3, SubtractionSticks);
	Pause(200);
	StepDown(2);
	TextAt(5, "Then cross out 2 of them,");
	StepUp(2);
	CrossOutOnLine(25, 45);
	StepDown(3);
	TextAt(5, "and count the number of sticks left.");
	StepUp(3);
	TextAt(51, " = 1");
	StepDown(5);
	TextAt(5, "3 - 2 = 1");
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

// Page 4: the subtraction written in a line and in a column around x 5 + 30.
void ColumnPage()
{
	LessonPageStart("One final point should be made.", "There", 11);
	NextLine("As with addition, there are two ways");
	NextLine("to write a subtraction problem.");
	StepDown(2);
	TextAt(5 + 20, "5 - 3 = 2");
	NextLine("and");
	StepDown();
	TextAt(5 + 30, "5");
	const auto a = static_cast<int16_t>(5 + 30 - TextWidth("-"));
	GlyphDown(3);
	TextAt(a, "-3");
	GlyphDown(5);
	UnderlineOnLine(a, static_cast<int16_t>(TextWidth("-3")));
	PixelsDown(2);
	TextAt(5 + 30, "2");
	StepDown(2);
	TextAt(5, "are the same.");
	LessonPageEnd();
}

} // namespace

void SubtractionLesson()
{
	StoryPage();
	CrossingOutPage();
	ZeroAndSelfPage();
	ColumnPage();
}
