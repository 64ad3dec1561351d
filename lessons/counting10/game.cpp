// The game of `counting10`: what number do the blocks and sticks make?
#include "lessons/counting10/program.h"

#include "framework/figures.h"
#include "framework/game_loop.h"
#include "framework/int16.h"
#include "framework/page_layout.h"
#include "framework/pause_sound.h"
#include "lessons/counting10/sticks.h"
#include "platform/graph.h"
#include "platform/system.h"

namespace counting10 {
namespace {

// 10 x tens + ones as a and b: tens = Random(9) + 1 (1 to 9), then
// ones = Random(10) (0 to 9).
Problem GenerateNumber()
{
	const auto tens = Int16(Random(9) + 1);
	const auto ones = Int16(Random(10));
	return {tens, ones};
}

// The tens digit, then the ones digit, typed digit by digit.
ExpectedAnswer AnswerNumber(const Problem& problem)
{
	return {{DigitGlyphs[static_cast<size_t>(problem.a)], DigitGlyphs[static_cast<size_t>(problem.b)]},
	        2,
	        AnswerMode::DigitByDigit};
}

// The blocks (each with the fill set to the game colour) and then the
// sticks from the ProblemX, then " ="; the AnswerBox starts
// TextWidth(" =") + 12 after the figures.
AnswerBox DrawNumber(const GamePage& page, const Problem& problem)
{
	const int16_t y = page.problem_y;
	const int16_t h = page.glyph_height;
	const int16_t sticks_x = BlockRow(problem.a, ProblemX, y, h, SolidFillEach(page.colour));
	const int16_t x = StickRow(problem.b, sticks_x, y, h, Counting10Sticks);
	OutTextXY(x, y, " =");
	return {Int16(x + TextWidth(" =") + 12), y, page.line_step, page.line_step};
}

constexpr ProblemKind Counting10Kind{"What number is this?", "What", nullptr, GenerateNumber, AnswerNumber, DrawNumber};

}  // namespace

// 45 as four blocks and five sticks, answered one digit at a time.
void Intro()
{
	const int16_t h = Cursor().h;
	IntroText(0, "I will show you some blocks and sticks.");
	const int16_t sticks_x = BlockRow(4, ProblemX, IntroLine(6), h);
	const int16_t row_end = StickRow(5, sticks_x, IntroLine(6), h, Counting10Sticks);
	IntroTextAt(row_end, 6, " = ");
	Pause(200);
	IntroText(1, "You count the blocks,");
	Pause(200);
	IntroText(2, "and press the correct number key.");
	const int16_t tens_x = Int16(row_end + TextWidth(" ="));
	IntroTextAt(tens_x, 6, " 4");
	Pause(200);
	IntroText(3, "Then you count the sticks,");
	Pause(200);
	IntroText(4, "and press the correct number key.");
	IntroTextAt(Int16(tens_x + TextWidth(" 4")), 6, " 5");
}

// The blocks and sticks to read as a number.
const ProblemKind& Kind()
{
	return Counting10Kind;
}

}  // namespace counting10
