// The game of `counting`: how many sticks are there?
#include "lessons/counting/program.h"

#include "framework/figures.h"
#include "framework/game_loop.h"
#include "framework/int16.h"
#include "framework/page_layout.h"
#include "framework/pause_sound.h"
#include "lessons/counting/sticks.h"
#include "platform/graph.h"
#include "platform/system.h"

namespace counting {
namespace {

// The game page's sticks, worked out when it is set up.
struct CountingGame {
	StickStyle sticks;  // follows the game page's glyph height
};

CountingGame game;

// The sticks follow the glyph height of the game page.
void SetUpSticks(const GamePage& page)
{
	game.sticks = CountingSticks(page.glyph_height);
}

// The number of sticks n = Random(9) + 1 (1 to 9), as a.
Problem GenerateCount()
{
	return {Int16(Random(9) + 1), 0};
}

// The digit of n.
ExpectedAnswer AnswerCount(const Problem& problem)
{
	return OneKeyAnswer(DigitGlyphs, problem.a);
}

// n sticks from GetMaxX div 7, each with the fill set to the game colour,
// then " ="; the AnswerBox starts one TextWidth(" = ") after the sticks.
AnswerBox DrawCount(const GamePage& page, const Problem& problem)
{
	const int16_t y = page.problem_y;
	const int16_t x =
	        StickRow(problem.a, Int16(GetMaxX() / 7), y, page.glyph_height, game.sticks, SolidFillEach(page.colour));
	OutTextXY(x, y, " =");
	return {Int16(x + TextWidth(" = ")), y, page.line_step, page.line_step};
}

constexpr ProblemKind CountingKind{"How many sticks are there?", "How", SetUpSticks, GenerateCount, AnswerCount, DrawCount};

}  // namespace

// Three sticks and their count, explained line by line.
void Intro()
{
	const PageCursor& c = Cursor();
	const StickStyle sticks = CountingSticks(c.h);
	IntroText(0, "I will show you some sticks.");
	const int16_t row_end = StickRow(3, Int16(GetMaxX() / 7), IntroLine(4), c.h, sticks);
	IntroTextAt(row_end, 4, " =");
	Pause(200);
	IntroText(1, "You count the sticks,");
	Pause(200);
	IntroText(2, "and press the correct number key.");
	IntroTextAt(Int16(row_end + TextWidth(" =")), 4, " 3");
}

// The sticks to count.
const ProblemKind& Kind()
{
	return CountingKind;
}

}  // namespace counting
