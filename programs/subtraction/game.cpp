#include "programs/subtraction/game.h"

#include "framework/game_loop.h"
#include "framework/page_layout.h"
#include "framework/pause_sound.h"
#include "platform/graph.h"
#include "platform/system.h"

namespace {

// The problem on screen: m - s.
struct SubtractionProblem {
	int16_t m = 0;  // the minuend, 1 to 9
	int16_t s = 0;  // the subtrahend, 0 to m - 1
	int16_t d = 0;  // the difference, 1 to m
};

SubtractionProblem problem;

// m = Random(9) + 1, then s = Random(m); the answer is one key.
ExpectedAnswer GenerateDifference()
{
	problem.m = static_cast<int16_t>(Random(9) + 1);
	problem.s = static_cast<int16_t>(Random(static_cast<uint16_t>(problem.m)));
	problem.d = static_cast<int16_t>(problem.m - problem.s);
	return OneKeyAnswer(DigitGlyphs, problem.d);
}

// "m - s = " from x = 15; the AnswerBox starts right after it.
AnswerBox DrawDifference(const GamePage& page)
{
	const int16_t y = page.problem_y;
	int16_t x = 15;
	x = DrawItem(x, y, GlyphText(DigitGlyphs, problem.m));
	x = DrawItem(x, y, " - ");
	x = DrawItem(x, y, GlyphText(DigitGlyphs, problem.s));
	x = DrawItem(x, y, " = ");
	return {x, y, page.line_step, page.line_step};
}

constexpr ProblemKind SubtractionKind{"What is the answer?", "What", nullptr, GenerateDifference, DrawDifference};

} // namespace

void SubtractionIntro()
{
	const PageCursor& c = Cursor();
	const int16_t y1 = c.y;
	const int16_t step = c.s;
	const auto line = [&](int16_t k) { return static_cast<int16_t>(y1 + k * step); };
	OutTextXY(Margin, y1, "I will show you a subtraction problem.");
	OutTextXY(15, line(5), "9 - 5 = ");
	Pause(200);
	OutTextXY(Margin, line(1), "You figure out the answer,");
	Pause(200);
	OutTextXY(Margin, line(2), "and press the correct number key.");
	OutTextXY(static_cast<int16_t>(15 + TextWidth("9 - 5 = ")), line(5), "4");
}

const ProblemKind* SubtractionProblems()
{
	return &SubtractionKind;
}
