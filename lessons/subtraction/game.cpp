// The game of `subtraction`: one-digit differences.
#include "lessons/subtraction/program.h"

#include "framework/game_loop.h"
#include "framework/int16.h"
#include "framework/page_layout.h"
#include "framework/pause_sound.h"
#include "platform/graph.h"
#include "platform/system.h"

namespace subtraction {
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
	problem.m = Int16(Random(9) + 1);
	problem.s = Int16(Random(static_cast<uint16_t>(problem.m)));
	problem.d = Int16(problem.m - problem.s);
	return OneKeyAnswer(DigitGlyphs, problem.d);
}

// "m - s = " from the ProblemX; the AnswerBox starts right after it.
AnswerBox DrawDifference(const GamePage& page)
{
	return DrawEquation(page, GlyphText(DigitGlyphs, problem.m), " - ", GlyphText(DigitGlyphs, problem.s));
}

constexpr ProblemKind SubtractionKind{"What is the answer?", "What", nullptr, GenerateDifference, DrawDifference};

} // namespace

// 9 - 5 and its answer, explained line by line.
void Intro()
{
	IntroText(0, "I will show you a subtraction problem.");
	IntroTextAt(ProblemX, 5, "9 - 5 = ");
	Pause(200);
	IntroText(1, "You figure out the answer,");
	Pause(200);
	IntroText(2, "and press the correct number key.");
	IntroTextAt(Int16(ProblemX + TextWidth("9 - 5 = ")), 5, "4");
}

// The differences to work out.
const ProblemKind& Kind()
{
	return SubtractionKind;
}

} // namespace subtraction
