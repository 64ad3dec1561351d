#include "programs/addition/game.h"

#include "framework/game_loop.h"
#include "framework/page_layout.h"
#include "framework/pause_sound.h"
#include "platform/graph.h"
#include "platform/system.h"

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
	problem.a = static_cast<int16_t>(Random(10));
	problem.b = static_cast<int16_t>(Random(3));
	problem.sum = static_cast<int16_t>(problem.a + problem.b);
	if (problem.sum > 9) {
		return {{DigitGlyphs[1], DigitGlyphs[static_cast<size_t>(problem.sum - 10)]}, 2, AnswerMode::WholeAnswer};
	}
	return OneKeyAnswer(DigitGlyphs, problem.sum);
}

// "a + b = " from x = 15; the AnswerBox starts right after it.
AnswerBox DrawSum(const GamePage& page)
{
	return DrawEquation(page, GlyphText(DigitGlyphs, problem.a), " + ", GlyphText(DigitGlyphs, problem.b));
}

constexpr ProblemKind AdditionKind{"What is the answer?", "What", nullptr, GenerateSum, DrawSum};

} // namespace

void AdditionIntro()
{
	OutTextXY(Margin, IntroLine(0), "I will show you an addition problem.");
	OutTextXY(15, IntroLine(5), "3 + 5 = ");
	Pause(200);
	OutTextXY(Margin, IntroLine(1), "You figure out the answer,");
	Pause(200);
	OutTextXY(Margin, IntroLine(2), "and press the correct number key");
	OutTextXY(Margin, IntroLine(3), "or keys.");
	OutTextXY(static_cast<int16_t>(15 + TextWidth("3 + 5 = ")), IntroLine(5), "8");
}

const ProblemKind* AdditionProblems()
{
	return &AdditionKind;
}
