// The game of `addition`: sums of a digit and 0, 1 or 2.
#include "lessons/addition/program.h"

#include "framework/game_loop.h"
#include "framework/int16.h"
#include "framework/page_layout.h"
#include "framework/pause_sound.h"
#include "platform/graph.h"
#include "platform/system.h"

namespace addition {
namespace {

// The problem on screen: a + b.
struct AdditionProblem {
	int16_t a = 0;    // 0 to 9
	int16_t b = 0;    // 0 to 2
	int16_t sum = 0;  // 0 to 11
};

AdditionProblem problem;

// a = Random(10), then b = Random(3); sums of 10 and 11 take two keys.
ExpectedAnswer GenerateSum()
{
	problem.a = Int16(Random(10));
	problem.b = Int16(Random(3));
	problem.sum = Int16(problem.a + problem.b);
	if (problem.sum > 9) {
		return {{DigitGlyphs[1], DigitGlyphs[static_cast<size_t>(problem.sum - 10)]}, 2, AnswerMode::WholeAnswer};
	}
	return OneKeyAnswer(DigitGlyphs, problem.sum);
}

// "a + b = " from the ProblemX; the AnswerBox starts right after it.
AnswerBox DrawSum(const GamePage& page)
{
	return DrawEquation(page, GlyphText(DigitGlyphs, problem.a), " + ", GlyphText(DigitGlyphs, problem.b));
}

constexpr ProblemKind AdditionKind{"What is the answer?", "What", nullptr, GenerateSum, DrawSum};

} // namespace

// 3 + 5 and its answer, explained line by line.
void Intro()
{
	IntroText(0, "I will show you an addition problem.");
	IntroTextAt(ProblemX, 5, "3 + 5 = ");
	Pause(200);
	IntroText(1, "You figure out the answer,");
	Pause(200);
	IntroText(2, "and press the correct number key");
	IntroText(3, "or keys.");
	IntroTextAt(Int16(ProblemX + TextWidth("3 + 5 = ")), 5, "8");
}

// The sums to work out.
const ProblemKind& Kind()
{
	return AdditionKind;
}

} // namespace addition
