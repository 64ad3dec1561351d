#include "programs/counting/game.h"

#include "framework/figures.h"
#include "framework/game_loop.h"
#include "framework/page_layout.h"
#include "framework/pause_sound.h"
#include "platform/graph.h"
#include "platform/system.h"

namespace {

// The game's sticks and the problem on screen.
struct CountingGame {
	StickStyle sticks;  // follows the game page's glyph height
	int16_t n = 0;      // the number of sticks, 1 to 9
};

CountingGame game;

// The sticks follow the glyph height of the game page.
void SetUpSticks(const GamePage& page)
{
	game.sticks = CountingSticks(page.glyph_height);
}

// n = Random(9) + 1; the answer is its digit.
ExpectedAnswer GenerateCount()
{
	game.n = static_cast<int16_t>(Random(9) + 1);
	return OneKeyAnswer(DigitGlyphs, game.n);
}

// n sticks from GetMaxX div 7, each with the fill set to the game colour,
// then " ="; the AnswerBox starts one TextWidth(" = ") after the sticks.
AnswerBox DrawCount(const GamePage& page)
{
	const int16_t y = page.problem_y;
	const int16_t h = page.glyph_height;
	auto x = static_cast<int16_t>(GetMaxX() / 7);
	for (int16_t i = 0; i < game.n; ++i) {
		SetFillStyle(SolidFill, page.colour);
		Stick(x, y, h, game.sticks.w);
		x = static_cast<int16_t>(x + game.sticks.p);
	}
	OutTextXY(x, y, " =");
	return {static_cast<int16_t>(x + TextWidth(" = ")), y, page.line_step, page.line_step};
}

constexpr ProblemKind CountingKind{"How many sticks are there?", "How", SetUpSticks, GenerateCount, DrawCount};

} // namespace

void CountingIntro()
{
	const PageCursor& c = Cursor();
	const StickStyle sticks = CountingSticks(c.h);
	const auto xs = static_cast<int16_t>(GetMaxX() / 7);
	OutTextXY(Margin, IntroLine(0), "I will show you some sticks.");
	const int16_t row_end = StickRow(3, xs, IntroLine(4), c.h, sticks);
	OutTextXY(row_end, IntroLine(4), " =");
	Pause(200);
	OutTextXY(Margin, IntroLine(1), "You count the sticks,");
	Pause(200);
	OutTextXY(Margin, IntroLine(2), "and press the correct number key.");
	OutTextXY(static_cast<int16_t>(row_end + TextWidth(" =")), IntroLine(4), " 3");
}

const ProblemKind* CountingProblems()
{
	return &CountingKind;
}
