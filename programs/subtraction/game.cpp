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
	return DrawEquation(page, GlyphText(DigitGlyphs, problem.m), " - ", GlyphText(DigitGlyphs, problem.s));
}

constexpr ProblemKind SubtractionKind{"What is the answer?", "What", nullptr, GenerateDifference, DrawDifference};

} // namespace

void SubtractionIntro()
{
	OutTextXY(Margin, IntroLine(0), "I will show you a subtraction problem.");
	OutTextXY(15, IntroLine(5), "9 - 5 = ");
	Pause(200);
	OutTextXY(Margin, IntroLine(1), "You figure out the answer,");
	Pause(200);
	OutTextXY(Margin, IntroLine(2), "and press the correct number key.");
	OutTextXY(static_cast<int16_t>(15 + TextWidth("9 - 5 = ")), IntroLine(5), "4");
}

const ProblemKind* SubtractionProblems()
{
	return &SubtractionKind;
}
