// The lesson pages of `counting10`: two-digit numbers as blocks and sticks.
#include "lessons/counting10/program.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "framework/figures.h"
#include "framework/int16.h"
#include "framework/lesson_page.h"
#include "framework/page_layout.h"
#include "lessons/counting10/sticks.h"

namespace counting10 {
namespace {

// One row of the Examples page: loose sticks first (0 for none), then the
// number as blocks and sticks, then its label.
struct ExampleRow {
	int16_t leading_sticks = 0;
	int16_t blocks = 0;
	int16_t sticks = 0;
	std::string_view label;
};

constexpr std::array<ExampleRow, 10> Examples = {{
        {11, 1, 1, " = 11"},
        {13, 1, 3, " = 13"},
        {0, 2, 4, " = 24"},
        {0, 3, 7, " = 37"},
        {0, 4, 5, " = 45"},
        {0, 5, 9, " = 59"},
        {0, 6, 8, " = 68"},
        {0, 7, 1, " = 71"},
        {0, 8, 0, " = 80"},
        {0, 9, 4, " = 94"},
}};

// Page 1: counting on fingers, and what to do past ten.
void BackgroundPage()
{
	LessonPageStart("Background:", "Background", 5, PageGlyph::None);
	NextLine("We know that we can count things");
	NextLine("on our fingers by simply putting");
	NextLine("up one finger for each thing.");
	NextLine("What do we do when there are more");
	NextLine("things than fingers?");
	NextLine(" ");
	NextLine("One thing we can do is to keep some");
	NextLine("blocks handy and take out one block");
	NextLine("each time we run out of fingers.");
	LessonPageEnd();
}

// Page 2: a block is ten sticks, and the two digits count blocks and sticks.
void BlockPage()
{
	LessonPageStart("If a stick represents a finger", "If a stick", 5);
	NextLine("and a block is the same as two");
	NextLine("hands worth of fingers, we have");
	PixelsDown(Int16(LineStep() + 10));
	RowStart(10);
	RowLoneBlock();
	RowText(" = ");
	RowSticks(10, Counting10Sticks);
	PixelsDown(Int16(LineStep() + 10));
	TextAt(Margin, "To write these larger numbers");
	NextLine("down, we simply use 2 numbers.");
	NextLine("The first gives the number of");
	NextLine("blocks and the second the number");
	NextLine("of sticks.  So if we just had");
	NextLine("1 block and 0 sticks, the number");
	NextLine("would be 10, which is ten.");
	LessonPageEnd();
}

// Page 3: ten numbers drawn as blocks and sticks, from the ProblemX.
void ExamplesPage()
{
	LessonPageStart("Examples:", "Examples", 12);
	for (const ExampleRow& row : Examples) {
		StepDown();
		RowStart(ProblemX);
		if (row.leading_sticks > 0) {
			RowSticks(row.leading_sticks, Counting10Sticks);
			RowText(" = ");
		}
		RowBlocks(row.blocks);
		RowSticks(row.sticks, Counting10Sticks);
		RowText(row.label);
	}
	LessonPageEnd();
}

}  // namespace

// The background, the block, then the examples.
void Lesson()
{
	BackgroundPage();
	BlockPage();
	ExamplesPage();
}

}  // namespace counting10
