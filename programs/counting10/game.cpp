#include "programs/counting10/game.h"

#include "framework/figures.h"
#include "framework/game_loop.h"
#include "framework/page_layout.h"
#include "framework/pause_sound.h"
#include "platform/graph.h"
#include "platform/system.h"

namespace {

// The problem on screen: 10 x tens + ones.
struct Counting10Problem {
	int16_t tens = 0;  // 1 to 9
	int16_t ones = 0;  // 0 to 9
};

Counting10Problem problem;

// tens = Random(9) + 1, then ones = Random(10); typed digit by digit.
ExpectedAnswer GenerateNumber()
{
	problem.tens = static_cast<int16_t>(Random(9) + 1);
	problem.ones = static_cast<int16_t>(Random(10));
	return {{DigitGlyphs[static_cast<size_t>(problem.tens)], DigitGlyphs[static_cast<size_t>(problem.ones)]},
	        2,
	        AnswerMode::DigitByDigit};
}

// The blocks (each with the fill set to the game colour) and then the
// sticks from x = 15, then " ="; the AnswerBox starts TextWidth(" =") + 12
// after the figures.
AnswerBox DrawNumber(const GamePage& page)
{
	const int16_t y = page.problem_y;
	const int16_t h = page.glyph_height;
	int16_t x = 15;
	for (int16_t i = 0; i < problem.tens; ++i) {
		SetFillStyle(SolidFill, page.colour);
		Block(x, y, h);
		x = static_cast<int16_t>(x + h + 5);
	}
	x = StickRow(problem.ones, x, y, h, Counting10Sticks);
	OutTextXY(x, y, " =");
	return {static_cast<int16_t>(x + TextWidth(" =") + 12), y, page.line_step, page.line_step};
}

constexpr ProblemKind Counting10Kind{"What number is this?", "What", nullptr, GenerateNumber, DrawNumber};

} // namespace

void Counting10Intro()
{
	const PageCursor& c = Cursor();
	const int16_t h = c.h;
	OutTextXY(Margin, IntroLine(0), "I will show you some blocks and sticks.");
	const int16_t sticks_x = BlockRow(4, 15, IntroLine(6), h);
	const int16_t row_end = StickRow(5, sticks_x, IntroLine(6), h, Counting10Sticks);
	OutTextXY(row_end, IntroLine(6), " = ");
	Pause(200);
	OutTextXY(Margin, IntroLine(1), "You count the blocks,");
	Pause(200);
	OutTextXY(Margin, IntroLine(2), "and press the correct number key.");
	const auto tens_x = static_cast<int16_t>(row_end + TextWidth(" ="));
	OutTextXY(tens_x, IntroLine(6), " 4");
	Pause(200);
	OutTextXY(Margin, IntroLine(3), "Then you count the sticks,");
	Pause(200);
	OutTextXY(Margin, IntroLine(4), "and press the correct number key.");
	OutTextXY(static_cast<int16_t>(tens_x + TextWidth(" 4")), IntroLine(6), " 5");
}

const ProblemKind* Counting10Problems()
{
	return &Counting10Kind;
}
