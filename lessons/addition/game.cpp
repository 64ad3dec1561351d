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

// a + b: a = Random(10) (0 to 9), then b = Random(3) (0 to 2).
Problem GenerateSum()
{
	const auto a = Int16(Random(10));
	const auto b = Int16(Random(3));
	return {a, b};
}

// The sum, 0 to 11; sums of 10 and 11 take two keys.
ExpectedAnswer AnswerSum(const Problem& problem)
{
	const auto sum = Int16(problem.a + problem.b);
	if (sum > 9) {
		return {{DigitGlyphs[1], DigitGlyphs[static_cast<size_t>(sum - 10)]}, 2, AnswerMode::WholeAnswer};
	}
	return OneKeyAnswer(DigitGlyphs, sum);
}

// "a + b = " from the ProblemX; the AnswerBox starts right after it.
AnswerBox DrawSum(const GamePage& page, const Problem& problem)
{
	return DrawEquation(page, GlyphText(DigitGlyphs, problem.a), " + ", GlyphText(DigitGlyphs, problem.b));
}

constexpr ProblemKind AdditionKind{"What is the answer?", "What", nullptr, GenerateSum, AnswerSum, DrawSum};

}  // namespace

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

}  // namespace addition
